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

int PrepareChart(
    const ChartLibrary& charts, const QString& display, const ChartChoice& choice, DocumentPayload& payload)
{
    payload.chartKind = choice.chartKind;
    switch (choice.chartKind) {
    case ChartKindLine: {
        const ChartLineDefinition* line = FindChart(charts.line, display, choice.name);
        if (!line)
            return 0;
        ChartLineDefinition copy(*line);
        CQorinDocTab* document = payload.document.get();
        // A base column that is gone leaves the table as it is; the chart then finds no column and says so.
        if (document && document->m_pTcpHPTPnl && copy.data)
            charts::AddVirtualColumns(*document->m_pTcpHPTPnl, document->m_pTcpHPSayLegend.get(), document->m_pLines,
                copy.data->virtual_columns);
        payload.chartDefinition = std::move(copy);
        return KindLineChart;
    }
    case ChartKindPie: {
        const ChartPieDefinition* pie = FindChart(charts.pie, display, choice.name);
        if (!pie)
            return 0;
        payload.chartDefinition = ChartPieDefinition(*pie);
        return KindPieChart;
    }
    case ChartKindVBar:
    case ChartKindHBar: {
        const ChartBarDefinition* bar =
            FindChart(choice.chartKind == ChartKindVBar ? charts.vbar : charts.hbar, display, choice.name);
        if (!bar)
            return 0;
        payload.chartDefinition = ChartBarDefinition(*bar);
        return KindBarChart;
    }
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

}  // namespace documents
