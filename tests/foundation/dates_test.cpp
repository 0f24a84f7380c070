#include "foundation/dates.h"

#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"

#include "line_sink.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace CQoTools;

// Routes the process's log into a list for one test.
struct LogCapture {
    LogCapture()
    {
        log.SetLevels(3, 1, 0);
        log.SetOutputWindow(&sink);
        CLog::SetProcess(&log);
    }
    ~LogCapture() { CLog::SetProcess(nullptr); }
    CLog log;
    LineSink sink;
};

// Sets the locale layout for one test.
struct LocaleScope {
    LocaleScope(int order, const QString& date, const QString& time = ":") : saved(Settings().locale)
    {
        Settings().locale = {order, date, time};
    }
    ~LocaleScope() { Settings().locale = saved; }
    LocaleDateSettings saved;
};

TEST(Dates, TimeParsers)
{
    const struct {
        const char* text;
        bool hhmm;
        int time;
    } cases[] = {{"93000", false, 93000}, {"", false, -1}, {"12-", false, 12}, {"930", true, 93000}, {"  ", true, -1},
        {"153401", false, 153401}};
    for (const auto& c : cases) {
        int time = 0;
        EXPECT_TRUE(c.hhmm ? Str2HHMM(c.text, time) : Str2HHMMSS(c.text, time)) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
    }
}

TEST(Dates, DateParsersLogAndKeepTheRow)
{
    LogCapture capture;
    int date = 0;
    EXPECT_FALSE(Str2Date("2025021", date));
    ASSERT_EQ(capture.sink.lines.size(), 1);
    EXPECT_TRUE(capture.sink.lines[0].contains("failed, value: 2025021"));
    EXPECT_TRUE(Str2Date("2025AB18", date));
    EXPECT_EQ(date, 20250018);
    ASSERT_EQ(capture.sink.lines.size(), 2);
    EXPECT_TRUE(capture.sink.lines[1].contains(" E 06026 Invalid date/time in YYYYMMDD format: 2025AB18"));
    EXPECT_TRUE(Str2Date(" -- ", date));
    EXPECT_EQ(date, -1);
    EXPECT_TRUE(Str2YYYYMM("202502", date));
    EXPECT_EQ(date, 20250200);
    EXPECT_FALSE(Str2YYYYMM("2025021", date));
}

TEST(Dates, TimestampFractions)
{
    const struct {
        const char* text;
        int fraction;
    } cases[] = {{"20250218153401123", 3000123}, {"20250218153401000042", 6000042}, {"202502181534019", 0}};
    for (const auto& c : cases) {
        int date = 0, time = 0, fraction = -1;
        EXPECT_TRUE(Str2Timestamp(c.text, date, time, fraction));
        EXPECT_EQ(date, 20250218);
        EXPECT_EQ(time, 153401);
        EXPECT_EQ(fraction, c.fraction) << c.text;
    }
    int date = 0, time = 0, fraction = 0;
    EXPECT_FALSE(Str2Timestamp("2025021815340", date, time, fraction));
    EXPECT_TRUE(Str2Timestamp("", date, time, fraction));
    EXPECT_EQ(date, -1);
    EXPECT_EQ(time, -1);
}

TEST(Dates, Validity)
{
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
    EXPECT_FALSE(IsValidDate(99, 1, 1));
    EXPECT_FALSE(IsValidDate(2024, 4, 31));
    EXPECT_FALSE(IsValidTime(-1, 0, 0));
    EXPECT_TRUE(IsValidTime(23, 59, 59));

    bool valid = false;
    EXPECT_EQ(IsValidDateTime(valid, 2023, 2, 30, 0, 0, 0), 0);
    EXPECT_TRUE(valid);  // no wildcard: the caller checks
    const struct {
        int y, m, d, h, mi, s;
        bool valid;
    } cases[] = {{-2, 2, 30, -1, -1, -1, false}, {-2, 2, 29, -1, -1, -1, true}, {2023, -2, 31, -1, -1, -1, true},
        {-2, 4, 31, -1, -1, -1, false}, {-2, 1, 1, 24, 0, 0, false}, {2023, 2, -2, 7, 60, 0, false},
        {2023, 1, 1, -2, 59, 59, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidDateTime(valid, c.y, c.m, c.d, c.h, c.mi, c.s), 1);
        EXPECT_EQ(valid, c.valid) << c.y << " " << c.m << " " << c.d << " " << c.h << ":" << c.mi;
    }
}

