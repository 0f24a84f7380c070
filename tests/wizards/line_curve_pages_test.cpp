#include "wizard_fixture.h"

#include "wizards/line_curve_models.h"
#include "wizards/line_list_models.h"
#include "wizards/line_wizard_texts.h"

#include <gtest/gtest.h>

namespace linewizard {
namespace {

QString Message(const std::optional<Fault>& fault) { return fault ? fault->text : QString(); }

TEST(LineCurvePages, SingleCurveWithoutMarkers)
{
    SingleCurveModel page;
    page.Init(nullptr);
    page.legend = QStringLiteral("   ");
    SingleCurveRecord record;
    EXPECT_EQ(Message(page.Apply(record)), Text(534));
    page.legend = QStringLiteral(" Runs ");
    page.panel.markSize = 0;
    page.panel.OnMarkSizeChanged();
    EXPECT_FALSE(page.panel.markersEnabled);
    EXPECT_FALSE(page.panel.markColor);
    ASSERT_FALSE(page.Apply(record));
    EXPECT_EQ(record.legend, QStringLiteral("Runs"));
    EXPECT_EQ(record.attributes.mark_type, 1);
    EXPECT_EQ(record.attributes.mark_color, 0);
    EXPECT_EQ(record.attributes.lncolor, -2);
    page.panel.markSize = 3;  // 6
    page.panel.OnMarkSizeChanged();
    EXPECT_EQ(page.panel.markColor, -2);
    EXPECT_EQ(page.panel.markType, 0);

    // The single page asks for the style before the colour; the multiple one the other way round.
    page.panel.lineStyle = -1;
    page.panel.lineColor.reset();
    EXPECT_EQ(Message(page.Apply(record)), Text(536));
    MultiCurveModel multi;
    multi.panel = page.panel;
    multi.value = QStringLiteral("A");
    multi.legend = QStringLiteral("A");
    EXPECT_EQ(Message(multi.Add(nullptr)), Text(537));
}

TEST(LineCurvePages, CurvesOfAGroupingColumn)
{
    const CTcpHPTPnl table = test::TwelveColumns();
    const ColumnDescriptor* appl = table.Column(2);
    const ColumnDescriptor* count = table.Column(3);
    MultiCurveModel page;
    page.Init(nullptr, appl);
    page.OnSetActive(appl);
    EXPECT_EQ(Message(page.Apply()), Text(622));
    auto add = [&](const char* value, const char* legend, const ColumnDescriptor* column = nullptr) {
        page.value = QLatin1String(value);
        page.legend = QLatin1String(legend);
        return Message(page.Add(column ? column : appl));
    };
    EXPECT_EQ(add("A", ""), Text(705));
    EXPECT_EQ(add(" a ", "First"), QString());
    EXPECT_EQ(page.Record().curves.front().value, QStringLiteral("a"));  // kept as typed
    EXPECT_EQ(add("A", "Second"), Text(548));
    EXPECT_EQ(add("B", "first"), Text(548));
    EXPECT_EQ(add("", ""), QString());
    EXPECT_EQ(add("", ""), QString());
    EXPECT_EQ(Message(page.Apply()), Text(704));

    // Up on the second row: the curves change places and the moved one stays selected.
    page.Select(page.Record().curves[1].id);
    const int moved = page.Selected();
    page.MoveUp();
    EXPECT_EQ(page.Record().curves[0].id, moved);
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_FALSE(page.CanMoveUp());

    // Another grouping column of the same format keeps them, of another format drops them.
    page.OnSetActive(table.Column(1));
    EXPECT_EQ(page.Record().curves.size(), 3u);
    page.OnSetActive(count);
    EXPECT_TRUE(page.Record().curves.empty());
    EXPECT_EQ(add("12a", "Twelve", count), Text(550) + QStringLiteral(" Integer"));
    EXPECT_EQ(add("12", "Twelve", count), QString());
    EXPECT_EQ(add("5.3.2024", "Day", table.Column(4)), QString());
    EXPECT_EQ(add("31.2.2024", "Bad day", table.Column(4)), Text(550) + QStringLiteral(" DD.MM.YYYY"));
}

TEST(LineCurvePages, VirtualYearMonthValuesAreTakenAsTyped)
{
    ColumnDescriptor month {QStringLiteral("Month"), 106, 6, 0, 4, 6, 106, 31};
    MultiCurveModel page;
    page.Init(nullptr, &month);
    page.value = QStringLiteral(" 202403 ");
    page.legend = QStringLiteral("March");
    ASSERT_EQ(Message(page.Add(&month)), QString());
    EXPECT_EQ(page.Record().curves.front().value, QStringLiteral("202403"));
}

TEST(LineConstPage, ValuesLegendsAndTheYAxis)
{
    const CTcpHPTPnl table = test::TwelveColumns();
    const ColumnDescriptor* seconds = table.Column(7);
    SingleCurveRecord single {QStringLiteral("Runs"), {1, 1, 1, -2, -2, 1, 4}};
    LinePath path;
    path.single = &single;
    ConstModel page;
    page.Init(nullptr, seconds);
    page.OnSetActive(seconds);
    auto add = [&](const char* value, const char* legend, int numFormat = 1) {
        page.value = QLatin1String(value);
        page.legend = QLatin1String(legend);
        return Message(page.Add(seconds, numFormat, path));
    };
    EXPECT_EQ(add("", "Limit"), Text(544));
    EXPECT_EQ(add("900", " "), Text(534));
    EXPECT_EQ(add("9a", "Limit"), Text(545) + QStringLiteral(" Integer"));
    EXPECT_EQ(add("900", "RUNS"), Text(549));
    EXPECT_EQ(add("900", "Limit"), QString());
    EXPECT_EQ(add("900", "Other"), Text(548));
    page.Select(page.Record().lines.front().id);
    EXPECT_EQ(Message(page.Update(seconds, 1, path)), QString());  // unchanged: accepted

    // Integers read as HHMM: a time of day, its normalised form kept. Only the Y column's FORMAT empties the
    // list, not its number format.
    page.OnSetActive(seconds);
    EXPECT_EQ(page.Record().lines.size(), 1u);
    EXPECT_EQ(add("1200", "Noon", 4), Text(545) + QStringLiteral(" HH:MM"));
    EXPECT_EQ(add("7:5", "Early", 4), QString());
    EXPECT_EQ(page.Record().lines.back().value, QStringLiteral("07:05"));
    page.OnSetActive(table.Column(3));  // another column of the same FORMAT
    EXPECT_EQ(page.Record().lines.size(), 2u);
    page.OnSetActive(table.Column(9));  // FORMAT 3
    EXPECT_TRUE(page.Record().lines.empty());
}

TEST(LineRoute, PagesSkippedAndAreasDropped)
{
    SingleCurveRecord simple {QStringLiteral("Runs"), {1, 1, 1, -2, -2, 1, 4}};
    ConstRecord none, one {{{QStringLiteral("900"), QStringLiteral("Limit"), 1, -2, 1, 1}}};
    EXPECT_EQ(NextAfterData(DataRecord {}), kSingleCurvePage);
    EXPECT_EQ(NextAfterData(DataRecord {{}, 1, 2, 3}), kMultiCurvePage);
    EXPECT_EQ(NextAfterConstants({nullptr, &simple, nullptr, &none}), kVerticalPage);
    EXPECT_EQ(NextAfterConstants({nullptr, &simple, nullptr, &one}), kIntersectionPage);
    SingleCurveRecord step = simple;
    step.attributes.lnstyle = 3;
    EXPECT_EQ(NextAfterConstants({nullptr, &step, nullptr, &one}), kVerticalPage);
    // Three curves, two of them steps, and an automatic one: with one constant the count is 2.
    MultiCurveRecord multi {
        {{QStringLiteral("A"), QStringLiteral("A"), {1, 1}, 1}, {QStringLiteral("B"), QStringLiteral("B"), {1, 3}, 2},
            {QStringLiteral("C"), QStringLiteral("C"), {1, 4}, 3}, {QString(), QString(), {1, 1}, 4}}};
    EXPECT_EQ(NextAfterConstants({nullptr, nullptr, &multi, &one}), kIntersectionPage);
    // The automatic curve counts for Next even without a constant line, and the page then offers it too, so
    // that an area can be added between the two.
    EXPECT_EQ(NextAfterConstants({nullptr, nullptr, &multi, &none}), kIntersectionPage);
    EXPECT_EQ(BoundingLines({nullptr, nullptr, &multi, &none}), (std::vector<QString> {QStringLiteral("A"), {}}));
    {
        IntersectionModel automatic;
        automatic.Init(nullptr);
        automatic.OnSetActive({nullptr, nullptr, &multi, &none});
        automatic.curveA = 0;
        automatic.curveB = 1;
        automatic.fillColor = 0xFF;
        automatic.opacity = 50;
        EXPECT_EQ(Message(automatic.Add()), QString());
        ASSERT_EQ(automatic.Record().areas.size(), 1u);
        EXPECT_EQ(automatic.Record().areas[0].b, QString());
    }
    multi.curves.pop_back();
    EXPECT_EQ(NextAfterConstants({nullptr, nullptr, &multi, &none}), kVerticalPage);

    // An area goes when the constant it names is renamed on the page before.
    IntersectionModel areas;
    areas.Init(nullptr);
    const LinePath path {nullptr, &simple, nullptr, &one};
    areas.OnSetActive(path);
    ASSERT_EQ(areas.curves.size(), 2u);
    areas.curveA = 0;
    areas.curveB = 0;
    areas.opacity = 0;
    EXPECT_EQ(Message(areas.Add()), Text(592));  // the opacity before the equal curves
    areas.opacity = 40;
    EXPECT_EQ(Message(areas.Add()), Text(559));
    areas.curveB = 1;
    EXPECT_EQ(Message(areas.Add()), QString());
    EXPECT_EQ(Message(areas.Add()), Text(560));
    areas.region = 1;
    EXPECT_EQ(Message(areas.Add()), QString());
    areas.OnSetActive(path);
    EXPECT_EQ(areas.Record().areas.size(), 2u);
    ConstRecord renamed = one;
    renamed.lines[0].legend = QStringLiteral("Target");
    areas.OnSetActive({nullptr, &simple, nullptr, &renamed});
    EXPECT_TRUE(areas.Record().areas.empty());
}

}  // namespace
}  // namespace linewizard
