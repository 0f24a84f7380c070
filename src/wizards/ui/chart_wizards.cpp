#include "wizards/ui/chart_wizards.h"

#include "wizards/ui/bar_sheet.h"
#include "wizards/ui/pie_sheet.h"

#include "charts/chart_exchange.h"

namespace chart_wizards {

namespace {

LineWizard& Line()
{
    static LineWizard wizard;
    return wizard;
}

std::optional<BuiltChart> RunPie(
    QWidget* parent, const CTcpHPTPnl& table, const ChartPieDefinition* edit, const WizardLibrary& library)
{
    CWizzChartSheetPie sheet(table, edit, library, parent);
    if (sheet.DoModal() != kWizardFinished)
        return std::nullopt;
    return BuiltChart {ChartExchange::KindPie, ChartPieDefinition(sheet.Built())};
}

std::optional<BuiltChart> RunBar(
    QWidget* parent, int kind, const CTcpHPTPnl& table, const ChartBarDefinition* edit, const WizardLibrary& library)
{
    CWizzChartSheetBar sheet(kind, table, edit, library, parent);
    if (sheet.DoModal() != kWizardFinished)
        return std::nullopt;
    return BuiltChart {
        kind == 1 ? ChartExchange::KindVBar : ChartExchange::KindHBar, ChartBarDefinition(sheet.Built())};
}

}  // namespace

void SetLineWizard(LineWizard wizard) { Line() = std::move(wizard); }

bool HasWizard(int chartKind)
{
    switch (chartKind) {
    case ChartExchange::KindLine:
        return static_cast<bool>(Line());
    case ChartExchange::KindPie:
    case ChartExchange::KindVBar:
    case ChartExchange::KindHBar:
        return true;
    default:
        return false;
    }
}

std::optional<BuiltChart> NewChart(
    QWidget* parent, int item, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend, const WizardLibrary& library)
{
    switch (item) {
    case NewLine:
        return Line() ? Line()(parent, table, legend, nullptr, library) : std::nullopt;
    case NewPie:
        return RunPie(parent, table, nullptr, library);
    case NewUprightBars:
        return RunBar(parent, 1, table, nullptr, library);
    case NewLyingBars:
        return RunBar(parent, 0, table, nullptr, library);
    default:
        return std::nullopt;
    }
}

std::optional<BuiltChart> EditChart(QWidget* parent, int chartKind, const QString& name, const CTcpHPTPnl& table,
    const CTcpHPSayLegend* legend, const WizardLibrary& library)
{
    if (!library.charts)
        return std::nullopt;
    const ChartLibrary& charts = *library.charts;
    const QString& display = table.DSPL_NAME;
    switch (chartKind) {
    case ChartExchange::KindLine: {
        const ChartLineDefinition* line = FindChart(charts.line, display, name);
        return line && Line() ? Line()(parent, table, legend, line, library) : std::nullopt;
    }
    case ChartExchange::KindPie: {
        const ChartPieDefinition* pie = FindChart(charts.pie, display, name);
        return pie ? RunPie(parent, table, pie, library) : std::nullopt;
    }
    case ChartExchange::KindVBar:
    case ChartExchange::KindHBar: {
        const bool upright = chartKind == ChartExchange::KindVBar;
        const ChartBarDefinition* bar = FindChart(upright ? charts.vbar : charts.hbar, display, name);
        return bar ? RunBar(parent, upright ? 1 : 0, table, bar, library) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString NameOf(const BuiltChart& chart)
{
    return std::visit([](const auto& definition) { return definition.options ? definition.options->name : QString(); },
        chart.definition);
}

}  // namespace chart_wizards
