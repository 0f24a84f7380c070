#pragma once
// The chart-definition exchange file: definitions travel between users as a "qorin_chart" tree of displays
// and their charts. Writing appends chart elements to a tree the caller builds; reading checks each chart
// strictly (chart_import.cpp) and stores the good ones in the given library, replacing same-named charts.

#include "config/chart_records.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CXmlSection;

// One chart an import stored, or left out: display name, chart name, the kind text and, for one left out, why.
struct ImportedChart {
    QString display;
    QString name;
    QString kind;
    QString reason;
    bool operator==(const ImportedChart&) const = default;
};
using ImportedChartList = std::vector<ImportedChart>;

// What an import did: the charts it stored and those it left out, each in file order.
struct ImportReport {
    ImportedChartList imported;
    ImportedChartList leftOut;
};

namespace ChartExchange {

// The kind texts, as the library's Type column and the import report show them.
constexpr int KindLine = 565, KindPie = 620, KindVBar = 650, KindHBar = 651;
QString KindText(int chartKind);  // Line, Pie, Vertical bar, Horizontal bar
int KindOfText(const QString& text);  // 0 for an unknown text

QString DefaultFileName();  // "chart_definition"
QString FileFilter();  // "XML file (*.xml)"
QString ExportTitle();
QString ImportTitle();
QString NothingFound();

// The root element, and a display element appended to it.
std::unique_ptr<CXmlSection> NewRoot();
CXmlSection& AddDisplay(CXmlSection& root, const QString& id, const QString& name);

void ExportLine(CXmlSection& parent, const QString& name, const ChartLineDefinition& chart);
void ExportPie(CXmlSection& parent, const QString& name, const ChartPieDefinition& chart);
void ExportVBar(CXmlSection& parent, const QString& name, const ChartBarDefinition& chart);
void ExportHBar(CXmlSection& parent, const QString& name, const ChartBarDefinition& chart);
void ExportBarPages(CXmlSection& bar, const ChartBarDefinition& chart);
// Writes the chart of that kind code (565, 620, 650, 651) kept under display and name; false when none is.
bool ExportChart(
    CXmlSection& parent, const ChartLibrary& charts, int chartKind, const QString& display, const QString& name);

// The file text: no declaration, two-blank indentation, no line break after the root.
QString ExportText(const CXmlSection& root);
// Saves the tree (CR LF, ANSI code page, through a temporary file) and reports: message 1023 to the log, or
// message 6019 and the error box "Failed to export the chart definition.". False on any failure.
bool Save(const CXmlSection& root, const QString& path);

// Reads the file and stores every chart that passes its checks; false (message 6020 and its box) when the
// file cannot be read or parsed. `leftOut` receives the charts refused, each with its reason.
bool ImportData(
    const QString& path, ImportedChartList& imported, ChartLibrary& charts, ImportedChartList* leftOut = nullptr);
// The same from the file's text, without boxes; for the file readers' tests.
bool ImportText(
    const QString& text, ImportedChartList& imported, ChartLibrary& charts, ImportedChartList* leftOut = nullptr);

// The importers of one chart element; true when the chart was stored. A refusal writes one trace line.
bool ImportLine(const QString& displayId, const QString& displayName, const QString& chartName,
    const CXmlSection& element, ChartLibrary& charts);
bool ImportPie(const QString& displayId, const QString& displayName, const QString& chartName,
    const CXmlSection& element, ChartLibrary& charts);
bool ImportBar(const QString& displayId, const QString& displayName, const QString& chartName,
    const CXmlSection& element, int vertical, ChartLibrary& charts);
// The message of the last refusal on this thread, empty after a stored chart; tests and the trace read it.
QString LastRefusal();

// A chart of the library by kind code and name.
struct ChartRow {
    int kind = 0;
    QString name;
    bool operator==(const ChartRow&) const = default;
};
// The display's charts: lines, pies, upright bars, lying bars, each kind by name.
std::vector<ChartRow> ChartsOf(const ChartLibrary& charts, const QString& display);

// The export of a finished tree: nothing without a display that holds a chart; else the save-file choice
// ("chart_definition.xml") and Save. False when nothing was written.
bool ExportToChosenFile(const CXmlSection& root);
// The import of a chosen file: nothing when the choice is cancelled or the file is refused; the box "No chart
// definition found in the selected file." when it holds no chart at all. The caller shows the report and saves.
std::optional<ImportReport> ImportChosenFile(ChartLibrary& charts);

// Erases the chart; a display left without charts of the kind leaves the kind's map. False when none was.
bool DeleteChart(ChartLibrary& charts, int chartKind, const QString& display, const QString& name);

}  // namespace ChartExchange
