// The writers' exact forms on the file F, their errors, and the grid's export around them: format by
// extension in any case, every failure reported once, the old file kept.
#include "fixtures.h"
#include "support/full_disk.h"

#include "tables/table_export.h"

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include "foundation/last_values.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

class Writers : public ::testing::Test {
protected:
    void SetUp() override { FillF(doc); }
    std::string Write(ExportFormat format, std::vector<int> columns = {1, 2}, char separator = ';')
    {
        ExportRequest request;
        request.table = doc.GetTPnl();
        request.rows = doc.GetLines().Span();
        request.columns = std::move(columns);
        request.separator = separator;
        const ExportOutcome outcome = ExportTable(format, QString::fromStdString(dir.file("out")), request);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        return dir.read("out");
    }
    TempDir dir;
    CQorinDocTab doc;
};

TEST_F(Writers, TxtPadsAndAlignsByTheWidestText)
{
    EXPECT_EQ(Write(ExportFormat::Txt), "NAME   | COUNT\r\n--------------\r\nABC    |     7\r\nA<B \"x |    12\r\n");
    // One column alone keeps the width of every row.
    EXPECT_EQ(Write(ExportFormat::Txt, {2}), "COUNT\r\n-----\r\n    7\r\n   12\r\n");
}

TEST_F(Writers, CsvQuotesEveryField)
{
    EXPECT_EQ(Write(ExportFormat::Csv), "\"NAME\";\"COUNT\"\r\n\"ABC\";\"7\"\r\n\"A<B \"\"x\";\"12\"\r\n");
    EXPECT_EQ(Write(ExportFormat::Csv, {2, 1}, ','), "\"COUNT\",\"NAME\"\r\n\"7\",\"ABC\"\r\n\"12\",\"A<B \"\"x\"\r\n");
}

TEST_F(Writers, HtmlEscapesCellsAndRightAlignsByPosition)
{
    const std::string html = Write(ExportFormat::Html, {1, 2});
    EXPECT_NE(html.find("<td>A&lt;B&nbsp;&quot;x</td>\r\n"), std::string::npos);
    EXPECT_NE(html.find("table tr td:nth-child(2) {text-align: right;}\r\n"), std::string::npos);
    EXPECT_EQ(html.find("nth-child(1)"), std::string::npos);
}

TEST_F(Writers, JsonOfNoRowsIsAnEmptyObject)
{
    doc.ReplaceRows(SharedRows());
    EXPECT_EQ(Write(ExportFormat::Json), "{\r\n}\r\n");
}

TEST_F(Writers, DistinctComparesOnlyTheExportedTexts)
{
    doc.ReplaceRows(MakeRows({"ABC       7", "ABC       8", "XYZ       7"}));
    ExportRequest request;
    request.table = doc.GetTPnl();
    request.rows = doc.GetLines().Span();
    request.columns = {1};
    request.distinct = true;
    ASSERT_TRUE(ExportTable(ExportFormat::Csv, QString::fromStdString(dir.file("d.csv")), request).ok);
    EXPECT_EQ(dir.read("d.csv"), "\"NAME\"\r\n\"ABC\"\r\n\"XYZ\"\r\n");
}

TEST_F(Writers, AnUnreadableTypeFailsAndWritesNothing)
{
    doc.m_pTcpHPTPnl->m_mapColumns[2].TYPE = 12;
    dir.write("out", "old");
    for (ExportFormat format :
        {ExportFormat::Txt, ExportFormat::Csv, ExportFormat::Html, ExportFormat::Json, ExportFormat::Xlsx}) {
        ExportRequest request;
        request.table = doc.GetTPnl();
        request.rows = doc.GetLines().Span();
        request.columns = {1, 2};
        const ExportOutcome outcome = ExportTable(format, QString::fromStdString(dir.file("out")), request);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, QStringLiteral("Failed to get the record data"));
        EXPECT_EQ(dir.read("out"), "old");
    }
}

TEST_F(Writers, AFullDiskFailsEveryFormatAndKeepsTheOldFile)
{
    for (ExportFormat format : {ExportFormat::Html, ExportFormat::Csv, ExportFormat::Txt, ExportFormat::Json,
             ExportFormat::Xml, ExportFormat::Xlsx}) {
        dir.write("out", "old");
        ExportRequest request;
        request.table = doc.GetTPnl();
        request.rows = doc.GetLines().Span();
        request.columns = {1, 2};
        ExportOutcome outcome;
        {
            FileSizeLimit full(16);
            outcome = ExportTable(format, QString::fromStdString(dir.file("out")), request);
        }
        EXPECT_FALSE(outcome.ok) << int(format);
        EXPECT_FALSE(outcome.error.isEmpty()) << int(format);
        // The workbook is made in the temporary folder first: its error says why that failed.
        if (format == ExportFormat::Xlsx) {
            EXPECT_TRUE(outcome.error.contains("File too large")) << outcome.error.toStdString();
        }
        EXPECT_EQ(dir.read("out").substr(0, 8), "old") << int(format);
    }
}

