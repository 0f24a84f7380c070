#include "foundation/sql_compare.h"

#include <gtest/gtest.h>

namespace {

using namespace CQoTools;

TEST(SqlCompare, ColumnsAndTables)
{
    EXPECT_EQ(GetSqlColumns("SELECT DISTINCT A, B FROM T"), QStringList({"A", "B"}));
    EXPECT_EQ(GetSqlColumns("SELECT A,B FROM T"), QStringList({"A", "B"}));
    EXPECT_EQ(GetSqlColumns("select a, b from t"), QStringList({"a", "b"}));
    EXPECT_EQ(GetSqlColumns("SELECT \"A\", 'B'\r\nFROM T"), QStringList({"\"A\"", "'B'"}));
    EXPECT_EQ(GetSqlColumns("SELECT SUBSTR(A,1) FROM T"), QStringList({"SUBSTR(A", "1)"}));
    EXPECT_EQ(GetSqlColumns("SELECT A, (SELECT DISTINCT X FROM Y) FROM T").front(), "A");
    EXPECT_TRUE(GetSqlColumns("UPDATE T SET A = 1").isEmpty());
    EXPECT_EQ(GetSqlTables("SELECT A FROM T1 X, T2 Y WHERE X.K = Y.K"), QStringList({"T1 X", "T2 Y"}));
    EXPECT_EQ(GetSqlTables("SELECT A FROM T2 LEFT OUTER JOIN T1 ON T1.K = T2.K"), QStringList({"T2", "T1"}));
    EXPECT_EQ(GetSqlTables("SELECT A FROM T1 JOIN T2 ON T1.K = T2.K, T3 WHERE 1 = 1"), QStringList({"T1", "T2", "T3"}));
    EXPECT_EQ(GetSqlTables("select a from t where b = ' FROM x, y'"), QStringList({"T"}));
    EXPECT_EQ(CompressBlanks("A\t  B  C"), "A\tB C");
}

TEST(SqlCompare, WhatCountsAsADifference)
{
    const QString base = "SELECT A, B FROM T1, T2 WHERE A = 1";
    const std::pair<const char*, bool> cases[] = {
        {"SELECT A, B FROM T1, T2 WHERE A = 2 AND B > 3", false},
        {"SELECT A, B FROM t1, t2 WHERE A = 1", false},
        {"SELECT A, B FROM T2, T1 WHERE A = 1", true},
        {"SELECT \"A\", B FROM T1, T2", true},
        {"SELECT A, B FROM \"T1\", T2", true},
        {"select A, B from T1, T2", false},
        {"SELECT B, A FROM T1, T2", true},
        {"SELECT A, B FROM T1, T2, T3", true},
        {"SELECT A, B FROM T1, T2 WHERE A = 1 UNION SELECT P, Q FROM S", true},
        {"SELECT A, B FROM T1, T2 WHERE A = 1 union select A, B FROM T1, T2", true},
        {"SELECT A, B FROM T1, T2 WHERE A IN (SELECT X FROM S UNION SELECT Y FROM R)", false},
        {"SELECT A, B FROM T1, T2 WHERE C = 'DISTINCT X'", false},
        {"SELECT A, B FROM T1 JOIN T2 ON T1.K = T2.K, T3", true},
    };
    for (const auto& [other, differs] : cases)
        EXPECT_EQ(SqlStatementsDiffer(base, QString::fromLatin1(other)), differs) << other;
}

}  // namespace
