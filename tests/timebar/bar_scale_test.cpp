#include "timebar/bar_scale.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

namespace {

using namespace timebar;

constexpr int64_t kHour = 3600 * kMsPerSecond;

TEST(BarScale, TheSpanChoosesTheUnit)
{
    const std::pair<int64_t, Unit> cases[] = {{2 * kHour, Minute}, {3 * kHour, Hour}, {48 * kHour, Hour},
        {49 * kHour, Day}, {1440 * kHour, Day}, {1441 * kHour, Month}, {0, Minute}};
    for (const auto& [span, unit] : cases)
        EXPECT_EQ(TimeScale::UnitForSpan(span), unit) << span / kHour;
}

TEST(BarScale, TwoBarsFitEightHundredPixels)
{
    TimeScale scale;
    scale.dataStart = MakeTime(2024, 3, 5, 8);
    scale.dataEnd = MakeTime(2024, 3, 5, 11);
    scale.FitScale(TimeScale::UnitForSpan(scale.dataEnd.ms - scale.dataStart.ms), 800);
    EXPECT_EQ(scale.unit, Hour);
    EXPECT_EQ(scale.start, MakeTime(2024, 3, 5, 7));
    EXPECT_EQ(scale.end, MakeTime(2024, 3, 5, 13));  // rounding up adds a unit even on a boundary
    EXPECT_EQ(scale.pixelsPerUnit, 134);
    EXPECT_EQ(scale.TimeToX(MakeTime(2024, 3, 5, 8)), 134);
    EXPECT_EQ(scale.TimeToX(MakeTime(2024, 3, 5, 10)), 402);
    EXPECT_EQ(scale.GetZoom(), 44);
    scale.SetZoom(54);
    EXPECT_EQ(scale.pixelsPerUnit, 163);
    EXPECT_EQ(scale.XToTime(163), MakeTime(2024, 3, 5, 8));
}

TEST(BarScale, PaddingRoundingAndClamps)
{
    TimeScale scale;
    scale.dataStart = MakeTime(2024, 3, 5, 8, 0);
    scale.dataEnd = MakeTime(2024, 3, 5, 8, 10);
    scale.FitScale(Minute, 800);
    EXPECT_EQ(scale.start, MakeTime(2024, 3, 5, 7, 45));
    EXPECT_EQ(scale.end, MakeTime(2024, 3, 5, 8, 26));
    EXPECT_EQ(scale.pixelsPerUnit, 20);  // 800 / 41 + 1

    scale.dataEnd = scale.dataStart + 970 * 60 * kMsPerSecond;  // 1000 minutes once padded
    scale.FitScale(Minute, 800);
    EXPECT_EQ(scale.pixelsPerUnit, 2);
    scale.SetZoom(1);
    EXPECT_EQ(scale.pixelsPerUnit, 2);
    EXPECT_EQ(scale.GetZoom(), 1);
    scale.SetZoom(100);
    EXPECT_EQ(scale.pixelsPerUnit, 100);
    scale.FitScale(Month, 0);  // no width: 800
    EXPECT_EQ(scale.start, MakeTime(2024, 2, 1));
    EXPECT_EQ(scale.end, MakeTime(2024, 4, 1));
}

TEST(BarScale, FarTimesNeitherWrapNorOverflow)
{
    TimeScale scale;
    scale.dataStart = MakeTime(100, 1, 2);
    scale.dataEnd = MakeTime(9999, 12, 30);
    scale.FitScale(Minute, 800);
    scale.SetZoom(100);
    const int64_t end = scale.TimeToX(MakeTime(9999, 12, 31, 23, 59, 59));
    EXPECT_GT(end, int64_t(INT32_MAX));
    EXPECT_GT(scale.Width(), int64_t(INT32_MAX));
    EXPECT_EQ(scale.XToTime(end), MakeTime(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(ClampToInt(end), INT32_MAX / 4);
    EXPECT_LT(scale.TimeToX(MakeTime(100, 1, 1)), 0);
}

TEST(BarScale, TextsFollowTheLocale)
{
    auto& locale = Settings().locale;
    const auto saved = locale;
    const BarTime t = MakeTime(2023, 12, 3, 14, 5, 9);
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "/", "12/03/2023 14:05:09"}, {1, ".", "03.12.2023 14:05:09"}, {2, "-", "2023-12-3 14:05:09"}};
    for (const auto& [order, separator, text] : cases) {
        locale.order = order;
        locale.dateSeparator = QString::fromLatin1(separator);
        EXPECT_EQ(FormatDateTime(t), QString::fromLatin1(text));
    }
    locale = saved;
    EXPECT_EQ(FormatMonthName(t), "December");
    EXPECT_EQ(FormatTime(BarTime()), "-1:-1:-1");
    EXPECT_EQ(DayOfWeek(MakeTime(2024, 3, 4)), 1);
}

}  // namespace
