#pragma once
// The bar chart wizard: five pages over the columns of a display, for upright (kind 1) or lying (kind 0)
// bars. It works on its own copy of the chart to edit; after kWizardFinished the caller reads Built().

#include "wizards/bar_wizard.h"
#include "wizards/chart_store.h"
#include "wizards/ui/wizard_sheet.h"

#include "config/chart_records.h"
#include "conversation/answers.h"

#include <optional>

class CWizzChartPageBarData;
class CWizzChartPageBarBundle;
class CWizzChartPageBarMultiSeries;
class CWizzChartPageBarSingleSeries;
class CWizzChartPageBarOptions;

class CWizzChartSheetBar : public CWizzChartSheetBase {
    Q_OBJECT
public:
    CWizzChartSheetBar(int kind, const CTcpHPTPnl& layout, const ChartBarDefinition* edit, WizardLibrary library,
        QWidget* parent = nullptr);

    int Kind() const { return m_kind; }
    const CTcpHPTPnl& Layout() const { return m_layout; }
    const ChartBarDefinition* Edited() const { return m_edit ? &*m_edit : nullptr; }
    const WizardLibrary& Library() const { return m_library; }
    const ChartBarDefinition& Built() const { return m_built; }
    ChartBarDefinition& Built() { return m_built; }
    // The data page's record on the path, or none.
    const bar_wizard::DataRecord* DataRecord() const;

    CWizzChartPageBarData* DataPage() const { return m_dataPage; }
    CWizzChartPageBarBundle* BundlePage() const { return m_bundlePage; }
    CWizzChartPageBarMultiSeries* MultiSeriesPage() const { return m_multiPage; }
    CWizzChartPageBarSingleSeries* SingleSeriesPage() const { return m_singlePage; }
    CWizzChartPageBarOptions* OptionsPage() const { return m_optionsPage; }

private:
    int m_kind;
    const CTcpHPTPnl& m_layout;
    std::optional<ChartBarDefinition> m_edit;
    WizardLibrary m_library;
    ChartBarDefinition m_built;
    CWizzChartPageBarData* m_dataPage;
    CWizzChartPageBarBundle* m_bundlePage;
    CWizzChartPageBarMultiSeries* m_multiPage;
    CWizzChartPageBarSingleSeries* m_singlePage;
    CWizzChartPageBarOptions* m_optionsPage;
};
