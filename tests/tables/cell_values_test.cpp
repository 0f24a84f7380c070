// Typed cell values: how each kind reads its cell, shows itself in its FORMAT and compares; cells cut by
// bounds-checked slices.
#include "fixtures.h"

#include "tables/cell_values.h"
#include "tables/number_text.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

QString Shown(int type, int format, const std::string& cell, int plen = 0, int prec = 0)
{
    ColumnDescriptor column {"C", 1, int(cell.size()), prec, type, plen, format, format};
    return ColumnFormat::For(column, 1).Text(cell);
}

TEST(CellValues, EachKindShowsItselfInItsFormat)
{
    struct Case {
        int type, format;
        std::string cell;
        int plen, prec;
        const char* shown;
    };
    const Case cases[] = {
        {1, 3, "42", 5, 0, "00042"},
        {1, 2, "42", 5, 0, "42"},
        {1, 2, "  ", 5, 0, ""},
        {1, 3, "-42", 6, 0, "-00042"},
        {3, 2, "3.14159", 0, 2, "3.14"},
        {3, 3, "3.14159", 7, 2, "0003.14"},
        {7, 2, "000.50", 0, 0, "0.50"},
        {7, 3, "000.50", 6, 0, "000.50"},
        {7, 3, "-1.50", 7, 0, "-001.50"},
        {7, 2, "-007.50", 0, 0, "-007.50"},
        {7, 3, "-007.50", 9, 0, "-00007.50"},
        {7, 2, "+.5", 0, 0, "+.5"},
        {7, 2, "00-1.50", 0, 0, ""},
        {7, 2, "12a", 0, 0, ""},
        {13, 2, "9223372036854775807", 0, 0, "9223372036854775807"},
        {13, 3, "-1234567890123456789", 21, 0, "-01234567890123456789"},
        {9, 8, "0930", 0, 0, "09:30:00"},
        {9, 7, "093015", 0, 0, "09:30"},
        {8, 4, "20240131", 0, 0, "31.01.24"},
        {8, 5, "20240131", 0, 0, "31.01.2024"},
        {8, 14, "20240131", 0, 0, "01/31/2024"},
        {8, 30, "20240131", 0, 0, "24.01.31"},
        {8, 31, "20240131", 0, 0, "2024.01.31"},
        {8, 5, "-20240131", 0, 0, "-31.-1.-2024"},
        {8, 30, "-20240131", 0, 0, "-24.-1.-31"},
        {10, 6, "20240131235959123456", 0, 0, "2024-01-31-23:59:59.123456"},
        {10, 17, "20240131235959123456", 0, 0, "31.01.2024,23:59:59.123456"},
        {10, 6, "20240131235959", 0, 0, "2024-01-31-23:59:59"},
        {10, 6, "202401312359591", 0, 0, "2024-01-31-23:59:59.100000"},
        {10, 6, "2024013123595", 0, 0, ""},
        {10, 4, "20240131235959", 0, 0, ""},
        {4, 1, "M\xFCller  ", 0, 0, "Müller"},
        {5, 5, "20240131", 0, 0, "31.01.2024"},
        {12, 1, "x", 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.type, c.format, c.cell, c.plen, c.prec), QString::fromUtf8(c.shown))
            << c.type << "/" << c.format << " " << c.cell;
}

