#include "foundation/ole_dates.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

namespace {

using namespace CQoTools;

TEST(OleDates, ConversionsAcceptOnlyRealDates)
{
    const struct {
        int date, time;
        bool valid;
    } cases[] = {{20240229, 235959, true}, {20230229, 0, false}, {20240101, 246000, false}, {20240230, 0, false},
        {20241301, 0, false}, {990101, 0, false}};
    for (const auto& c : cases) {
        OleDate value;
        EXPECT_EQ(DateTime2Ole(c.date, c.time, value), c.valid) << c.date << " " << c.time;
        EXPECT_EQ(value.valid, c.valid);
    }
    OleDate value;
    ASSERT_TRUE(Date2Ole(18991231, value));
    EXPECT_DOUBLE_EQ(value.days, 1.0);
    ASSERT_TRUE(DateTime2Ole(18991229, 60000, value));
    EXPECT_DOUBLE_EQ(value.days, -1.25);
    int y, mo, d, h, mi, s;
    ASSERT_TRUE(OleDateParts(value, y, mo, d, h, mi, s));
    EXPECT_EQ(y * 10000 + mo * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
    ASSERT_TRUE(Time2Ole(123000, value));
    EXPECT_NEAR(value.days, 0.5208333, 1e-7);
    ASSERT_TRUE(Time2Ole(250000, value));
    EXPECT_NEAR(value.days, 25.0 / 24, 1e-12);
}

TEST(OleDates, LocaleText)
{
    const LocaleDateSettings saved = Settings().locale;
    OleDate value;
    ASSERT_TRUE(DateTime2Ole(20240305, 70809, value));
    Settings().locale = {1, ".", ":"};
    EXPECT_EQ(OleDateTime2Str(value), "05.03.2024 07:08:09");
    Settings().locale = {0, "/", "."};
    EXPECT_EQ(OleDateTime2Str(value), "03/05/2024 07:08:09");
    Settings().locale = {2, "-", ":"};
    EXPECT_EQ(OleDateTime2Str(value), "2024-03-05 07:08:09");
    ASSERT_TRUE(DateTime2Ole(20241231, 235959, value));
    EXPECT_EQ(OleDateTime2Str(value), "2024-12-31 23:59:59");
    // An invalid value shows -1 in every place, the year as "%04d" writes it.
    EXPECT_EQ(OleDateTime2Str(OleDate {}), "-001--1--1 -1:-1:-1");
    Settings().locale = {1, ".", ":"};
    EXPECT_EQ(OleDateTime2Str(OleDate {}), "-1.-1.-001 -1:-1:-1");
    Settings().locale = saved;
}

}  // namespace
