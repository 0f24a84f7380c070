#include "foundation/code_pages.h"
#include "foundation/format_types.h"
#include "foundation/settings.h"
#include "foundation/sql_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace CQoTools;

TEST(FormatTypes, NamesLengthsAndNumbers)
{
    const LocaleDateSettings saved = Settings().locale;
    Settings().locale = {1, ".", ":"};
    EXPECT_EQ(GetFormatName(1, false), "");
    EXPECT_EQ(GetFormatName(1, true), "Text");
    EXPECT_EQ(GetFormatName(3, true), "Integer");
    EXPECT_EQ(GetFormatName(106, true), "");
    EXPECT_EQ(GetFormatName(12, false), "MM/DD/YYYY,HH:MM:SS");
    EXPECT_EQ(GetFormatName(104, false), "DD.MM.YYYY,HH:MM:SS");
    EXPECT_EQ(GetFormatName(19, true), "");
    Settings().locale = {0, "/", "."};
    EXPECT_EQ(GetFormatName(101, false), "MM/DD/YY");
    EXPECT_EQ(GetFormatName(103, false), "MM/DD/YYYY,HH.MM");
    Settings().locale = {2, "-", ":"};
    EXPECT_EQ(GetFormatName(102, false), "YYYY-MM-DD");
    Settings().locale = saved;

    EXPECT_EQ(GetFormatLength(4, 0, true), 9);
    EXPECT_EQ(GetFormatLength(4, 0, false), 8);
    EXPECT_EQ(GetFormatLength(1, 37, false), 37);
    EXPECT_EQ(GetFormatLength(0, 37, false), 100);
    EXPECT_EQ(GetFormatLength(106, 37, false), 100);
    EXPECT_EQ(GetFormatLength(10, 3, true), 19);
    for (int type = 0; type < 110; ++type) {
        const bool numeric = (type >= 2 && type <= 14) || type == 17 || type == 18 || (type >= 30 && type <= 35) ||
            (type >= 101 && type <= 105);
        EXPECT_EQ(IsNumericFormat(type), numeric) << type;
    }
    EXPECT_EQ(FormatDateValue(10, 20250218, 70809, 0), "18.02.2025 07:08:09");
    EXPECT_EQ(FormatDateValue(6, 20250218, 70809, 3000001), "2025-02-18-07:08:09.001");
    EXPECT_EQ(FormatDateValue(9, 20250218, 70809, 0), "");
    EXPECT_EQ(FormatDateValue(1, 20250218, 70809, 0), "");
    EXPECT_EQ(AppendInParentheses("Name", ""), "Name");
    EXPECT_EQ(AppendInParentheses("Name", "x"), "Name(x)");
}

TEST(SqlLayout, LinesAndKeywords)
{
    EXPECT_EQ(
        FormatSql("SELECT A, B FROM T WHERE X = 1"), "SELECT \r\n    A, B\r\nFROM\r\n    T\r\nWHERE\r\n    X = 1");
    EXPECT_EQ(FormatSql("select  a\r\nfrom   t  "), "select a from t");
    EXPECT_EQ(FormatSql("SELECT 1,2,3,4,5,6,7,8,9 FROM T"),
        "SELECT \r\n    1, 2, 3, 4, 5, 6, 7, 8, \r\n    9\r\nFROM\r\n    T");
    EXPECT_EQ(FormatSql("SELECT DISTINCT A FROM T LEFT OUTER JOIN U ON 1=1 ORDER BY A"),
        "SELECT DISTINCT \r\n    A\r\nFROM\r\n    T\r\nLEFT OUTER JOIN\r\n    U ON 1=1\r\nORDER BY\r\n    A");
    EXPECT_EQ(FormatSql("SELECT A FROM T FOR FETCH ONLY"), "SELECT \r\n    A\r\nFROM\r\n    T\r\nFOR FETCH ONLY");
    // Text before SELECT would be lost: unchanged.
    EXPECT_EQ(FormatSql("WITH X AS (1) SELECT A FROM X"), "WITH X AS (1) SELECT A FROM X");
}

TEST(SqlLayout, LiteralsAndCommentsStayAsTheyAre)
{
    EXPECT_EQ(FormatSql("SELECT A FROM T WHERE N = 'A  FOR B'"),
        "SELECT \r\n    A\r\nFROM\r\n    T\r\nWHERE\r\n    N = 'A  FOR B'");
    EXPECT_EQ(FormatSql("SELECT 'X FROM Y', B FROM T"), "SELECT \r\n    'X FROM Y', B\r\nFROM\r\n    T");
    EXPECT_EQ(FormatSql("SELECT A FROM T WHERE N = 'it''s  x'"),
        "SELECT \r\n    A\r\nFROM\r\n    T\r\nWHERE\r\n    N = 'it''s  x'");
    const QString comment = "SELECT A -- the key\r\nFROM T";
    EXPECT_EQ(FormatSql(comment), comment);
    EXPECT_EQ(
        FormatSql("SELECT A FROM T WHERE N = '--'"), "SELECT \r\n    A\r\nFROM\r\n    T\r\nWHERE\r\n    N = '--'");
    EXPECT_EQ(FormatSql("SELECT A FROM T WHERE N = 'open  end"),
        "SELECT \r\n    A\r\nFROM\r\n    T\r\nWHERE\r\n    N = 'open  end");
}

TEST(CodePages, CustomPagesAndUnknownNames)
{
    Settings().customCodePages["MINE"] = {"GERMAN", {{0x41, 0x42}}};
    EXPECT_EQ(GetCodePageTableIdx("NO SUCH TABLE"), -1);
    ASSERT_TRUE(GetCustomMapping("MINE").has_value());
    EXPECT_EQ(GetCustomMapping("MINE")->at(0), std::make_pair(0x41, 0x42));
    EXPECT_FALSE(GetCustomMapping("mine").has_value());
    Settings().customCodePages.clear();
}

TEST(CodePages, TablesComeFromTheCommunicationLibrary)
{
    const QStringList names = CodePageTableNames();
    ASSERT_GT(names.size(), 20);
    const int germany = GetCodePageTableIdx(QStringLiteral("Germany, Austria (IBM-273)"));
    EXPECT_EQ(names.value(germany), QStringLiteral("Germany, Austria (IBM-273)"));
    EXPECT_GE(GetCodePageTableIdx(QStringLiteral("Japan (930<->932)")), 0);
    Settings().customCodePages["MINE"] = {QStringLiteral("Germany, Austria (IBM-273)"), {}};
    EXPECT_EQ(GetCodePageTableIdx(QStringLiteral("MINE")), germany);
    Settings().customCodePages.clear();
}

}  // namespace
