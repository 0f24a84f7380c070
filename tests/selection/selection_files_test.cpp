// Selection and SQL files: the written form byte for byte, the reader's refusals, and round trips.
#include "selection/selection_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::TempDir;

CSearchElement Row(const char* oper, const char* value, const char* link = " ")
{
    CSearchElement element;
    element.m_strOperator = oper;
    element.m_strValue = value;
    element.m_strLink = link;
    return element;
}

struct Read {
    bool ok = false;
    CSearchSelection selection;
    QStringList messages;
};

Read ReadSelection(const TempDir& dir, const std::string& text)
{
    dir.write("in.sel", text);
    Read read;
    read.ok = CSearchFiles::LoadSelection(QString::fromStdString(dir.file("in.sel")), read.selection, read.messages);
    return read;
}

TEST(SelectionFile, WritesTheOrderListExampleAndReadsItBack)
{
    CTcpHPDpnl panel;
    panel.m_mapColumns[1].HEADER = "Status";
    panel.m_mapColumns[2].HEADER = "Customer";
    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", "OPEN")};
    request.m_mapRows[2] = {Row("EQ", "1000", "O"), Row("GE", "2000")};
    request.m_nPredLevel = 2;
    QStringList lines;
    ASSERT_TRUE(CSearchFiles::SelectionFileLines(request, "Order list", panel, true, lines));
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("out.sel"));
    ASSERT_TRUE(CSearchFiles::WriteLines(path, lines));
    EXPECT_EQ(dir.read("out.sel"),
        "ORDERLIST\r\nORDERLIST_STATUS=EQOPEN\r\nORDERLIST_CUSTOMER=99\r\nORDERLIST_CUSTOMER_00=EQ1000\r\n"
        "ORDERLIST_CUSTOMER_01=OR\r\nORDERLIST_CUSTOMER_02=GE2000\r\nORDERLIST_CUSTOMER_03=OR\r\n"
        "PRED_LEVEL=2\r\nSUCC_LEVEL=0\r\n");

    CSearchSelection selection;
    QStringList messages;
    ASSERT_TRUE(CSearchFiles::LoadSelection(path, selection, messages)) << messages.join(";").toStdString();
    EXPECT_EQ(selection.m_strName, "ORDERLIST");
    EXPECT_EQ(selection.m_nPredLevel, 2);
    EXPECT_EQ(selection.m_nSuccLevel, 0);
    const auto& customer = selection.m_mapFields.at("CUSTOMER");
    ASSERT_EQ(customer.size(), 2u);
    EXPECT_EQ(customer.front().link, "O");
    EXPECT_EQ(customer.back().link, " ");
    EXPECT_EQ(customer.back().oper, "GE");
    EXPECT_EQ(customer.back().value, "2000");
}

TEST(SelectionFile, NamesFieldsByThePanelHeaderAndRefusesInSelection)
{
    CTcpHPDpnl panel;
    panel.m_mapColumns[1].HEADER = "Field 01";
    CSearchRequest request;
    CSearchElement labelled = Row("EN", "");
    labelled.m_column.HEADER = "Client";  // a netplan label on the page
    request.m_mapRows[1] = {labelled};
    QStringList lines;
    ASSERT_TRUE(CSearchFiles::SelectionFileLines(request, "Uni net", panel, false, lines));
    EXPECT_EQ(lines, QStringList({"UNINET", "UNINET_FIELD01=EN"}));
    request.m_mapRows[1] = {Row("IN", "JOBNAME")};
    EXPECT_FALSE(CSearchFiles::SelectionFileLines(request, "Uni net", panel, false, lines));
}

TEST(SelectionFile, ReaderRefusals)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"P\nPRED_LEVEL=1000\n", "invalid format of the file"},
        {"P\nPRED_LEVEL=-1\n", "invalid format of the file"},
        {"P\nPRED_LEVEL=\n", "invalid format of the file"},
        {"P\nP_F=XX1\n", "invalid operator found in the file: XX"},
        {"P\np_F=EQ1\n", "invalid format of the file"},
        {"P\nP_F=99\n", "invalid format of the file"},
        {"P\nP_F=99\nP_F_00=SA\nP_F_01=OR\n", "invalid operator found in the file"},
        {"P\nP_F=99\nP_F_00=EQ1\nP_F_01=XOR\n", "invalid logical operator found in the file"},
        {"P\nP_F=99\nP_F_00=EQ1\nP_F_02=OR\n", "invalid format of the file"},
        {"P\nP_F=99\nP_F_00=EQ1\nP_F_01=AND\nP_F_02=EQ2\n", "invalid format of the file"},
        {"P\nP_=EQ1\n", "invalid format of the file"},
        {"P\nP_F=\n", "invalid format of the file"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Read read = ReadSelection(dir, c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.messages, QStringList(c.message)) << c.text;
    }
    CSearchSelection selection;
    QStringList messages;
    EXPECT_FALSE(CSearchFiles::LoadSelection("/no/such/file.sel", selection, messages));
    EXPECT_EQ(messages, QStringList("failed to open file: /no/such/file.sel"));
}

