#pragma once
// Chart definitions as XML elements: the pages of one definition under its chart element, with the element
// and attribute names of the chart exchange file, and the four sections of the user's settings file that hold
// them (chart_line, chart_pie, chart_vbar, chart_hbar > display id name > chart name > pages). Reading is
// lenient: a value that does not read leaves the field at its default, and a missing page stays absent.

#include "config/chart_records.h"

class CXmlSection;

namespace cfg {

void WriteChartPages(CXmlSection& element, const ChartLineDefinition& chart);
void WriteChartPages(CXmlSection& element, const ChartPieDefinition& chart);
void WriteChartPages(CXmlSection& element, const ChartBarDefinition& chart);
void ReadChartPages(const CXmlSection& element, ChartLineDefinition& chart);
void ReadChartPages(const CXmlSection& element, ChartPieDefinition& chart);
void ReadChartPages(const CXmlSection& element, ChartBarDefinition& chart);

// The section names, in the order the file holds them.
bool IsChartSection(const QString& name);
void WriteChartSections(CXmlSection& root, const ChartLibrary& charts);
void ReadChartSections(const CXmlSection& root, ChartLibrary& charts);

}  // namespace cfg
