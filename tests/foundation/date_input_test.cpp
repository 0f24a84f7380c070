#include "foundation/date_input.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using CQoTools::ParseDateInput;

struct Case {
    unsigned type;
    const char* input;
    bool wildcards;
    const char* form;  // nullptr: fails
    int digits;
};

TEST(DateInput, LayoutsAndWildcards)
{
    const LocaleDateSettings saved = Settings().locale;
    Settings().locale = {1, ".", ":"};
    const Case cases[] = {
        {5, "29.2.2023", false, nullptr, 0},
        {5, "29.2.2024", false, "29.2.2024", 8},
        {5, "05.03.2024", false, "5.3.2024", 8},
        {5, "1.1.99", false, nullptr, 0},
        {5, "31.4.2024", false, nullptr, 0},
        {5, " 1 . 2 . 2024 ", false, "1.2.2024", 8},
        {5, "1..2.2024", false, nullptr, 0},
        {5, ".1.2.2024", false, nullptr, 0},
        {5, "1.2", false, nullptr, 0},
        {5, "0.2.2024", false, nullptr, 0},
        {4, "29.2.23", false, nullptr, 0},
        {4, "29.2.24", false, "29.2.24", 6},
        {4, "1.2.123", false, nullptr, 0},
        {5, "*.2.2023", true, "*.2.2023", 8},
        {5, "*.2.2023", false, nullptr, 0},
        {5, "30.2.*", true, nullptr, 0},
        {5, "29.2.*", true, "29.2.*", 8},
        {5, "31.*.2023", true, "31.*.2023", 8},
        {5, "31.4.*", true, nullptr, 0},
        {5, "1.2.-2", true, nullptr, 0},  // a negative part is no wildcard
        {5, "1.2.-2", false, nullptr, 0},
        {31, "2024-03-05", false, "2024.3.5", 8},
        {30, "24-3-5", false, "24.3.5", 6},
        {14, "03/05/2024", false, "3.5.2024", 8},
        {6, "2024-3-5", false, "2024-3-5-00:00:00", 14},
        {6, "2024-3-5-7", false, "2024-3-5-07:00:00", 14},
        {6, "2024-03-05 07:08:09", false, "2024-3-5-07:08:09", 14},
        {10, "5.3.2024 7:8", false, "5.3.2024,07:08:00", 14},
        {12, "3/5/2024,7:8:9", false, "3/5/2024,07:08:09", 14},
        {32, "2024.3.5", false, "2024.3.5,00:00:00", 14},
        {34, "2024/3/5 1", false, "2024/3/5,01:00:00", 14},
        {11, "5.3.2024 7:30", false, "5.3.2024,07:30", 12},
        {11, "5.3.2024,7:30:15", false, nullptr, 0},
        {11, "5.3.2024,*:30", true, "5.3.2024,*:30", 12},
        {11, "5.3.2024,7:*", true, nullptr, 0},
        {13, "3/5/2024,7:*", true, "3/5/2024,07:*", 12},
        {33, "2024.3.5 25:00", false, nullptr, 0},
        {7, "7:30:15", false, "07:30", 4},
        {7, "24:00", false, nullptr, 0},
        {7, "7", false, "07:00", 4},
        {7, "-5:30", false, nullptr, 0},
        {8, "7.8.9", false, "07:08:09", 6},
        {9, "7:8:9:10", false, nullptr, 0},
        {102, "5.3.2024", false, "5.3.2024", 8},
        {101, "5.3.24", false, "5.3.24", 6},
        {104, "5.3.2024 7:8:9", false, "5.3.2024,07:08:09", 14},
        {103, "5.3.2024 7:8", false, "5.3.2024,07:08", 12},
        {2, "1.1.2024", false, nullptr, 0},
        {20, "1.1.2024", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        QString input = c.input, value = "unchanged";
        int digits = -1;
        const bool ok = ParseDateInput(input, value, digits, 8, c.type, c.wildcards);
        EXPECT_EQ(ok, c.form != nullptr) << c.type << " " << c.input;
        if (ok && c.form) {
            EXPECT_EQ(input, c.form) << c.type << " " << c.input;
            EXPECT_EQ(value, c.form) << c.type << " " << c.input;
            EXPECT_EQ(digits, c.digits) << c.type << " " << c.input;
        } else if (!ok) {
            EXPECT_EQ(value, "unchanged");
            EXPECT_EQ(digits, 0);
        }
    }
    Settings().locale = {2, "-", ":"};
    QString input = "2024-3-5";
    QString value;
    int digits = 0;
    EXPECT_TRUE(ParseDateInput(input, value, digits, 8, 102, false));
    EXPECT_EQ(input, "2024-3-5");
    Settings().locale = saved;
}

TEST(DateInput, RelativeWords)
{
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QString input = "today", value;
    int digits = 0;
    ASSERT_TRUE(ParseDateInput(input, value, digits, 8, 5, false));
    EXPECT_EQ(input, "TODAY");
    EXPECT_EQ(value, today);
    EXPECT_EQ(digits, 8);
    input = "today 1";
    EXPECT_FALSE(ParseDateInput(input, value, digits, 8, 5, false));

    input = "today";
    ASSERT_TRUE(ParseDateInput(input, value, digits, 10, 6, false));
    EXPECT_EQ(digits, 8);
    input = "TODAY-12:00";
    ASSERT_TRUE(ParseDateInput(input, value, digits, 10, 6, false));
    EXPECT_EQ(input, "TODAY-12:00");
    EXPECT_EQ(digits, 14);
    EXPECT_TRUE(value.endsWith("-12:00:00"));
    input = "TODAY 12:00";
    EXPECT_FALSE(ParseDateInput(input, value, digits, 10, 6, false));
}

TEST(DateInput, NumbersAndTexts)
{
    const struct {
        unsigned dataType, formatType;
        const char* input;
        bool ok;
        const char* output;
    } cases[] = {
        {2, 2, "12", true, "12"},
        {2, 2, "12abc", true, "12abc"},
        {2, 2, "x", false, "x"},
        {2, 1, "12", false, "12"},
        {3, 3, " 1.5e3", true, " 1.5e3"},
        {13, 2, "9000000000", true, "9000000000"},
        {7, 2, "-12.5", true, "-12.5"},
        {7, 2, "1..2", false, "1..2"},
        {8, 1, "abc", true, "ABC"},
        {8, 15, "", true, ""},
        {8, 16, "abc", true, "abc"},
    };
    for (const auto& c : cases) {
        QString input = c.input, value;
        int digits = 5;
        EXPECT_EQ(ParseDateInput(input, value, digits, c.dataType, c.formatType, false), c.ok) << c.input;
        EXPECT_EQ(value, c.output) << c.input;
        EXPECT_EQ(digits, 0);
    }
}

TEST(DateInput, Splitters)
{
    int p[6];
    EXPECT_EQ(CQoTools::SplitDateTimeParts("1.2.3.4.5.6.7", p[0], p[1], p[2], p[3], p[4], p[5], "", false), 0);
    EXPECT_EQ(CQoTools::SplitDateTimeParts("", p[0], p[1], p[2], p[3], p[4], p[5], "", false), 0);
    EXPECT_EQ(CQoTools::SplitDateTimeParts("*.2", p[0], p[1], p[2], p[3], p[4], p[5], "", true), 2);
    EXPECT_EQ(p[0], -2);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], -1);
    EXPECT_EQ(CQoTools::SplitDateParts("12:30x", p[0], p[1], p[2], p[3], p[4], p[5], "/.,:"), 2);
    EXPECT_EQ(p[0], 12);
    EXPECT_EQ(p[1], 30);
    EXPECT_EQ(CQoTools::SplitDateParts("-5:30", p[0], p[1], p[2], p[3], p[4], p[5], "/.,:"), 0);
}

}  // namespace
