#include "wizards/ui/pie_sheet.h"

#include "wizards/ui/pie_pages.h"

CWizzChartSheetPie::CWizzChartSheetPie(
    const CTcpHPTPnl& layout, const ChartPieDefinition* edit, WizardLibrary library, QWidget* parent)
    : CWizzChartSheetBase(parent),
      m_layout(layout),
      m_library(std::move(library)),
      m_dataPage(new CWizzChartPagePieData(*this)),
      m_segmentPage(new CWizzChartPagePieSegment(*this)),
      m_optionsPage(new CWizzChartPagePieOptions(*this))
{
    if (edit)
        m_edit.emplace(*edit);
    AddPage(m_dataPage);
    AddPage(m_segmentPage);
    AddPage(m_optionsPage);
}