// A limit that the finished file just misses (the HTML and XML footers, the end of the zip), and for the
// workbook one above the zip that its sheet, written first into the temporary folder, does not fit.
TEST_F(Writers, ALimitAboveTheContainerFailsTheGridExportAndKeepsTheOldFile)
{
    SharedRows many;
    for (int i = 0; i < 3000; ++i) {
        std::string name = "J" + std::to_string(i);
        name.resize(6, ' ');
        many.Append(CTcpHPResultLine::FromString(name + "    7"));
    }
    doc.ReplaceRows(std::move(many));
    struct Case {
        const char* name;
        bool insideTheZip;
    };
    for (const Case& c : {Case {"x.html", false}, Case {"x.csv", false}, Case {"x.txt", false}, Case {"x.json", false},
             Case {"x.xml", false}, Case {"x.xlsx", false}, Case {"x.xlsx", true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.insideTheZip ? " inside the zip" : ""));
        const QString path = QString::fromStdString(dir.file(c.name));
        ASSERT_TRUE(ExportGridFile(doc, {1, 2}, path, -1, {}));
        const size_t whole = dir.read(c.name).size();
        dir.write(c.name, "old");
        {
            ScriptedPrompter prompter {MessageButton::Ok};
            FileSizeLimit full(c.insideTheZip ? (long long)(whole * 3 / 2) : (long long)(whole - 1));
            EXPECT_FALSE(ExportGridFile(doc, {1, 2}, path, -1, {}));
            ASSERT_EQ(prompter.boxes.size(), 1u);
            EXPECT_EQ(
                prompter.boxes[0].text, QStringLiteral("Failed to save the document. Please check the file name."));
        }
        EXPECT_EQ(dir.read(c.name), "old");
    }
    // The reason names the part that the library wrote short.
    ExportRequest request;
    request.table = doc.GetTPnl();
    request.rows = doc.GetLines().Span();
    request.columns = {1, 2};
    ASSERT_TRUE(ExportTable(ExportFormat::Xlsx, QString::fromStdString(dir.file("y.xlsx")), request).ok);
    const size_t zip = dir.read("y.xlsx").size();
    FileSizeLimit full((long long)(zip * 3 / 2));
    const ExportOutcome outcome = ExportTable(ExportFormat::Xlsx, QString::fromStdString(dir.file("y.xlsx")), request);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains("xl/worksheets/sheet1.xml")) << outcome.error.toStdString();
}

TEST_F(Writers, GridExportChoosesByExtensionInAnyCaseAndReportsOnce)
{
    const QString upper = QString::fromStdString(dir.file("x.CSV"));
    ASSERT_TRUE(ExportGridFile(doc, {2, 1}, upper, -1, {}));
    EXPECT_EQ(dir.read("x.CSV").substr(0, 16), "\"COUNT\";\"NAME\"\r\n");
    // Another extension takes the chosen filter's format: TXT.
    ASSERT_TRUE(ExportGridFile(doc, {1}, QString::fromStdString(dir.file("x.lst")), 2, {}));
    EXPECT_EQ(dir.read("x.lst").substr(0, 6), "NAME  ");
    // XML gets every column, whatever the grid shows, with the encoding of the code page.
    ASSERT_TRUE(ExportGridFile(doc, {2}, QString::fromStdString(dir.file("x.xml")), -1, {}));
    EXPECT_EQ(dir.read("x.xml").substr(0, 46), "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>");
    EXPECT_NE(dir.read("x.xml").find("<col id=\"NAME\""), std::string::npos);

    dir.write("keep.json", "old");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        FileSizeLimit full(8);
        EXPECT_FALSE(ExportGridFile(doc, {1, 2}, QString::fromStdString(dir.file("keep.json")), -1, {}));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("Failed to save the document. Please check the file name."));
    }
    EXPECT_EQ(dir.read("keep.json"), "old");
    ScriptedPrompter prompter {MessageButton::Ok};
    EXPECT_FALSE(ExportGridFile(doc, {1, 2}, QString::fromStdString(dir.file("none/x.csv")), -1, {}));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("The file can't be opened."));
}

TEST_F(Writers, GridExportAsksThroughThePrompter)
{
    // What the export remembers goes to settings of this run.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CQoTools::DeleteLastValues(QStringLiteral("export"));

    ScriptedPrompter prompter {QStringList {QString::fromStdString(dir.file("asked.txt"))}};
    EXPECT_TRUE(ExportGrid(doc, {1, 2}, {}));
    ASSERT_EQ(prompter.choices.size(), 1u);
    EXPECT_EQ(prompter.choices[0].path, QDir::home().filePath("Export"));
    EXPECT_EQ(prompter.choices[0].filters.size(), 6);
    EXPECT_EQ(prompter.choices[0].defaultSuffix, QStringLiteral("html"));
    EXPECT_EQ(dir.read("asked.txt").substr(0, 4), "NAME");

    // A name of another extension is written as the chosen filter says.
    prompter.chosenFilter = prompter.choices[0].filters[1];
    prompter.Add(QStringList {QString::fromStdString(dir.file("asked.lst"))});
    EXPECT_TRUE(ExportGrid(doc, {1, 2}, {}));
    EXPECT_EQ(dir.read("asked.lst").substr(0, 16), "\"NAME\";\"COUNT\"\r\n");
    // The next export starts where the last one was saved.
    EXPECT_EQ(prompter.choices[1].path, QDir(QString::fromStdString(dir.path())).filePath("Export"));
}

}  // namespace
