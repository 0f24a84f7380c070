// Typed fields cut from fixed-width rows.
#include "conversation/record_data.h"
#include "conversation/settings.h"

#include <gtest/gtest.h>

namespace {

struct Cell {
    int type;
    int format;
    const char* cell;
    const char* text;
    const char* exportText;
};

// Records join date and time with a blank (the grid uses a comma).
TEST(RecordData, EveryKindGivesItsTexts)
{
    const Cell cases[] = {
        {2, 2, "  -0042", "-42", "-00042"},
        {1, 3, "7", "0007", "000007"},
        {13, 2, "9000000000", "9000000000", "9000000000"},
        {3, 2, "3.14159", "3.14", "'3.14'"},
        {7, 2, "-12.50", "-12.50", "'-12.50'"},
        {8, 5, "20261224", "24.12.2026", "'20261224'"},
        {8, 5, "-", "", "''"},
        {9, 8, "930", "09:30:00", "'930'"},
        {9, 7, "2315", "23:15", "'2315'"},
        {10, 10, "20261224183005", "24.12.2026 18:30:05", "'20261224183005'"},
        {10, 17, "20261224183005123", "24.12.2026 18:30:05.123", "'20261224183005123'"},
        {4, 1, "it's", "it's", "'it''s'"},
        {4, 31, "20261224", "2026.12.24", "'20261224'"},
        {4, 4, "261224", "24.12.26", "'261224'"},
        {5, 11, "202612241830", "24.12.2026 18:30", "'202612241830'"},
        {4, 9, "123456", "", "'123456'"},
        {2, 2, "", "", "000000"},
    };
    for (const Cell& c : cases) {
        CTcpHPTPnl table;
        table.AddColumn("C", 1, 20, 2, c.type, 4, c.format);
        CRecordData record;
        QByteArray row = QByteArray(c.cell).leftJustified(20, ' ');
        ASSERT_TRUE(CRecordData::Create(record, row, table, {{1, "C"}}, true)) << c.cell;
        CRecordData::CField* field = record.GetField("C");
        ASSERT_NE(field, nullptr);
        field->m_nLen = 6;
        EXPECT_EQ(field->GetText().toStdString(), c.text) << c.type << "/" << c.format << " " << c.cell;
        EXPECT_EQ(field->GetExportText().toStdString(), c.exportText) << c.type << "/" << c.format << " " << c.cell;
    }
}

TEST(RecordData, ShortRowsUnknownTypesNamesAndOrder)
{
    CTcpHPTPnl table;
    table.AddColumn("JOB NAME", 1, 4, 0, 4, 4, 1);
    table.AddColumn("SECONDS", 5, 4, 0, 2, 4, 2);
    table.AddColumn("START", 9, 6, 0, 9, 6, 8);
    CRecordData record;
    ASSERT_TRUE(CRecordData::Create(record, "JOBA  90", table, {{1, "JOB NAME"}}, true));
    EXPECT_EQ(record.GetField("NEW_FIELD (2)")->GetText(), "90");
    EXPECT_EQ(record.GetFieldByIndex(3)->GetText(), "");  // the row ends before the cell
    EXPECT_EQ(record.GetField("job_name", 1), record.GetField("JOB NAME"));
    EXPECT_EQ(record.GetField("job_name", 0), nullptr);
    double days = 0;
    ASSERT_TRUE(record.GetFieldByIndex(2)->GetTime(days));
    EXPECT_DOUBLE_EQ(days, 90 / 86400.0);
    EXPECT_EQ(record.GetHtmlRow(), "<TR>\r\n<TD>JOBA</TD>\r\n<TD>90</TD>\r\n<TD></TD>\r\n</TR>\r\n");

    CRecordData later;
    ASSERT_TRUE(CRecordData::Create(later, "JOBA 120", table, {{1, "JOB NAME"}}, true));
    EXPECT_TRUE(record.IsLess(later));
    EXPECT_FALSE(later.IsLess(record));
    CRecordData copy(later);
    EXPECT_EQ(copy.GetFieldByIndex(2)->Compare(*later.GetFieldByIndex(2)), 0);

    for (int type : {12, 14, 0}) {
        CTcpHPTPnl bad;
        bad.AddColumn("X", 1, 4, 0, type, 4, 1);
        EXPECT_FALSE(CRecordData::Create(record, "abcd", bad, {}, true)) << type;
    }
}

// A chart reads row after row into one record: each row's values, never the last row's, and a table of other
// columns makes the fields anew.
TEST(RecordData, ARecordReadAgainHoldsOnlyTheNewRow)
{
    CTcpHPTPnl table;
    table.AddColumn("STAMP", 1, 14, 0, 10, 14, 10);
    table.AddColumn("SECONDS", 15, 4, 0, 2, 4, 2);
    const std::map<int, QString> names {{1, "STAMP"}, {2, "SECONDS"}};
    CRecordData record;
    const struct {
        const char* row;
        const char* stamp;
        const char* seconds;
    } rows[] = {{"20261224183005  90", "24.12.2026 18:30:05", "90"}, {"2026122418300x   x", "", ""},
        {"20270101000000 120", "01.01.2027 00:00:00", "120"}, {"", "", ""}};
    for (const auto& r : rows) {
        ASSERT_TRUE(CRecordData::Create(record, r.row, table, names, true)) << r.row;
        EXPECT_EQ(record.GetField("STAMP")->GetText(), r.stamp) << r.row;
        EXPECT_EQ(record.GetField("SECONDS")->GetText(), r.seconds) << r.row;
        EXPECT_EQ(record.FieldCount(), 2);
    }
    CTcpHPTPnl other;
    other.AddColumn("STAMP", 1, 8, 0, 8, 8, 5);
    ASSERT_TRUE(CRecordData::Create(record, "20261224", other, {{1, "STAMP"}}, true));
    EXPECT_EQ(record.FieldCount(), 1);
    EXPECT_EQ(record.GetField("STAMP")->GetText(), "24.12.2026");
    EXPECT_EQ(record.GetField("SECONDS"), nullptr);
}

// A record reads its cells from the row's bytes; every cell must give what its text would give, the cells
// the bytes road does not take included.
TEST(RecordData, CellBytesReadAsTheirText)
{
    const struct {
        int type;
        int format;
        const char* cell;
    } cases[] = {
        {2, 2, "   17"},
        {2, 2, "-0042"},
        {2, 2, "+5"},
        {2, 2, "++5"},
        {2, 2, "-"},
        {2, 2, " - 5"},
        {2, 2, "\t7"},
        {2, 2, "3000000000"},
        {2, 2, "-2147483648"},
        {2, 2, "12a"},
        {13, 2, "9223372036854775807"},
        {13, 2, "-999999999999999999"},
        {13, 2, "00000000000000000012"},
        {10, 10, " 20261224183005"},
        {10, 10, "2026122418300x"},
        {10, 10, "-"},
        {10, 10, "20261324183005"},
        {8, 5, "2026122"},
        {9, 8, "930"},
        {4, 1, "caf\xe9 \x80"},
        {4, 1, "  lead"},
    };
    for (const auto& c : cases) {
        CTcpHPTPnl table;
        table.AddColumn("C", 1, 24, 0, c.type, 24, c.format);
        const ColumnDescriptor& column = table.m_mapColumns.at(1);
        const QByteArray bytes(c.cell);
        auto fromText = CRecordData::MakeField(column);
        auto fromBytes = CRecordData::MakeField(column);
        ASSERT_TRUE(fromText && fromBytes) << c.cell;
        fromBytes->Create(QStringLiteral("9"));  // a value the cell must replace
        EXPECT_EQ(fromBytes->CreateFromCell(bytes), fromText->Create(DecodeAnsi(bytes))) << c.cell;
        EXPECT_EQ(fromBytes->HasValue(), fromText->HasValue()) << c.cell;
        EXPECT_EQ(fromBytes->GetText(), fromText->GetText()) << c.cell;
        EXPECT_EQ(fromBytes->GetExportText(), fromText->GetExportText()) << c.cell;
        EXPECT_EQ(fromBytes->Compare(*fromText), 0) << c.cell;
        int64_t whole = 0, same = 0;
        EXPECT_EQ(fromBytes->GetWhole(whole), fromText->GetWhole(same)) << c.cell;
        EXPECT_EQ(whole, same) << c.cell;
    }
    // Conditions read a whole number as its export text gives it; other kinds have none.
    CTcpHPTPnl table;
    table.AddColumn("N", 1, 6, 0, 2, 6, 2);
    table.AddColumn("S", 7, 4, 0, 4, 4, 1);
    CRecordData record;
    ASSERT_TRUE(CRecordData::Create(record, "   -42abcd", table, {{1, "N"}, {2, "S"}}, true));
    int64_t whole = 0;
    EXPECT_TRUE(record.GetField("N")->GetWhole(whole));
    EXPECT_EQ(whole, -42);
    EXPECT_FALSE(record.GetField("S")->GetWhole(whole));
    EXPECT_EQ(record.NumberOf("S"), 2);
    EXPECT_EQ(record.NumberOf("T"), -1);
}

TEST(RecordData, LocaleDatesReplaceReceivedFormatsAndKeepTheReceivedOne)
{
    ConversationConfig().localeDates = true;
    CTcpHPTPnl table;
    table.AddColumn("D", 1, 8, 0, 8, 10, 5);
    table.AddColumn("T", 9, 14, 0, 10, 19, 12);
    ConversationConfig().localeDates = false;
    EXPECT_EQ(table.m_mapColumns.at(1).FORMAT, 102);
    EXPECT_EQ(table.m_mapColumns.at(1).FORMAT_RECEIVED, 5);
    EXPECT_EQ(table.m_mapColumns.at(2).FORMAT, 104);
}

TEST(RecordData, TableFromTheDatFileLists)
{
    CTcpHPTPnl table;
    EXPECT_TRUE(table.FromList({"Head", "GRAPHOPC", "100", "7", "2", "1", "0"},
        {"8", "JOB", "1", "8", "0", "4", "0", "1", "6", "SEC", "9", "6", "0", "2", "0", "2"}));
    EXPECT_EQ(table.m_mapColumns.at(2).START, 9);
    EXPECT_FALSE(
        table.FromList({"Head", "GRAPHOPC", "100", "7", "3", "1", "0"}, {"8", "JOB", "1", "8", "0", "4", "0", "1"}));
    EXPECT_FALSE(
        table.FromList({"Head", "GRAPHOPC", "x", "7", "1", "1", "0"}, {"8", "JOB", "1", "8", "0", "4", "0", "1"}));
}

}  // namespace
