#pragma once
// The line chart wizard: seven pages over a working copy of the display's columns, which the data page's
// virtual columns extend. It works on its own copy of the chart to edit, since Finish may replace the stored
// one; after kWizardFinished the caller reads Built() and takes the working layout and legend.

#include "charts/built_chart.h"
#include "wizards/chart_store.h"
#include "wizards/line_sheet_model.h"
#include "wizards/line_wizard_records.h"
#include "wizards/ui/wizard_sheet.h"

#include <optional>

namespace linewizard {

// A page's record as the sheet's history keeps it.
template <class R, int Id> struct LineWizzData : WizzRecord<LineWizzData<R, Id>> {
    LineWizzData() : WizzRecord<LineWizzData<R, Id>>(Id) { }
    R record;
};
using DataWizz = LineWizzData<DataRecord, kDataPage>;
using SingleCurveWizz = LineWizzData<SingleCurveRecord, kSingleCurvePage>;
using MultiCurveWizz = LineWizzData<MultiCurveRecord, kMultiCurvePage>;
using ConstWizz = LineWizzData<ConstRecord, kConstPage>;
using IntersectionWizz = LineWizzData<IntersectionRecord, kIntersectionPage>;
using VerticalWizz = LineWizzData<VerticalRecord, kVerticalPage>;
using OptionsWizz = LineWizzData<OptionsRecord, kOptionsPage>;

class CWizzChartSheetLine : public CWizzChartSheetBase {
    Q_OBJECT
public:
    CWizzChartSheetLine(const CTcpHPTPnl& layout, const CTcpHPSayLegend* legend, const ChartLineDefinition* edit,
        WizardLibrary library, QWidget* parent = nullptr);

    LineSheetModel& Model() { return m_model; }
    const WizardLibrary& Library() const { return m_library; }
    const ChartLineDefinition& Built() const { return m_model.built; }
    // The records of the pages on the path so far, the first of each page.
    LinePath PathRecords() const;

private:
    LineSheetModel m_model;
    WizardLibrary m_library;
};

// The line sheet of a page.
CWizzChartSheetLine& LineSheet(const CWizzChartPageBase& page);

// The line chart wizard over a table, on a chart to edit or none: the chart built on Finish (the entry that
// chart_wizards::SetLineWizard takes).
std::optional<BuiltChart> RunLineWizard(QWidget* parent, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend,
    const ChartLineDefinition* edit, const WizardLibrary& library);

}  // namespace linewizard
