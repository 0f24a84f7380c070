#include "wizards/ui/line_sheet.h"

#include "charts/chart_exchange.h"

#include "wizards/ui/line_data_page.h"
#include "wizards/ui/line_list_pages.h"
#include "wizards/ui/line_options_page.h"
#include "wizards/ui/line_single_curve_page.h"
#include "wizards/ui/line_vertical_page.h"

namespace linewizard {

CWizzChartSheetLine::CWizzChartSheetLine(const CTcpHPTPnl& layout, const CTcpHPSayLegend* legend,
    const ChartLineDefinition* edit, WizardLibrary library, QWidget* parent)
    : CWizzChartSheetBase(parent), m_model(layout, legend, edit), m_library(std::move(library))
{
    AddPage(new CWizzChartPageLineData);
    AddPage(new CWizzChartPageLineSingleCurve);
    AddPage(new CWizzChartPageLineMultiCurve);
    AddPage(new CWizzChartPageLineConst);
    AddPage(new CWizzChartPageLineIntersection);
    AddPage(new CWizzChartPageLineVertical);
    AddPage(new CWizzChartPageLineOptions);
}

LinePath CWizzChartSheetLine::PathRecords() const
{
    LinePath path;
    const WizardPath& history = Path();
    if (const auto* d = history.Find<DataWizz>(kDataPage))
        path.data = &d->record;
    if (const auto* d = history.Find<SingleCurveWizz>(kSingleCurvePage))
        path.single = &d->record;
    if (const auto* d = history.Find<MultiCurveWizz>(kMultiCurvePage))
        path.multi = &d->record;
    if (const auto* d = history.Find<ConstWizz>(kConstPage))
        path.constants = &d->record;
    if (const auto* d = history.Find<IntersectionWizz>(kIntersectionPage))
        path.intersection = &d->record;
    if (const auto* d = history.Find<VerticalWizz>(kVerticalPage))
        path.vertical = &d->record;
    return path;
}

std::optional<BuiltChart> RunLineWizard(QWidget* parent, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend,
    const ChartLineDefinition* edit, const WizardLibrary& library)
{
    CWizzChartSheetLine sheet(table, legend, edit, library, parent);
    if (sheet.DoModal() != kWizardFinished)
        return std::nullopt;
    BuiltChart built {ChartExchange::KindLine, ChartLineDefinition(sheet.Built())};
    const CTcpHPTPnl& working = sheet.Model().Working();
    built.modifiedDisplay = BuiltChart::Display {working.DSPL_ID, working.DSPL_NAME, working.HEADER};
    return built;
}

CWizzChartSheetLine& LineSheet(const CWizzChartPageBase& page)
{
    return *static_cast<CWizzChartSheetLine*>(page.Sheet());
}

}  // namespace linewizard
