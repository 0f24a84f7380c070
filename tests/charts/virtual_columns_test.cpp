#include "chart_fixture.h"

#include "charts/virtual_columns.h"

#include <gtest/gtest.h>

using charts::test::Source;

TEST(VirtualColumns, AppendedColumnsReadTheirBase)
{
    Source source({{"NAME", 1, 10, 4, 1}, {"STAMP", 11, 14, 4, 1}}, {"ABCDEFGH  20240305103000", "AB"});
    std::list<VirtualColumnRecord> columns(4);
    const char* fncs[] = {"LEFT(3)", "MID(2,3)", "LEFT_APPEND(2,\"xy\")", "RIGHT(3)"};
    int k = 0;
    for (VirtualColumnRecord& c : columns) {
        c.name = QStringLiteral("V%1").arg(k);
        c.baseName = QStringLiteral("NAME");
        c.format = 102;
        ASSERT_TRUE(c.fnc.Parse(QLatin1String(fncs[k++])));
        c.Restore();
    }
    columns.back().baseName = QStringLiteral("STAMP");
    columns.back().fnc.Parse(QStringLiteral("LEFT(8)"));
    columns.back().Restore();
    std::set<int> added;
    int length = 0;
    ASSERT_TRUE(charts::AddVirtualColumns(source.table, &source.legend, source.lines, columns, &added, &length));
    EXPECT_EQ(length, 24);
    EXPECT_EQ(added, (std::set<int> {3, 4, 5, 6}));
    EXPECT_EQ(source.legend.Text(3), QStringLiteral("V0"));
    EXPECT_EQ(source.table.m_mapColumns.at(6).START, 25 + 3 + 3 + 4);
    EXPECT_EQ(std::string(source.lines.Row(0)), "ABCDEFGH  20240305103000ABCCDEABxy20240305");
    EXPECT_EQ(std::string(source.lines.Row(1)), std::string("AB") + std::string(23, ' ') + "AB   ABxy        ");
    EXPECT_EQ(columns.front().baseColumn, 1);

    std::list<VirtualColumnRecord> gone(1);
    gone.front().name = QStringLiteral("X");
    gone.front().baseName = QStringLiteral("MISSING");
    const auto before = source.table.m_mapColumns.size();
    EXPECT_FALSE(charts::AddVirtualColumns(source.table, nullptr, source.lines, gone));
    EXPECT_EQ(source.table.m_mapColumns.size(), before);
}

// Two columns under one header: the function reads the first of them.
TEST(VirtualColumns, ADoubledHeaderBindsTheFirstColumn)
{
    Source source({{"DATE", 1, 8, 4, 1}, {"DATE", 9, 8, 4, 1}}, {"2024030519991231"});
    std::list<VirtualColumnRecord> columns(1);
    columns.front().name = QStringLiteral("YEAR");
    columns.front().baseName = QStringLiteral("DATE");
    columns.front().format = 2;
    ASSERT_TRUE(columns.front().fnc.Parse(QStringLiteral("LEFT(4)")));
    columns.front().Restore();
    ASSERT_TRUE(charts::AddVirtualColumns(source.table, nullptr, source.lines, columns));
    EXPECT_EQ(columns.front().baseColumn, 1);
    EXPECT_EQ(std::string(source.lines.Row(0)), "20240305199912312024");
}

TEST(VirtualColumns, FunctionsCutTrimmedCellsAndPadInFront)
{
    struct Case {
        const char* fnc;
        const char* row;
        int start, len;  // of the base column
        const char* cell;
    };
    const Case cases[] = {
        {"MID(2,3)", "  ABCDEFG ", 1, 10, "CDE"}, {"MID(0,2)", "  ABCDEFG ", 1, 10, "AB"},
        {"MID(9,2)", "  ABCDEFG ", 1, 10, "  "}, {"LEFT(6)", "ABC", 1, 3, "   ABC"}, {"RIGHT(3)", "xxAB", 3, 2, " AB"},
        {"LEFT_APPEND(4,\"01\")", "202403XYZ", 1, 9, "202401"},
        {"LEFT(4)", "AB", 5, 4, "    "},  // the row ends before the base column
    };
    for (const Case& c : cases) {
        VirtualColumnRecord::_FNC fnc;
        ASSERT_TRUE(fnc.Parse(QLatin1String(c.fnc))) << c.fnc;
        ColumnDescriptor base;
        base.START = c.start;
        base.LEN = c.len;
        EXPECT_EQ(charts::ApplyFunction(fnc, c.row, base, fnc.GetLength()), QByteArray(c.cell)) << c.fnc;
    }
}

TEST(VirtualColumns, AppendedTextIsWrittenInTheRowsCodePage)
{
    Source source({{"A", 1, 3, 4, 1}}, {"abc"});
    std::list<VirtualColumnRecord> columns(1);
    columns.front().name = QStringLiteral("V");
    columns.front().baseName = QStringLiteral("A");
    columns.front().format = 2;
    ASSERT_TRUE(columns.front().fnc.Parse(QString::fromUtf8("LEFT_APPEND(3,\"\u20AC\")")));
    columns.front().Restore();
    ASSERT_TRUE(charts::AddVirtualColumns(source.table, nullptr, source.lines, columns));
    EXPECT_EQ(std::string(source.lines.Row(0)), "abcabc\x80");  // the euro sign of Windows-1252
}
