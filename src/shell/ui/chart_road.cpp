#include "shell/ui/chart_road.h"

#include "charts/virtual_columns.h"
#include "toolkit/view_host.h"

namespace documents {

namespace {

template <class R> void Gather(const ChartMap<R>& map, const QString& display, int kind, std::vector<ChartChoice>& out)
{
    auto found = map.find(display);
    if (found == map.end())
        return;
    for (const auto& [name, chart] : found->second.charts)
        out.push_back({kind, name});
}

}  // namespace

std::vector<ChartChoice> ChartsOf(const ChartLibrary& charts, const QString& display)
{
    std::vector<ChartChoice> choices;
    Gather(charts.line, display, ChartKindLine, choices);
    Gather(charts.pie, display, ChartKindPie, choices);
    Gather(charts.vbar, display, ChartKindVBar, choices);
    Gather(charts.hbar, display, ChartKindHBar, choices);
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

}  // namespace documents
