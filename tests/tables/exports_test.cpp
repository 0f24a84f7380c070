// Every export read back by a parser that is not ours (Python's csv, html.parser, xml.etree, json and
// openpyxl) equals the table, with quotes, separators, markup, umlauts and 19-digit numbers in it.
#include "fixtures.h"

#include "tables/cell_text.h"
#include "tables/table_export.h"

#include "declared_readers.h"

#include "support/active_code_page.h"
#include "support/declared_text.h"
#include "support/temp_dir.h"

#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

QJsonArray ReadBack(const char* format, const std::string& path)
{
    QProcess python;
    // Debian's interpreter, which has the packages of packages.txt.
    python.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(QORIN_READ_EXPORTS), QString::fromLatin1(format), QString::fromStdString(path)});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object().value("rows").toArray();
}

std::vector<std::vector<QString>> Texts(const QJsonArray& rows)
{
    std::vector<std::vector<QString>> texts;
    for (const QJsonValue& row : rows) {
        texts.emplace_back();
        for (const QJsonValue& cell : row.toArray())
            texts.back().push_back(cell.toString());
    }
    return texts;
}

class Exports : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = MakeTable({{"NAME", 1, 12, 0, 4, 12, 1}, {"BIG", 13, 20, 0, 13, 20, 2}, {"DEC", 33, 8, 2, 7, 8, 2},
                              {"DATE", 41, 8, 0, 8, 10, 5}, {"NAME", 49, 3, 0, 4, 3, 1}},
            "Jobs & <Runs>", "JOBS");
        auto row = [](std::string name, std::string big, std::string dec, std::string date, std::string tail) {
            name.resize(12, ' ');
            big.insert(0, 20 - big.size(), ' ');
            dec.insert(0, 8 - dec.size(), ' ');
            return name + big + dec + date + tail;
        };
        rows = MakeRows({
            row("A\"B;C,D", "9223372036854775807", "-5.00", "20240131", "x"),
            row("<b>&amp;</b>", "-1234567890123456789", "12.75", "19991231", " y"),
            row("M\xFCller ]]>", "1", "00.50", "20000229", ""),
            row("\xC4\xD6\xDC\xDF", "00000000000000000042", "", "00000000", ""),
        });
        ASSERT_TRUE(CQorinDocTab::GetAsVector(table.get(), rows.Span(), expected));
        request.table = table.get();
        request.rows = rows.Span();
        request.columns = {1, 2, 3, 4, 5};
    }
    std::string Export(ExportFormat format, const char* name)
    {
        const std::string path = dir.file(name);
        const ExportOutcome outcome = ExportTable(format, QString::fromStdString(path), request);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        return path;
    }
    std::vector<std::vector<QString>> Expected() const
    {
        std::vector<std::vector<QString>> texts;
        for (const auto& row : expected) {
            texts.emplace_back();
            for (const TableCell& cell : row)
                texts.back().push_back(cell.text);
        }
        return texts;
    }
    TempDir dir;
    std::unique_ptr<CTcpHPTPnl> table;
    SharedRows rows;
    TableRows expected;
    ExportRequest request;
};

TEST_F(Exports, TheTableHoldsWhatTheParsersMustFind)
{
    EXPECT_EQ(expected[1][0].text, QStringLiteral("A\"B;C,D"));
    EXPECT_EQ(expected[1][1].text, QStringLiteral("9223372036854775807"));
    EXPECT_EQ(expected[1][2].text, QStringLiteral("-5.00"));
    EXPECT_EQ(expected[2][1].text, QStringLiteral("-1234567890123456789"));
    EXPECT_EQ(expected[3][0].text, QStringLiteral("Müller ]]>"));
    EXPECT_EQ(expected[4][0].text, QStringLiteral("ÄÖÜß"));
    EXPECT_EQ(expected[3][2].text, QStringLiteral("0.50"));
    EXPECT_EQ(expected[3][3].text, QStringLiteral("29.02.2000"));
    EXPECT_EQ(expected[4][1].text, QStringLiteral("42"));
}

