#include "wizard_fixture.h"

#include "config/vertical_texts.h"
#include "conversation/settings.h"
#include "foundation/ole_dates.h"
#include "wizards/line_vertical_model.h"
#include "wizards/line_wizard_texts.h"

#include <gtest/gtest.h>

#include <tuple>

namespace linewizard {
namespace {

using test::LocaleScope;

QString Message(const std::optional<Fault>& fault) { return fault ? fault->text : QString(); }
PageLocale Current() { return {Settings().locale, false}; }

TEST(LineVerticalTexts, IntegerDatesInEveryLocale)
{
    const XAxis yyyymmdd {2, 2, 1, 2};
    for (const auto& [order, separator, typed] :
        {std::tuple {1, ".", "5.3.2024"}, std::tuple {0, "/", "3/5/2024"}, std::tuple {2, "-", "2024-3-5"}}) {
        LocaleScope locale(order, separator);
        double position = 0, frequency = 0;
        ASSERT_FALSE(TextToPosition(QLatin1String(typed), yyyymmdd, Current(), 1222, position)) << typed;
        EXPECT_DOUBLE_EQ(position, 45356.0) << typed;
        ASSERT_FALSE(TextToInterval(QStringLiteral("1.12"), yyyymmdd, Current(), false, 1223, frequency));
        EXPECT_DOUBLE_EQ(frequency, 1.5);
        EXPECT_EQ(CWizzChartPageLineVertical::FormatPosition(position, 2, 2), QStringLiteral("2024-03-05-00:00:00"));
        EXPECT_EQ(CWizzChartPageLineVertical::FormatFrequency(frequency, 2, 2), QStringLiteral("1.12:00:00"));
        // What the page shows reads back.
        double again = 0;
        ASSERT_FALSE(TextToPosition(PositionToText(position, yyyymmdd, Current()), yyyymmdd, Current(), 0, again));
        EXPECT_DOUBLE_EQ(again, position);
    }
}

TEST(LineVerticalTexts, PositionsByAxis)
{
    LocaleScope locale(1, ".");
    struct Case {
        XAxis axis;
        const char* typed;
        double value;  // below -1e9: refused with 606
    };
    const double day = 45356.0;
    const Case cases[] = {
        {{4, 4, 8, 0}, "5.3.24", day},  // two-digit years are 2000 + yy
        {{30, 30, 8, 0}, "5.3.24", day},
        {{5, 5, 8, 0}, "5.3.2024", day},
        {{31, 106, 4, 0}, "5.3.2024", day},  // a virtual YYYYMM column is typed as a date
        {{6, 6, 10, 0}, "5.3.2024,10:30:00", day + 0.4375},
        {{8, 8, 9, 0}, "12:00:00", 0.5},
        {{7, 7, 9, 0}, "06:00", 0.25},
        {{2, 2, 1, 4}, "06:00:00", 0.25},
        {{2, 2, 1, 1}, "42", 42},
        {{3, 3, 13, 0}, "5000000000", 5e9},
        {{2, 2, 1, 1}, "12a", 12},  // read as "%d" reads it
        {{2, 2, 1, 1}, " -7.9", -7},
        {{2, 2, 1, 1}, "a12", -2e9},
        {{5, 5, 8, 0}, "5.3.3024", -2e9},  // years outside 1899-3000 cannot be read back
        {{5, 5, 8, 0}, "5.3.1800", -2e9},
        {{5, 5, 8, 0}, "31.2.2024", -2e9},
    };
    for (const Case& c : cases) {
        double value = -1;
        const auto fault = TextToPosition(QLatin1String(c.typed), c.axis, Current(), 1222, value);
        if (c.value < -1e9) {
            ASSERT_TRUE(fault) << c.typed;
            EXPECT_TRUE(fault->text.startsWith(Text(606))) << c.typed;
            EXPECT_EQ(fault->control, 1222);
            continue;
        }
        ASSERT_FALSE(fault) << c.typed << Message(fault).toStdString();
        EXPECT_NEAR(value, c.value, 1e-9) << c.typed;
        double stored = -1;
        ASSERT_TRUE(CWizzChartPageLineVertical::ParsePosition(
            CWizzChartPageLineVertical::FormatPosition(value, c.axis.format, c.axis.numFormat), c.axis.format,
            c.axis.numFormat, stored))
            << c.typed;
        EXPECT_NEAR(stored, c.value, 1e-9) << c.typed;
    }
}

TEST(LineVerticalTexts, IntervalsByKind)
{
    LocaleScope locale(1, ".");
    const XAxis time {8, 8, 9, 0}, date {5, 5, 8, 0}, number {2, 2, 1, 1};
    struct Case {
        XAxis axis;
        bool width;
        const char* typed;
        double value;  // below 0: refused with message
        int message;
    };
    const Case cases[] = {
        {time, false, "25", 25.0 / 24, 0},
        {time, false, "1:30", 1.5 / 24, 0},
        {time, false, "59:59:59", (59 * 3600 + 59 * 60 + 59) / 86400.0, 0},
        {time, false, "60", -1, 607},
        {time, true, "60", -1, 604},
        {time, false, "-1", -1, 607},
        {time, true, "0", -1, 605},
        {time, true, "-2", -1, 605},
        {time, false, "0", 0, 0},
        {date, false, "2", 2, 0},
        {date, false, "0.12", 0.5, 0},
        {date, false, "1.12:30", 1 + 12.5 / 24, 0},
        {date, false, "1.2.3.4.5", -1, 607},
        {date, false, "1.-2", -1, 607},
        {number, false, "7", 7, 0},
        {number, false, "0", 0, 0},
        {number, false, "-3", -1, 607},
        {number, false, "7x", 7, 0},  // read as "%d" reads it
        {number, false, "1.5", 1, 0},
        {number, true, " 2,5", 2, 0},
        {number, false, "x7", -1, 607},
        {number, true, "0.9", -1, 605},
        {number, true, "0", -1, 605},
        {number, true, "5000000000", 5e9, 0},
    };
    for (const Case& c : cases) {
        double value = -1;
        const auto fault = TextToInterval(QLatin1String(c.typed), c.axis, Current(), c.width, 1225, value);
        if (c.value < 0) {
            ASSERT_TRUE(fault) << c.typed;
            EXPECT_TRUE(fault->text.startsWith(Text(c.message))) << c.typed << fault->text.toStdString();
            continue;
        }
        ASSERT_FALSE(fault) << c.typed << Message(fault).toStdString();
        EXPECT_NEAR(value, c.value, 1e-9) << c.typed;
        // Every accepted interval reads back from its stored text.
        double stored = 0;
        ASSERT_TRUE(CWizzChartPageLineVertical::ParseFrequency(
            CWizzChartPageLineVertical::FormatFrequency(value, c.axis.format, c.axis.numFormat), c.axis.format,
            c.axis.numFormat, stored))
            << c.typed;
        EXPECT_NEAR(stored, c.value, 1e-6) << c.typed;
    }
    EXPECT_EQ(IntervalToText(25.0 / 24, time, Current()), QStringLiteral("25:00:00"));
    double unused = 0;
    EXPECT_EQ(Message(TextToInterval(QStringLiteral("x"), time, Current(), false, 0, unused)),
        Text(607) + QStringLiteral(" HH:MM:SS"));
    EXPECT_EQ(Message(TextToInterval(QStringLiteral(""), number, Current(), true, 0, unused)),
        Text(604) + QStringLiteral(" INTEGER"));
    EXPECT_EQ(IntervalUnits(date, {Settings().locale, true}), QStringLiteral("DAYS:HH:MM:SS"));
    EXPECT_EQ(
        IntervalUnits(date, {{1, QStringLiteral("."), QStringLiteral(".")}, true}), QStringLiteral("DAYS.HH.MM.SS"));
}

TEST(LineVerticalTexts, IntervalsTakeTheLocaleTimeSeparatorOnlyUnderDateFormatW)
{
    LocaleScope locale(1, ".", ".");
    const XAxis time {8, 8, 9, 0};
    const bool before = ConversationConfig().localeDates;
    for (const bool w : {false, true}) {
        ConversationConfig().localeDates = w;
        const QString expected = w ? QStringLiteral("HH.MM.SS") : QStringLiteral("HH:MM:SS");
        EXPECT_EQ(IntervalUnits(time, ProgramPageLocale()), expected) << w;
        EXPECT_EQ(IntervalToText(1.5 / 24, time, ProgramPageLocale()), w ? "01.30.00" : "01:30:00") << w;
    }
    ConversationConfig().localeDates = before;
}

TEST(LineVerticalPage, ObjectsKeepTheirAxisUntilItChanges)
{
    LocaleScope locale(1, ".");
    const XAxis date {5, 5, 8, 0};
    VerticalModel page;
    page.Init(nullptr, date, Current());
    page.type = -1;
    EXPECT_EQ(Message(page.Add()), Text(602));
    page.type = 1;
    page.OnTypeChanged();
    page.bandPosition = QStringLiteral("5.3.2024");
    EXPECT_EQ(Message(page.Add()), Text(604) + QStringLiteral(" DAYS:HH:MM:SS"));  // an empty width
    page.width = QStringLiteral("0.06");
    EXPECT_EQ(Message(page.Add()), Text(603));
    page.bandColor = -1;
    EXPECT_EQ(Message(page.Add()), Text(592));
    page.opacity = 40;
    ASSERT_EQ(Message(page.Add()), QString());
    const VerticalObject band = page.Record().objects.back();
    EXPECT_EQ(band.color, -1);
    EXPECT_DOUBLE_EQ(band.width, 0.25);
    EXPECT_EQ(band.format, 5);

    // Update reads the position for the axis of now and stores it in that axis's form.
    page.OnSetActive({6, 6, 10, 0});
    EXPECT_TRUE(page.Record().objects.empty());
    page.type = 0;
    page.OnTypeChanged();
    page.linePosition = QStringLiteral("5.3.2024,10:30:00");
    page.thickness = 0;
    page.lineColor = 0xFF;
    EXPECT_EQ(Message(page.Add()), Text(535));
    page.lineType = 2;
    ASSERT_EQ(Message(page.Add()), QString());
    page.Select(page.Record().objects.front().id);
    EXPECT_EQ(page.linePosition, QStringLiteral("05.03.2024,10:30:00"));
    page.OnSetActive({2, 2, 1, 2});  // another axis: the list is emptied
    EXPECT_TRUE(page.Record().objects.empty());
    ChartLineDefinition chart;
    chart.vertical = std::make_unique<ChartLineDefinition::_PAGE_VERTICAL>();
    chart.vertical->objects.push_back({1, 2, 45356.4375, 0, 0, 0xFF, 0, 1, 0, 6, 0});
    VerticalModel edited;
    edited.Init(&chart, {2, 2, 1, 2}, Current());  // an edited chart's objects stay at first showing
    edited.OnSetActive({2, 2, 1, 2});
    ASSERT_EQ(edited.Record().objects.size(), 1u);
    edited.Select(edited.Record().objects.front().id);
    EXPECT_EQ(edited.Record().objects.front().format, 6);
    ASSERT_EQ(Message(edited.Update()), QString());
    EXPECT_EQ(edited.Record().objects.front().format, 2);
    EXPECT_EQ(edited.Record().objects.front().num_format, 2);
    EXPECT_NEAR(edited.Record().objects.front().position, 45356.4375, 1e-9);
}

}  // namespace
}  // namespace linewizard
