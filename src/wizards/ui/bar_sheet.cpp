#include "wizards/ui/bar_sheet.h"

#include "wizards/ui/bar_pages.h"

CWizzChartSheetBar::CWizzChartSheetBar(
    int kind, const CTcpHPTPnl& layout, const ChartBarDefinition* edit, WizardLibrary library, QWidget* parent)
    : CWizzChartSheetBase(parent),
      m_kind(kind),
      m_layout(layout),
      m_library(std::move(library)),
      m_dataPage(new CWizzChartPageBarData(*this)),
      m_bundlePage(new CWizzChartPageBarBundle(*this)),
      m_multiPage(new CWizzChartPageBarMultiSeries(*this)),
      m_singlePage(new CWizzChartPageBarSingleSeries(*this)),
      m_optionsPage(new CWizzChartPageBarOptions(*this))
{
    if (edit)
        m_edit.emplace(*edit);
    // Sheet order; the route goes by page id.
    AddPage(m_dataPage);
    AddPage(m_bundlePage);
    AddPage(m_singlePage);
    AddPage(m_multiPage);
    AddPage(m_optionsPage);
}

const bar_wizard::DataRecord* CWizzChartSheetBar::DataRecord() const
{
    return Path().Find<bar_wizard::DataRecord>(bar_wizard::kDataPage);
}