TEST_F(Exports, CsvAndHtmlReadBackAsTheTable)
{
    EXPECT_EQ(Texts(ReadBack("csv", Export(ExportFormat::Csv, "t.csv"))), Expected());
    EXPECT_EQ(Texts(ReadBack("html", Export(ExportFormat::Html, "t.html"))), Expected());
}

TEST_F(Exports, JsonReadsBackAsUtf8WithRepeatedHeadersKept)
{
    auto texts = Texts(ReadBack("json", Export(ExportFormat::Json, "t.json")));
    auto wanted = Expected();
    wanted[0][4] = QStringLiteral("NAME_2");
    EXPECT_EQ(texts, wanted);
}

TEST_F(Exports, XmlReadsBackTheRowsWhole)
{
    request.title = QStringLiteral("A&B \"q\"");
    const QJsonArray rowsRead = ReadBack("xml", Export(ExportFormat::Xml, "t.xml"));
    ASSERT_EQ(rowsRead.size(), 2 + qsizetype(rows.size()));
    EXPECT_EQ(rowsRead[0].toArray()[0].toString(), QStringLiteral("JOBS"));
    EXPECT_EQ(rowsRead[0].toArray()[1].toString(), QStringLiteral("A&B \"q\""));
    EXPECT_EQ(rowsRead[1].toArray()[0].toString(), QStringLiteral("NAME:0:12:ALPHA"));
    EXPECT_EQ(rowsRead[1].toArray()[2].toString(), QStringLiteral("DEC:32:8:NUM"));
    for (size_t at = 0; at < rows.size(); ++at)
        EXPECT_EQ(rowsRead[qsizetype(at) + 2].toArray()[0].toString(),
            QString::fromLatin1(rows.Row(at).data(), qsizetype(rows.Row(at).size())));
}

TEST_F(Exports, XlsxHasTitleHeadersNumbersAndTexts)
{
    const QJsonArray sheet = ReadBack("xlsx", Export(ExportFormat::Xlsx, "t.xlsx"));
    ASSERT_EQ(sheet.size(), qsizetype(expected.size()) + 1);
    EXPECT_EQ(sheet[0].toArray()[0].toString(), QStringLiteral("Jobs & <Runs>"));
    const auto wanted = Expected();
    for (size_t r = 0; r < wanted.size(); ++r)
        for (size_t c = 0; c < wanted[r].size(); ++c) {
            const QJsonValue cell = sheet[qsizetype(r) + 1].toArray()[qsizetype(c)];
            if (cell.isDouble())
                EXPECT_DOUBLE_EQ(cell.toDouble(), wanted[r][c].toDouble()) << r << "," << c;
            else
                EXPECT_EQ(cell.toString(), wanted[r][c]) << r << "," << c;
        }
    // Plain non-negative numbers of a right-aligned column are numbers; 19 digits and negatives stay texts.
    EXPECT_TRUE(sheet[3].toArray()[2].isDouble());
    EXPECT_TRUE(sheet[2].toArray()[1].isString());
    EXPECT_TRUE(sheet[2].toArray()[2].isString());
}

TEST_F(Exports, OneColumnWorkbookWritesItsTitleUnmerged)
{
    request.columns = {3};
    const QJsonArray sheet = ReadBack("xlsx", Export(ExportFormat::Xlsx, "one.xlsx"));
    ASSERT_GE(sheet.size(), 3);
    EXPECT_EQ(sheet[0].toArray()[0].toString(), QStringLiteral("Jobs & <Runs>"));
    EXPECT_EQ(sheet[1].toArray()[0].toString(), QStringLiteral("DEC"));
}

