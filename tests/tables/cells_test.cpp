#include "tables/grid_cells.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

namespace {

struct CellCase {
    int type, format, len, prec, plen;
    std::string cell;
    const char* shown;
};

QString Show(const CellCase& c)
{
    ColumnDescriptor column {"C", 1, c.len, c.prec, c.type, c.plen, c.format, c.format};
    return ColumnCells(column).Text(c.cell);
}

TEST(GridCells, DisplayFormsOfEveryKind)
{
    Settings().locale = {1, ".", ":"};
    const CellCase cases[] = {
        {1, 2, 5, 0, 5, "42   ", "42"},
        {1, 3, 5, 0, 5, "42   ", "00042"},
        {1, 3, 5, 0, 5, "-42  ", "-0042"},
        {1, 2, 5, 0, 5, "     ", ""},
        {1, 2, 5, 0, 5, "12abc", "12"},
        {13, 2, 19, 0, 19, "9007199254740993   ", "9007199254740993"},
        {3, 2, 8, 2, 7, "3.14159 ", "3.14"},
        {3, 3, 8, 2, 7, "3.14159 ", "0003.14"},
        {7, 2, 6, 2, 6, "000.50", "0.50"},
        {7, 3, 6, 2, 6, "000.50", "000.50"},
        {7, 3, 7, 2, 7, "-1.50  ", "-001.50"},
        {7, 3, 7, 2, 7, "00-1.50", ""},
        {7, 2, 6, 2, 6, "12a.50", ""},
        {9, 8, 4, 0, 8, "0930", "09:30:00"},
        {9, 7, 6, 0, 5, "093015", "09:30"},
        {8, 4, 8, 0, 8, "20240131", "31.01.24"},
        {8, 5, 8, 0, 8, "20240131", "31.01.2024"},
        {8, 14, 8, 0, 8, "20240131", "01/31/2024"},
        {8, 30, 8, 0, 8, "20240131", "24.01.31"},
        {8, 31, 8, 0, 8, "20240131", "2024.01.31"},
        {8, 102, 8, 0, 8, "20240131", "31.01.2024"},
        {4, 5, 8, 0, 8, "20240131", "31.01.2024"},
        {10, 6, 20, 0, 26, "20240131235959123456", "2024-01-31-23:59:59.123456"},
        {10, 17, 20, 0, 26, "20240131235959123456", "31.01.2024,23:59:59.123456"},
        {10, 6, 14, 0, 19, "20240131235959", "2024-01-31-23:59:59"},
        {10, 6, 15, 0, 26, "202401312359591", "2024-01-31-23:59:59.100000"},
        {10, 6, 13, 0, 26, "2024013123595", ""},
        {10, 11, 14, 0, 16, "20240131235959", "31.01.2024,23:59"},
        {10, 105, 20, 0, 26, "20240131235959123456", "31.01.2024,23:59:59.123456"},
        {4, 1, 8, 0, 8, "M\xFCller  ", "Müller"},
        {10, 4, 14, 0, 14, "20240131235959", ""},
        {12, 1, 4, 0, 4, "abcd", ""},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(Show(c), QString::fromUtf8(c.shown)) << c.type << "/" << c.format << " '" << c.cell << "'";
}

TEST(GridCells, SlicesNeverLeaveTheRow)
{
    const std::string_view row = "ABCDEFGH";
    EXPECT_EQ(CellSlice(row, 3, 2), "CD");
    EXPECT_EQ(CellSlice(row, 7, 2), "GH");
    EXPECT_EQ(CellSlice(row, 8, 2), "");  // reaches only partly into the column
    EXPECT_EQ(CellSlice(row, 0, 2), "");
    EXPECT_EQ(CellSlice(row, 1, 0), "");
    EXPECT_EQ(CellSlice(row, 2, 2147483647), "");
    EXPECT_EQ(CellSlice(row, 2147483647, 2147483647), "");
    EXPECT_EQ(CellSlice(row, -5, 3), "");
    // A row past 32,000 bytes keeps its far cells.
    std::string wide(40000, ' ');
    wide.replace(35000, 3, "XYZ");
    EXPECT_EQ(CellSlice(wide, 35001, 3), "XYZ");
}

TEST(GridCells, UnsupportedColumnsSayWhy)
{
    EXPECT_EQ(ChooseCellFormat({"T", 1, 4, 0, 12, 4, 1, 1}).refusal, "Unsupported DB2 Type found: 12");
    EXPECT_EQ(ChooseCellFormat({"T", 1, 4, 0, 99, 4, 1, 1}).refusal, "Unknown DB2 Type found: 99");
    EXPECT_EQ(
        ChooseCellFormat({"T", 1, 4, 0, 10, 4, 4, 4}).refusal, "Unsupported data format found (type/format): 10/4");
    EXPECT_TRUE(IsRightAligned(2));
    EXPECT_TRUE(IsRightAligned(104));
    EXPECT_FALSE(IsRightAligned(1));
    EXPECT_FALSE(IsRightAligned(16));
}

TEST(GridCells, DecimalsCompareByValue)
{
    const char* ascending[] = {
        "-12.00", "-5.00", "-0.5", "0", "0.00", "3.00", "9.5", "10.5", "10.50", "123456789012345678901234567890.1"};
    for (size_t i = 0; i + 1 < std::size(ascending); ++i)
        EXPECT_LE(CompareDecimals(QString(ascending[i]), QString(ascending[i + 1])), 0) << ascending[i];
    EXPECT_EQ(CompareDecimals(u"10.5", u"10.50"), 0);
    EXPECT_EQ(CompareDecimals(u"", u"-0.00"), 0);
    EXPECT_LT(CompareDecimals(u"-5.00", u"3.00"), 0);
    EXPECT_GT(CompareDecimals(u"-1", u"-2"), 0);
}

}  // namespace
