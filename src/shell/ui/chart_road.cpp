#include "shell/ui/chart_road.h"

#include "charts/chart_exchange.h"
#include "charts/virtual_columns.h"
#include "toolkit/view_host.h"

namespace documents {

std::vector<ChartChoice> ChartsOf(const ChartLibrary& charts, const QString& display)
{
    std::vector<ChartChoice> choices;
    for (const ChartExchange::ChartRow& row : ChartExchange::ChartsOf(charts, display))
        choices.push_back({row.kind, row.name});
    return choices;
}

namespace {

int Prepare(int chartKind, const ChartLineDefinition& line, DocumentPayload& payload)
{
    ChartLineDefinition copy(line);
    CQorinDocTab* document = payload.document.get();
    // A base column that is gone leaves the table as it is; the chart then finds no column and says so.
    if (document && document->m_pTcpHPTPnl && copy.data)
        charts::AddVirtualColumns(
            *document->m_pTcpHPTPnl, document->m_pTcpHPSayLegend.get(), document->m_pLines, copy.data->virtual_columns);
    payload.chartKind = chartKind;
    payload.chartDefinition = std::move(copy);
    return KindLineChart;
}

int Prepare(int chartKind, const ChartPieDefinition& pie, DocumentPayload& payload)
{
    payload.chartKind = chartKind;
    payload.chartDefinition = ChartPieDefinition(pie);
    return KindPieChart;
}

int Prepare(int chartKind, const ChartBarDefinition& bar, DocumentPayload& payload)
{
    payload.chartKind = chartKind;
    payload.chartDefinition = ChartBarDefinition(bar);
    return KindBarChart;
}

template <class R>
int PrepareStored(const ChartMap<R>& map, const QString& display, const ChartChoice& choice, DocumentPayload& payload)
{
    const R* chart = FindChart(map, display, choice.name);
    return chart ? Prepare(choice.chartKind, *chart, payload) : 0;
}

}  // namespace

int PrepareChart(
    const ChartLibrary& charts, const QString& display, const ChartChoice& choice, DocumentPayload& payload)
{
    payload.chartKind = choice.chartKind;
    switch (choice.chartKind) {
    case ChartKindLine:
        return PrepareStored(charts.line, display, choice, payload);
    case ChartKindPie:
        return PrepareStored(charts.pie, display, choice, payload);
    case ChartKindVBar:
        return PrepareStored(charts.vbar, display, choice, payload);
    case ChartKindHBar:
        return PrepareStored(charts.hbar, display, choice, payload);
    default:
        return 0;
    }
}

QString ChartTitle(const QString& title, const DocumentPayload& payload)
{
    int kind = payload.chartKind;
    if (const auto* bar = std::any_cast<ChartBarDefinition>(&payload.chartDefinition); bar && bar->options)
        kind = bar->options->vertical ? ChartKindVBar : ChartKindHBar;
    return title + QStringLiteral(" (") + ChartExchange::KindText(kind) + QLatin1Char(')');
}

int PrepareChart(const BuiltChart& chart, DocumentPayload& payload)
{
    const int kind = std::visit(
        [&](const auto& definition) { return Prepare(chart.chartKind, definition, payload); }, chart.definition);
    CQorinDocTab* document = payload.document.get();
    if (kind && chart.modifiedDisplay && document && document->m_pTcpHPTPnl) {
        document->m_pTcpHPTPnl->DSPL_ID = chart.modifiedDisplay->id;
        document->m_pTcpHPTPnl->DSPL_NAME = chart.modifiedDisplay->name;
        document->m_pTcpHPTPnl->HEADER = chart.modifiedDisplay->header;
    }
    return kind;
}

}  // namespace documents