TEST(Dates, Formatters)
{
    LocaleScope locale(1, ".");
    const int d = 20250218, t = 153401;
    const struct {
        QString text, expected;
    } cases[] = {
        {Time2Str(t), "15:34:01"},
        {Time2HHMMSS(70809), "070809"},
        {Time2HHMM(t), "15:34"},
        {Time2Str(-1), ""},
        {Date2DMY(d), "18.02.2025"},
        {Date2DMYShort(20050218), "18.02.05"},
        {Date2YMDDots(d), "2025.02.18"},
        {Date2YMDShort(d), "25.02.18"},
        {Date2YYYYMMDD(d), "20250218"},
        {Date2MDYSlash(d), "02/18/2025"},
        {Date2LocaleStr(d), "18.02.2025"},
        {Date2LocaleShortStr(d), "18.02.25"},
        {Date2LocaleYearMonth(d), "02.2025"},
        {DateTime2DMY(d, t), "18.02.2025 15:34:01"},
        {DateTime2DMYHHMM(d, t), "18.02.2025 15:34"},
        {DateTime2MDY(d, t), "02/18/2025 15:34:01"},
        {DateTime2MDYHHMM(d, t), "02/18/2025 15:34"},
        {DateTime2YMDDots(d, t), "2025.02.18 15:34:01"},
        {DateTime2YMDDotsHHMM(d, t), "2025.02.18 15:34"},
        {DateTime2YMDSlash(d, t), "2025/02/18 15:34:01"},
        {DateTime2YMDSlashHHMM(d, t), "2025/02/18 15:34"},
        {DateTime2LocaleHHMM(d, t), "18.02.2025,15:34"},
        {DateTime2LocaleStr(d, t), "18.02.2025,15:34:01"},
        {DateTime2DMY(-1, -1), ""},
        {DateTime2DMY(d, -1), "18.02.2025"},  // one half missing: the other alone
        {DateTime2DMY(-1, t), "15:34:01"},
        {Timestamp2Str(d, t, 6000042), "2025-02-18-15:34:01.000042"},
        {Timestamp2Str(d, t, 3000007), "2025-02-18-15:34:01.007"},
        {Timestamp2Str(d, t, 0), "2025-02-18-15:34:01"},
        {Timestamp2Digits(d, t, 3000007), "20250218153401007"},
        {Timestamp2DMY(d, t, 6000001), "18.02.2025 15:34:01.000001"},
        {Timestamp2MDY(d, t, 0), "02/18/2025 15:34:01"},
        {Timestamp2LocaleStr(d, t, 3000999), "18.02.2025,15:34:01.999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(Dates, LocaleOrders)
{
    const int d = 20250218;
    {
        LocaleScope locale(2, "-");
        EXPECT_EQ(Date2LocaleStr(d), "2025-02-18");
        EXPECT_EQ(Date2LocaleYearMonth(d), "2025-02");
    }
    {
        LocaleScope locale(0, "/", ".");
        EXPECT_EQ(Date2LocaleStr(d), "02/18/2025");
        EXPECT_EQ(DateTime2LocaleStr(d, 70809), "02/18/2025,07.08.09");
    }
    EXPECT_EQ(ProbeLocaleDateSettings("yyyy/MM/dd", "/", ":").order, 2);
    EXPECT_EQ(ProbeLocaleDateSettings("dd.MM", ".", ":").order, 2);
    EXPECT_EQ(ProbeLocaleDateSettings("dd.MM.yyyy", ".", ":").order, 1);
    EXPECT_EQ(ProbeLocaleDateSettings("M/d/yyyy", "/", ":").order, 0);
}

TEST(Dates, RelativeDates)
{
    LocaleScope locale(2, "-");
    const QDateTime now(QDate(2025, 3, 1), QTime(7, 8, 9));
    const struct {
        const char* text;
        int type;
        const char *keyword, *rest, *date, *dateTime;
    } cases[] = {
        {"yesterday", 5, "YESTERDAY", "", "28.02.2025", "28.02.2025"},
        {"Tomorrow", 14, "TOMORROW", "", "03/02/2025", "03/02/2025"},
        {"TODAY-1 ", 6, "TODAY", "-1", "2025-03-01", "2025-03-01-07:08:09"},
        {"today", 11, "TODAY", "", "01.03.2025", "01.03.2025,07:08"},
        {"today", 4, "TODAY", "", "01.03.25", "01.03.25"},
        {"today", 30, "TODAY", "", "25.03.01", "25.03.01"},
        {"today", 104, "TODAY", "", "2025-03-01", "2025-03-01,07:08:09"},
        {"today", 7, "TODAY", "", "", ""},
        {"todays", 5, "", "todays", "", ""},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        const RelativeDate r = ParseRelativeDate(text, c.type, now);
        EXPECT_EQ(r.keyword, c.keyword) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        EXPECT_EQ(r.date, c.date) << c.text << " " << c.type;
        EXPECT_EQ(r.dateTime, c.dateTime) << c.text << " " << c.type;
    }
}

TEST(Numbers, Texts)
{
    EXPECT_EQ(Int2Str(-5, 4, '0'), "00-5");
    EXPECT_EQ(Int2Str(-5, 4, ' '), "  -5");
    EXPECT_EQ(Int2Str(42, 0, '0'), "42");
    EXPECT_EQ(Int2Str(12345, 3, '0'), "12345");
    EXPECT_EQ(BigInt2Str(-9000000000LL), "-9000000000");
    EXPECT_EQ(Str2IntDef(" 12abc"), 12);
    EXPECT_EQ(Str2IntDef("x"), -1);
    int value = 7;
    EXPECT_TRUE(Str2IntStrict("+42", value));
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(Str2IntStrict("42 ", value));
    EXPECT_FALSE(Str2IntStrict("|42", value));
    EXPECT_EQ(value, 0);
    // Past the int range is refused, not clamped.
    EXPECT_TRUE(Str2IntStrict("-2147483648", value));
    EXPECT_EQ(value, INT_MIN);
    for (const char* text : {"2147483648", "-2147483649", "-99999999999", "99999999999999999999999"})
        EXPECT_FALSE(Str2IntStrict(text, value)) << text;
    EXPECT_TRUE(Str2Int(" -3x", value));
    EXPECT_EQ(value, -3);
    EXPECT_TRUE(Str2Int("99999999999", value));
    EXPECT_EQ(value, 2147483647);
    EXPECT_EQ(FormatDecimalText("000.5", 6, ' '), "   0.5");
    EXPECT_EQ(FormatDecimalText("000", 0, ' '), "0");
    QString number;
    EXPECT_TRUE(GetNumberText(" -12.5 ", number));
    EXPECT_EQ(number, "-12.5");
    EXPECT_FALSE(GetNumberText("1..2", number));
    EXPECT_TRUE(number.isEmpty());
    EXPECT_TRUE(GetNumberText("1.2.3", number));
    EXPECT_FALSE(GetNumberText("1-2", number));
    EXPECT_TRUE(Str2Bool("1", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(Str2Bool("yes", value));
    EXPECT_EQ(value, 0);
}

}  // namespace