TEST(SelectionFile, ReaderAcceptances)
{
    TempDir dir;
    Read read = ReadSelection(dir,
        "\n\nP\r\nPRED_LEVEL= 7\nSUCC_LEVEL=7x\nP_F=EN\nP_F=EQtwice\nP_G=SA\nP_H=99\nP_H_00=EQ1\nP_H_01=AND\n"
        "P_H_02=NE2\nP_H_03=OR\n\nP_I=GT" +
            std::string(9000, 'z') + "\n");
    ASSERT_TRUE(read.ok) << read.messages.join(";").toStdString();
    EXPECT_EQ(read.selection.m_nPredLevel, 7);
    EXPECT_EQ(read.selection.m_nSuccLevel, 7);
    ASSERT_EQ(read.selection.m_mapFields.at("F").size(), 1u);
    EXPECT_EQ(read.selection.m_mapFields.at("F").front().oper, "EN");  // the first line of a field wins
    EXPECT_EQ(read.selection.m_mapFields.at("F").front().value, "");
    EXPECT_EQ(read.selection.m_mapFields.at("G").front().oper, "SA");
    const auto& h = read.selection.m_mapFields.at("H");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h.front().link, "A");
    EXPECT_EQ(h.back().link, " ");
    EXPECT_EQ(read.selection.m_mapFields.at("I").front().value.size(), 9000);

    Read empty = ReadSelection(dir, "");
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.selection.m_strName.isEmpty());
}

TEST(SqlFile, ReaderCases)
{
    struct Case {
        const char* text;
        bool ok;
        const char* display;
        const char* sql;
        QStringList messages;
    } cases[] = {
        {"select\n*\nfrom jobs\n", true, "", "select * from jobs", {}},
        {"mydisplay\nWITH x AS (SELECT 1) SELECT * FROM x\n", true, "MYDISPLAY", "WITH x AS (SELECT 1) SELECT * FROM x",
            {}},
        {"-jobs\r\nSELECT A\rB FROM T\r\n", true, "JOBS", "SELECT A B FROM T", {}},
        {"SELECT\n", false, "", "SELECT", {"invalid format of the file - the SQL must start with SELECT or WITH"}},
        {"", false, "", "",
            {"invalid format of the file", "invalid format of the file - the SQL must start with SELECT or WITH"}},
        {"JOBS\nDELETE FROM T\n", false, "JOBS", "DELETE FROM T",
            {"invalid format of the file - the SQL must start with SELECT or WITH"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("in.sql", c.text);
        QString display = "x", sql = "x";
        QStringList messages;
        EXPECT_EQ(CSearchFiles::LoadSqlFile(QString::fromStdString(dir.file("in.sql")), display, sql, messages), c.ok)
            << c.text;
        EXPECT_EQ(display, c.display) << c.text;
        EXPECT_EQ(sql, c.sql) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
    }
}

TEST(SqlFile, RoundTripKeepsTheCarriageReturnAsABlank)
{
    CSearchRequest request;
    request.m_strSql = "SELECT JOBNAME\r\nFROM v_jobs ";
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("out.sql"));
    ASSERT_TRUE(CSearchFiles::WriteLines(path, CSearchFiles::SqlFileLines(request, "GRAPHOPC")));
    EXPECT_EQ(dir.read("out.sql"), "GRAPHOPC\r\nSELECT JOBNAME\r FROM v_jobs\r\n");
    QString display, sql;
    QStringList messages;
    ASSERT_TRUE(CSearchFiles::LoadSqlFile(path, display, sql, messages));
    EXPECT_EQ(display, "GRAPHOPC");
    EXPECT_EQ(sql, "SELECT JOBNAME  FROM v_jobs");
    request.m_nFreeSql = 1;
    EXPECT_EQ(CSearchFiles::SqlFileLines(request, "GRAPHOPC").size(), 1);
}

TEST(SqlFile, ReadsInTheCodePageItWasWrittenIn)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("he.sql"));
    const QString hebrew = QStringLiteral("SELECT * FROM T WHERE N = '") + QChar(0x05D0) + QChar(0x05D1) + "'";
    ASSERT_TRUE(CSearchFiles::WriteLines(path, {hebrew}, 1255));
    QString display, sql;
    QStringList messages;
    ASSERT_TRUE(CSearchFiles::LoadSqlFile(path, display, sql, messages, 1255));
    EXPECT_EQ(sql, hebrew);
}

TEST(SelectionFile, AFailedWriteLeavesTheOldFile)
{
    TempDir dir;
    dir.write("keep.sel", "OLD\r\n");
    // A folder that is a file: nothing can be created below it.
    EXPECT_FALSE(CSearchFiles::WriteLines(QString::fromStdString(dir.file("keep.sel/x.sel")), {"A"}));
    EXPECT_EQ(dir.read("keep.sel"), "OLD\r\n");
}

}  // namespace