// A host keeps Hebrew in visual order: every format holds a received text as the grid shows it, the header too.
TEST(HebrewExports, EveryFormatHoldsTheTextAsTheGridShowsIt)
{
    const qorin::test::ActiveCodePage hebrew(1255);
    const QByteArray received = CStdioFileEx::ToNarrow(QStringLiteral(u"שלום"), 1255);
    const QByteArray receivedHeader = CStdioFileEx::ToNarrow(QStringLiteral(u"שם"), 1255);
    const QString shown = QStringLiteral(u"םולש");
    const QString shownHeader = QStringLiteral(u"םש");
    ASSERT_EQ(DecodeCellText(std::string_view(received.constData(), size_t(received.size()))), shown);

    auto table = MakeTable({{"NAME", 1, 8, 0, 4, 8, 1}, {"RC", 9, 4, 0, 1, 4, 2}});
    table->m_mapColumns[1].HEADER = DecodeAnsi(receivedHeader);
    const SharedRows rows = MakeRows({received.leftJustified(8, ' ').toStdString() + "  12"});
    ExportRequest request;
    request.table = table.get();
    request.rows = rows.Span();
    request.columns = {1, 2};
    TempDir dir;
    const std::pair<ExportFormat, const char*> formats[] = {{ExportFormat::Csv, "h.csv"}, {ExportFormat::Txt, "h.txt"},
        {ExportFormat::Xml, "h.xml"}, {ExportFormat::Html, "h.html"}, {ExportFormat::Json, "h.json"},
        {ExportFormat::Xlsx, "h.xlsx"}};
    for (const auto& [format, name] : formats) {
        SCOPED_TRACE(name);
        const ExportOutcome outcome = ExportTable(format, QString::fromStdString(dir.file(name)), request);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        if (format == ExportFormat::Xlsx) {
            const QJsonArray sheet = ReadBack("xlsx", dir.file(name));
            ASSERT_EQ(sheet.size(), 3);
            EXPECT_EQ(sheet[1].toArray()[0].toString(), shownHeader);
            EXPECT_EQ(sheet[2].toArray()[0].toString(), shown);
            continue;
        }
        // The text files hold the table page's bytes, JSON UTF-8.
        const bool json = format == ExportFormat::Json;
        const auto bytes = [&](const QString& text) {
            return (json ? text.toUtf8() : CStdioFileEx::ToNarrow(text, 1255)).toStdString();
        };
        const std::string file = dir.read(name);
        if (format == ExportFormat::Xml || format == ExportFormat::Html) {
            // Python's expat and its HTML parser read the file by the encoding it declares.
            const bool xml = format == ExportFormat::Xml;
            const QJsonArray read = ReadBack(xml ? "xml" : "html", dir.file(name));
            ASSERT_EQ(read.size(), xml ? 3 : 2);  // XML: the table's attributes, its columns, the row
            EXPECT_TRUE(read[xml ? 1 : 0].toArray()[0].toString().startsWith(shownHeader)) << file;
            EXPECT_TRUE(read[read.size() - 1].toArray()[0].toString().startsWith(shown)) << file;
        }
        EXPECT_NE(file.find(bytes(shown)), std::string::npos);
        EXPECT_NE(file.find(bytes(shownHeader)), std::string::npos);
        EXPECT_EQ(file.find(bytes(QStringLiteral(u"שלום"))), std::string::npos);
        EXPECT_EQ(file.find(bytes(QStringLiteral(u"שם"))), std::string::npos);
    }
}

