#pragma once
// The pie chart wizard: three pages over the columns of a display. It works on its own copy of the chart to
// edit, since the Finish may replace the stored one; after kWizardFinished the caller reads Built().

#include "wizards/chart_store.h"
#include "wizards/ui/wizard_sheet.h"

#include "config/chart_records.h"
#include "conversation/answers.h"

#include <optional>

class CWizzChartPagePieData;
class CWizzChartPagePieSegment;
class CWizzChartPagePieOptions;

class CWizzChartSheetPie : public CWizzChartSheetBase {
    Q_OBJECT
public:
    CWizzChartSheetPie(
        const CTcpHPTPnl& layout, const ChartPieDefinition* edit, WizardLibrary library, QWidget* parent = nullptr);

    const CTcpHPTPnl& Layout() const { return m_layout; }
    // The chart being edited (the sheet's copy), or none.
    const ChartPieDefinition* Edited() const { return m_edit ? &*m_edit : nullptr; }
    const WizardLibrary& Library() const { return m_library; }
    const ChartPieDefinition& Built() const { return m_built; }
    ChartPieDefinition& Built() { return m_built; }

    CWizzChartPagePieData* DataPage() const { return m_dataPage; }
    CWizzChartPagePieSegment* SegmentPage() const { return m_segmentPage; }
    CWizzChartPagePieOptions* OptionsPage() const { return m_optionsPage; }

private:
    const CTcpHPTPnl& m_layout;
    std::optional<ChartPieDefinition> m_edit;
    WizardLibrary m_library;
    ChartPieDefinition m_built;
    CWizzChartPagePieData* m_dataPage;
    CWizzChartPagePieSegment* m_segmentPage;
    CWizzChartPagePieOptions* m_optionsPage;
};
