// The histogram's create-info and load curves: which bars a curve counts, the load as a step function, and
// the records made from a definition's histogram part.

#include "bar_fixture.h"
#include "timebar/bar_hist_info.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace timebar;
using Curve = CBarHistInfo::Curve;
using Tab = CBarTab::CTabCreateInfo;

BarTime At(int hour, int minute = 0, int second = 0) { return MakeTime(2024, 3, 5, hour, minute, second); }

// A table of groups, each with one data line whose bars are (style, start hour, end hour); -1: no start.
void AddGroup(Tab& table, const QString& title, std::initializer_list<std::tuple<const char*, int, int>> bars)
{
    auto& group = table.groups.emplace_back();
    group.title = title;
    group.lines.emplace_back();
    for (const auto& [style, start, end] : bars) {
        auto& bar = group.bars.emplace_back();
        auto& record = table.barStyles[QString::fromLatin1(style)];
        record.id = QString::fromLatin1(style);
        bar.style = &record;
        bar.user = CBarCtrlBarLParam(start < 0 ? BarTime() : At(start), At(end));
    }
}

}  // namespace

TEST(BarHistInfo, TwoOverlappingBarsGiveLoadsOneTwoOneZero)
{
    Curve curve(nullptr, nullptr, QStringLiteral("SUCC"));
    curve.AddInterval(At(8), At(10), 1);
    curve.AddInterval(At(9), At(11), 1);
    curve.Accumulate();
    std::vector<double> loads;
    for (const auto& [ms, load] : curve.load)
        loads.push_back(load);
    EXPECT_EQ(loads, (std::vector<double> {1, 2, 1, 0}));
    EXPECT_EQ(curve.maximum, 2);
    const struct {
        BarTime time;
        double load;
    } cases[] = {{At(9, 30), 2}, {At(7), 0}, {At(11, 30), 0}, {At(10) - 250, 1}, {At(8), 1}, {At(8) - 600, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(curve.ValueAt(c.time), c.load) << c.time.ms;

    Curve empty(nullptr, nullptr, QString());
    empty.Accumulate();
    EXPECT_EQ(empty.maximum, 10);
    EXPECT_EQ(empty.ValueAt(At(9)), 0);
}

TEST(BarHistInfo, BackToBackBarsNeverCountTwiceAndReversedBarsLowerTheLoad)
{
    Curve chain(nullptr, nullptr, QStringLiteral("*"));
    // Ends made as start + duration in days, as a duration column gives them.
    const double day = 86400000.0;
    for (int bar = 0; bar < 1000; ++bar) {
        const double start = 45356.0 + bar * (1200.0 / 86400.0);
        const double end = start + 1200.0 / 86400.0;
        chain.AddInterval(
            BarTime::At(int64_t(std::llround(start * day))), BarTime::At(int64_t(std::llround(end * day))), 1);
    }
    chain.Accumulate();
    EXPECT_EQ(chain.maximum, 1);

    Curve odd(nullptr, nullptr, QStringLiteral("*"));
    odd.AddInterval(At(9), At(9), 1);
    odd.AddInterval(At(11), At(10), 1);
    odd.Accumulate();
    EXPECT_EQ(odd.ValueAt(At(9)), 0);
    EXPECT_EQ(odd.ValueAt(At(10, 30)), -1);
    EXPECT_EQ(odd.maximum, 0);
}

// Far times, equal times and a wide span: the load is what a count by each moment gives.
TEST(BarHistInfo, ManyBarsOverAWideSpanGiveTheLoadOfEachMoment)
{
    // The larger count sorts its changes in parts on several threads.
    for (const int bars : {20000, 300000}) {
        Curve curve(nullptr, nullptr, QStringLiteral("*"));
        std::map<int64_t, double> expected;
        uint64_t seed = 12345;
        auto next = [&seed](int64_t range) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return int64_t((seed >> 20) % uint64_t(range));
        };
        const int64_t base = At(0).ms;
        for (int bar = 0; bar < bars; ++bar) {
            // Most bars within a year, a few across centuries, and many on the same minute.
            const int64_t start =
                bar % 500 == 0 ? base - next(int64_t(1) << 42) : base + next(365LL * 86400000) / 60000 * 60000;
            const int64_t end = start + next(7200000) + 1;
            curve.AddInterval(BarTime::At(start), BarTime::At(end), 1 + bar % 3);
            expected[start] += 1 + bar % 3;
            expected[end] -= 1 + bar % 3;
        }
        curve.Accumulate();
        ASSERT_EQ(curve.load.size(), expected.size()) << bars;
        double sum = 0, maximum = 0;
        auto at = curve.load.begin();
        for (const auto& [ms, change] : expected) {
            sum += change;
            maximum = std::max(maximum, sum);
            ASSERT_EQ(at->first, ms) << bars;
            ASSERT_EQ(at->second, sum) << bars << " " << ms;
            ++at;
        }
        EXPECT_EQ(curve.maximum, maximum) << bars;
    }
}

TEST(BarHistInfo, PatternsMatchWholeIdsIgnoringCase)
{
    const struct {
        const char* patterns;
        const char* style;
        bool accepted;
    } cases[] = {
        {"W*", "WAIT_INI", true},
        {"W*", "wait", true},
        {"W*", "SWAIT", false},
        {"?RROR", "ERROR", true},
        {"\\?", "?", true},
        {"\\?", "X", false},
        {"A\\*", "A*", true},
        {"A\\*", "AB", false},
        {"SUCC;ERROR", "ERROR", true},
        {"SUCC;ERROR", "SUCCESS", false},
        {"", "SUCC", false},
        {"=ALL=", "SUCC", false},
        {"A;;", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Curve(nullptr, nullptr, QString::fromLatin1(c.patterns)).Accepts(QString::fromLatin1(c.style)), c.accepted)
            << c.patterns << " " << c.style;
    EXPECT_EQ(Curve(nullptr, nullptr, QStringLiteral("B;A;B;")).patterns, (std::set<QString> {"A", "B"}));
}

TEST(BarHistInfo, TheDefinitionGivesStylesGraphsAndCurvesInOrder)
{
    qorin::test::BarFixtureHost host;
    ASSERT_TRUE(host.loaded);
    const auto info = MakeHistInfo(host.config.GetBarchartDef(QStringLiteral("BARJOBRUN"), -1));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->scaleWidth, 0);  // the definition has a table part
    EXPECT_EQ(info->height, 160);
    EXPECT_EQ(info->curveStyles.size(), 3u);
    ASSERT_EQ(info->graphs.size(), 1u);
    const auto& graph = *info->graphs[0];
    ASSERT_EQ(graph.curves.size(), 3u);
    EXPECT_EQ(graph.style, info->graphStyles.at("LOAD").get());
    EXPECT_EQ(graph.curves[2]->style, info->curveStyles.at("=ALL=").get());
    EXPECT_EQ(graph.curves[2]->style->fill, -1);
    EXPECT_TRUE(graph.curves[2]->Accepts("ABEND"));
    EXPECT_FALSE(graph.curves[0]->Accepts("ERROR"));

    const auto clone = graph.Clone();
    EXPECT_TRUE(clone->groupName.isEmpty());
    EXPECT_EQ(clone->curves[1]->patterns, graph.curves[1]->patterns);
    EXPECT_EQ(clone->curves[1]->graph, clone.get());

    CCfg::_DEF::_BARCHART plain;
    EXPECT_FALSE(MakeHistInfo(plain));
}

TEST(BarHistInfo, AGroupGraphCountsItsGroupOnlyAndMarksIt)
{
    Tab table;
    AddGroup(table, "A", {{"SUCC", 8, 10}, {"ERROR", 9, 11}, {"SUCC", -1, 12}});
    AddGroup(table, "B", {{"SUCC", 9, 12}});
    AddGroup(table, "C", {{"OTHER", 9, 12}});
    CBarHistInfo::Graph all(nullptr, QString());
    all.curves.push_back(std::make_unique<Curve>(nullptr, &all, QStringLiteral("SUCC;ERROR")));
    FillCurves(all, table);
    FillCurves(all, table);  // a second count replaces the first
    EXPECT_EQ(all.curves[0]->maximum, 3);
    EXPECT_EQ(all.curves[0]->counted, 3u);  // the bar without a start is left out
    EXPECT_FALSE(table.groups[0].histogram);

    CBarHistInfo::Graph onlyC(nullptr, QStringLiteral("C"));
    onlyC.curves.push_back(std::make_unique<Curve>(nullptr, &onlyC, QStringLiteral("SUCC")));
    FillCurves(onlyC, table);
    EXPECT_EQ(onlyC.curves[0]->counted, 0u);
    EXPECT_TRUE(table.groups[2].histogram);
    EXPECT_FALSE(table.groups[1].histogram);
}

TEST(BarHistInfo, HidingAGroupRemovesEveryGraphOfItsTitle)
{
    Tab table;
    AddGroup(table, "A", {{"SUCC", 8, 10}});
    AddGroup(table, "A", {{"SUCC", 9, 11}});  // a title format without every group_by column
    AddGroup(table, "B", {{"SUCC", 9, 12}});
    CBarHistInfo info;
    // The definition's first graph names group A, so the table's menu of A hides it.
    for (const char* group : {"A", "B", "A"}) {
        auto& graph = *info.graphs.emplace_back(std::make_unique<CBarHistInfo::Graph>(nullptr, group));
        graph.curves.push_back(std::make_unique<Curve>(nullptr, &graph, QStringLiteral("SUCC")));
    }
    FillAllCurves(info, table);
    EXPECT_EQ(info.graphs[0]->curves[0]->maximum, 2);
    ASSERT_TRUE(table.groups[0].histogram && table.groups[1].histogram && table.groups[2].histogram);
    HideGroupHistogram(info, table, QStringLiteral("A"));
    ASSERT_EQ(info.graphs.size(), 1u);
    EXPECT_EQ(info.graphs[0]->groupName, "B");
    EXPECT_FALSE(table.groups[0].histogram || table.groups[1].histogram);
    EXPECT_TRUE(table.groups[2].histogram);
    // Showing one again clones the graph that is first now.
    ASSERT_TRUE(ShowGroupHistogram(info, table, QStringLiteral("A")));
    EXPECT_EQ(info.graphs.back()->groupName, "A");
    EXPECT_TRUE(table.groups[0].histogram && table.groups[1].histogram);
}
