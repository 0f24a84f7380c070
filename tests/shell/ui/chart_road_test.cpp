#include "shell/ui/chart_road.h"
#include "toolkit/view_host.h"

#include <gtest/gtest.h>

namespace {

ChartLibrary Library()
{
    ChartLibrary charts;
    ChartPieDefinition pie;
    charts.pie["JOBS"].charts.emplace("share", std::move(pie));
    for (int vertical : {1, 0}) {
        ChartBarDefinition bar;
        bar.options = std::make_unique<ChartBarDefinition::_PAGE_OPTIONS>();
        bar.options->vertical = vertical;
        (vertical ? charts.vbar : charts.hbar)["JOBS"].charts.emplace("count", std::move(bar));
    }
    return charts;
}

}  // namespace

TEST(ChartRoad, ChosenChartGoesToItsViewWithItsKindInTheTitle)
{
    const ChartLibrary charts = Library();
    struct Case {
        int chartKind;
        const char* name;
        int documentKind;
        const char* title;
    };
    for (const Case& c : {Case {documents::ChartKindPie, "share", KindPieChart, "Jobs (Pie)"},
             Case {documents::ChartKindVBar, "count", KindBarChart, "Jobs (Vertical bar)"},
             Case {documents::ChartKindHBar, "count", KindBarChart, "Jobs (Horizontal bar)"},
             Case {documents::ChartKindPie, "count", 0, ""}, Case {documents::ChartKindLine, "share", 0, ""}}) {
        documents::DocumentPayload payload;
        EXPECT_EQ(documents::PrepareChart(charts, "JOBS", {c.chartKind, c.name}, payload), c.documentKind)
            << c.chartKind << c.name;
        if (c.documentKind) {
            EXPECT_EQ(documents::ChartTitle("Jobs", payload), c.title);
        }
    }
}