// The window's XML and HTML declare the encoding their bytes are in, under a name that xmllint, Python's codecs
// and browsers all read as those bytes, so that a reader gets back what the grid shows: the text of every table
// page (932's NEC and IBM rows, 949's Hangul beyond EUC-KR, 950's rows beyond Big5, the euro of both Chinese
// pages), and Windows-1252's where none is active (its characters at 80-9F, and a control that it leaves
// unassigned).
TEST(CodePageExports, XmlAndHtmlReadBackAsTheGridShowsThem)
{
    const std::pair<int, const char16_t*> pages[] = {{0, u"Müller–“€”\u0081"}, {1255, u"שלום"}, {932, u"日本語㈱髙ⅰ"},
        {1363, u"똠한국"}, {949, u"똠한국"}, {1381, u"中文€"}, {950, u"中文作業碁€‧"}, {28597, u"Καλημέρα"},
        {1254, u"Günaydınğış"}};
    TempDir dir;
    for (const auto& [codePage, text] : pages) {
        SCOPED_TRACE(codePage);
        const qorin::test::ActiveCodePage page(codePage);
        const QString shown = QString::fromUtf16(text);
        const QByteArray received = EncodeAnsi(ReceivedFormOf(shown));
        ASSERT_EQ(DecodeCellText(received.toStdString()), shown);
        auto table = MakeTable({{"NAME", 1, 20, 0, 4, 20, 1}, {"RC", 21, 4, 0, 1, 4, 2}});
        table->m_mapColumns[1].HEADER = DecodeAnsi(received);
        auto legend = LegendOf(*table);
        CQorinDocTab doc;
        doc.SetData(std::make_unique<CTcpHPLnCmd>(), nullptr, std::move(legend), std::move(table),
            MakeRows({received.leftJustified(20, ' ').toStdString() + "  12"}), {}, 0, 0);
        ASSERT_TRUE(ExportGridFile(doc, {1, 2}, QString::fromStdString(dir.file("p.xml")), -1, {}));
        ASSERT_TRUE(ExportGridFile(doc, {1, 2}, QString::fromStdString(dir.file("p.html")), -1, {}));
        const QString xml = DeclaredXmlText(dir.read("p.xml"));
        EXPECT_EQ(xml.count(shown), 3) << xml.toStdString();  // the column's id and label, the row
        const QString html = DeclaredHtmlText(dir.read("p.html"));
        EXPECT_TRUE(html.contains(QStringLiteral("<th>") + shown + QStringLiteral("</th>"))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<td>") + shown + QStringLiteral("</td>"))) << html.toStdString();
        for (const char* name : {"p.xml", "p.html"}) {
            SCOPED_TRACE(name);
            const DeclaredReadings read = ReadDeclared(dir.file(name), name == std::string("p.html"));
            EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
            EXPECT_GE(read.xmllint.count(shown), 2) << read.xmllint.toStdString();
            EXPECT_GE(read.python.count(shown), 2) << read.python.toStdString();
        }
    }
}

// A host character without a PC counterpart arrives as the page's pair substitute (FC FC), which no reader
// takes as a character: every format writes the page's substitute in its place, the XML too, at the field's
// place and length. A text of the program's own with a character that the page lacks loses that character only.
TEST(CodePageExports, WhatThePageCannotWriteIsItsSubstituteAlone)
{
    const qorin::test::ActiveCodePage japanese(932);
    const std::string received = "AB\xFC\xFC" + CStdioFileEx::ToNarrow(QStringLiteral(u"日本"), 932).toStdString();
    auto table = MakeTable({{"NAME", 1, 10, 0, 4, 10, 1}, {"RC", 11, 4, 0, 1, 4, 2}});
    const SharedRows rows = MakeRows({received + std::string(10 - received.size(), ' ') + "  12"});
    ExportRequest request;
    request.table = table.get();
    request.rows = rows.Span();
    request.columns = {1, 2};
    request.title = QStringLiteral(u"Jobs 日本 שלום");
    TempDir dir;
    const std::pair<ExportFormat, const char*> formats[] = {
        {ExportFormat::Csv, "s.csv"}, {ExportFormat::Html, "s.html"}, {ExportFormat::Xml, "s.xml"}};
    for (const auto& [format, name] : formats) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ExportTable(format, QString::fromStdString(dir.file(name)), request).ok);
        const std::string file = dir.read(name);
        const std::string cell = "AB#" + CStdioFileEx::ToNarrow(QStringLiteral(u"日本"), 932).toStdString();
        EXPECT_NE(file.find(format == ExportFormat::Xml ? cell + "     12" : cell), std::string::npos) << file;
        EXPECT_EQ(file.find("\xFC\xFC"), std::string::npos) << file;
        if (format == ExportFormat::Csv)
            continue;
        const DeclaredReadings read = ReadDeclared(dir.file(name), format == ExportFormat::Html);
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_TRUE(read.python.contains(QStringLiteral(u"AB#日本"))) << read.python.toStdString();
        if (format == ExportFormat::Xml) {
            EXPECT_TRUE(read.python.contains(QStringLiteral(u"Jobs 日本 ####"))) << read.python.toStdString();
        }
    }
}

}  // namespace
