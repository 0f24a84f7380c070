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

TEST(ChartRoad, AWizardsLineChartMarksItsDocumentAsAModifiedDisplay)
{
    documents::DocumentPayload payload;
    payload.document = std::make_shared<CQorinDocTab>();
    auto layout = std::make_unique<CTcpHPTPnl>();
    layout->DSPL_ID = 100;
    layout->DSPL_NAME = "JOBS";
    payload.document->m_pTcpHPTPnl = std::move(layout);
    BuiltChart line {documents::ChartKindLine, ChartLineDefinition()};
    line.modifiedDisplay = BuiltChart::Display {2000, "JOBS, Modified", "Jobs, Modified"};
    EXPECT_EQ(documents::PrepareChart(line, payload), KindLineChart);
    const CTcpHPTPnl& marked = *payload.document->m_pTcpHPTPnl;
    EXPECT_EQ(marked.DSPL_ID, 2000);
    EXPECT_EQ(marked.DSPL_NAME, "JOBS, Modified");
    EXPECT_EQ(marked.HEADER, "Jobs, Modified");

    // A chart without the mark leaves the document's display as it was.
    payload.document->m_pTcpHPTPnl->DSPL_ID = 100;
    EXPECT_EQ(
        documents::PrepareChart(BuiltChart {documents::ChartKindPie, ChartPieDefinition()}, payload), KindPieChart);
    EXPECT_EQ(payload.document->m_pTcpHPTPnl->DSPL_ID, 100);
}
