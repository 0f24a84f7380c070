#include "wizards/ui/bar_pages.h"
#include "wizards/ui/bar_sheet.h"
#include "wizards/ui/chart_wizards.h"
#include "wizards/ui/pie_pages.h"
#include "wizards/ui/pie_sheet.h"

#include "charts/chart_exchange.h"

#include "wizard_fixture.h"

#include <QApplication>
#include <QTimer>

using namespace qorin::test;

namespace {

// Once the wizard is up: `act` on it.
template <class S> void WhenShown(const std::function<void(S&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* sheet = qobject_cast<S*>(QApplication::activeModalWidget());
        ASSERT_TRUE(sheet);
        act(*sheet);
    });
}

}  // namespace

TEST(ChartWizards, NewRunsThePaletteEntrysWizardAndEditKeepsTheStoredChartsName)
{
    WizardBench bench;
    WhenShown<CWizzChartSheetPie>([](CWizzChartSheetPie& sheet) {
        Choose(sheet.DataPage(), 1255, "OWNER");
        Choose(sheet.DataPage(), 1256, "Automatic");
        Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
        Press(sheet, CWizzChartSheetBase::ID_WIZFINISH);
    });
    const std::optional<BuiltChart> pie =
        chart_wizards::NewChart(nullptr, chart_wizards::NewPie, bench.layout, nullptr, bench.Library());
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->chartKind, ChartExchange::KindPie);
    EXPECT_EQ(std::get<ChartPieDefinition>(pie->definition).data->segment, "OWNER");

    WhenShown<CWizzChartSheetBar>([](CWizzChartSheetBar& sheet) {
        EXPECT_EQ(sheet.Kind(), 0);
        Press(sheet, CWizzChartSheetBase::IDCANCEL);
    });
    EXPECT_FALSE(chart_wizards::NewChart(nullptr, chart_wizards::NewLyingBars, bench.layout, nullptr, bench.Library()));

    // Without a line wizard the line entry does nothing and line charts are not editable.
    EXPECT_FALSE(chart_wizards::HasWizard(ChartExchange::KindLine));
    EXPECT_FALSE(chart_wizards::NewChart(nullptr, chart_wizards::NewLine, bench.layout, nullptr, bench.Library()));

    WhenShown<CWizzChartSheetBar>([](CWizzChartSheetBar& sheet) {
        EXPECT_EQ(sheet.Kind(), 1);
        for (int step = 0; step < 3; ++step)
            Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
        Type(sheet.OptionsPage(), 1081, "Jobs per application, renamed");
        Press(sheet, CWizzChartSheetBase::ID_WIZFINISH);
    });
    const std::optional<BuiltChart> bar = chart_wizards::EditChart(
        nullptr, ChartExchange::KindVBar, "Jobs per application", bench.layout, nullptr, bench.Library());
    ASSERT_TRUE(bar);
    EXPECT_EQ(chart_wizards::NameOf(*bar), "Jobs per application, renamed");
    const auto& upright = bench.cfg.m_usr.charts.vbar.at("OPCJOBS").charts;
    EXPECT_TRUE(upright.count("Jobs per application"));
    EXPECT_TRUE(upright.count("Jobs per application, renamed"));
}