// Formats 101 to 105 follow the locale's order and separators.
TEST(CellValues, LocaleFormatsTakeTheLocalesOrderAndSeparators)
{
    const LocaleDateSettings saved = Settings().locale;
    struct Case {
        LocaleDateSettings locale;
        int type, format;
        const char* cell;
        const char* shown;
    };
    const Case cases[] = {
        {{1, ".", ":"}, 8, 101, "20240305", "05.03.24"},
        {{0, "/", ":"}, 8, 102, "20240305", "03/05/2024"},
        {{2, "-", ":"}, 8, 102, "20240305", "2024-03-05"},
        {{1, ".", ":"}, 8, 102, "-20240305", "-5.-3.-2024"},
        {{1, ".", ":"}, 10, 102, "20240305010203", "05.03.2024"},
        {{0, "/", "."}, 10, 103, "20240305010203", "03/05/2024,01.02"},
        {{2, "-", ":"}, 10, 104, "20240305010203", "2024-03-05,01:02:03"},
        {{1, ".", ":"}, 10, 105, "20240305010203123", "05.03.2024,01:02:03.123"},
        // A virtual date column's text: minutes only, right-aligned; a format with seconds wants them.
        {{1, ".", ":"}, 4, 103, "202403050102", "05.03.2024,01:02"},
        {{1, ".", ":"}, 4, 103, "  202403050102", "05.03.2024,01:02"},
        {{1, ".", ":"}, 4, 104, "202403050102", ""},
        {{1, ".", ":"}, 4, 106, "202403", "03.2024"},
        {{2, "-", ":"}, 4, 106, "202403", "2024-03"},
    };
    for (const Case& c : cases) {
        Settings().locale = c.locale;
        EXPECT_EQ(Shown(c.type, c.format, c.cell), QString::fromLatin1(c.shown)) << c.format << " " << c.cell;
    }
    Settings().locale = saved;
}

TEST(CellValues, CellsAreSlicesThatNeverReachPastTheRow)
{
    EXPECT_EQ(CellBytes("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(CellBytes("ABCDEF", 4, 3), "DEF");
    EXPECT_EQ(CellBytes("ABCDEF", 5, 3), "");
    EXPECT_EQ(CellBytes("ABCDEF", 0, 3), "");
    EXPECT_EQ(CellBytes("ABCDEF", 2, 0), "");
    EXPECT_EQ(CellBytes("ABCDEF", 2147483647, 2147483647), "");
    EXPECT_EQ(CellBytes("ABCDEF", -5, 8), "");
    EXPECT_EQ(CellBytesClipped("ABCDEF", 5, 3), "EF");
    // A multi-byte text counts bytes, so column 2 does not shift behind an umlaut.
    ColumnDescriptor second {"B", 7, 3, 0, 4, 3, 1, 1};
    EXPECT_EQ(ColumnFormat::For(second, 2).Text("M\xFCller"
                                                "abc"),
        QStringLiteral("abc"));
}

TEST(CellValues, ValuesCompareWithinTheirKind)
{
    auto field = [](int type, int format, const std::string& cell) {
        ColumnDescriptor column {"C", 1, int(cell.size()), 2, type, 0, format, format};
        return TypedCells::MakeField(ColumnFormat::For(column, 1), cell);
    };
    EXPECT_LT(field(7, 2, "-5.00")->Compare(*field(7, 2, "3.00")), 0);
    EXPECT_LT(field(7, 2, "9.5")->Compare(*field(7, 2, "10.5")), 0);
    EXPECT_LT(field(7, 2, "-12.00")->Compare(*field(7, 2, "-5.00")), 0);
    EXPECT_EQ(field(7, 2, "1.50")->Compare(*field(7, 2, "001.5")), 0);
    EXPECT_LT(field(10, 6, "20240131235959")->Compare(*field(10, 6, "20240131235959123")), 0);
    EXPECT_LT(field(4, 1, "apple")->Compare(*field(4, 1, "Banana")), 0);
    EXPECT_EQ(field(1, 2, "1")->Compare(*field(4, 1, "1")), 0);
    EXPECT_EQ(field(13, 2, "x")->m_bHasValue, 0);
    auto copy = field(8, 5, "20240131")->Clone();
    EXPECT_EQ(copy->Format(), QStringLiteral("31.01.2024"));
    EXPECT_EQ(copy->GetType(), 4);
}

TEST(CellValues, DecimalSumsAreExact)
{
    DecimalValue sum;
    for (const char* value : {"12.75", "1.50", "0.75"})
        sum += DecimalValue::Parse(value);
    EXPECT_EQ(sum.Text(2), "15.00");
    EXPECT_EQ(sum.DividedBy(3).Text(2), "5.00");
    DecimalValue big = DecimalValue::Parse("9223372036854775807");
    big += DecimalValue::Parse("9223372036854775807.5");
    EXPECT_EQ(big.Text(1), "18446744073709551614.5");
    EXPECT_EQ(DecimalValue::Parse("-0.005").Text(2), "-0.01");
}

}  // namespace
