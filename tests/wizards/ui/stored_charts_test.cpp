// Opening a stored chart and pressing only Next and Finish changes nothing: not the definition, not a byte of
// the settings file, and no colour dialog opens.
#include "wizards/ui/bar_sheet.h"
#include "wizards/ui/pie_sheet.h"

#include "toolkit/owner_drawn_combos.h"

#include "support/scripted_prompter.h"
#include "wizard_fixture.h"

using namespace qorin::test;

namespace {

// A chart with every kind of colour: automatic, named and custom.
ChartBarDefinition ColouredBars()
{
    ChartBarDefinition chart;
    chart.data.reset(new ChartBarDefinition::_PAGE_DATA {"", "PRIORITY", "CLASS", 2, 5});
    chart.bundle.reset(new ChartBarDefinition::_PAGE_BUNDLE {{{"1", "One"}, {"2", "Two"}}});
    chart.multi_series.reset(new ChartBarDefinition::_PAGE_MULTI_SERIES);
    chart.multi_series->series = {{"A", "Class A", -2}, {"B", "Class B", 0x0000ff}, {"C", "Class C", 0x123456}};
    chart.options.reset(new ChartBarDefinition::_PAGE_OPTIONS {"Coloured", "Title", "X", "Y", 6, 2, 1, 0, 1, 1, 24});
    return chart;
}

}  // namespace

TEST(StoredCharts, NextAndFinishLeaveEveryPieAndBarChartAsItWas)
{
    WizardBench bench;
    bench.cfg.m_usr.charts.vbar["OPCJOBS"].charts.emplace("Coloured", ColouredBars());
    ASSERT_TRUE(bench.cfg.SaveUserXml());
    const QByteArray before = bench.File();
    int dialogs = 0;
    SetColourChooser([&](const QColor&, QWidget*) {
        ++dialogs;
        return std::nullopt;
    });
    const ChartLibrary stored = bench.cfg.m_usr.charts;
    int edited = 0;
    for (const auto& [name, chart] : stored.pie.at("OPCJOBS").charts) {
        CWizzChartSheetPie sheet(bench.layout, &chart, bench.Library());
        EXPECT_TRUE(NextAndFinish(sheet)) << name.toStdString();
        EXPECT_EQ(bench.File(), before) << name.toStdString();
        ++edited;
    }
    for (int kind : {1, 0})
        for (const auto& [name, chart] : (kind ? stored.vbar : stored.hbar).at("OPCJOBS").charts) {
            CWizzChartSheetBar sheet(kind, bench.layout, &chart, bench.Library());
            EXPECT_TRUE(NextAndFinish(sheet)) << name.toStdString();
            EXPECT_EQ(bench.File(), before) << name.toStdString();
            ++edited;
        }
    EXPECT_EQ(edited, 7);
    EXPECT_EQ(dialogs, 0);
    SetColourChooser({});
}
