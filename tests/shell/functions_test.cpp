// The functions of result windows without their windows: statistics, web links, the search-result pane's
// texts, row details and help addresses.
#include "foundation/received_text.h"
#include "foundation/settings.h"
#include "foundation/simple_parser.h"
#include "foundation/text_file.h"
#include "foundation/text_lines_file.h"
#include "shell/dialog_rules.h"
#include "shell/help_topics.h"
#include "shell/request_outcome.h"
#include "shell/result_pane.h"
#include "shell/row_details.h"
#include "shell/statistics.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "tables/cell_text.h"
#include "tables/fixtures.h"
#include "tables/grid_model.h"
#include "tables/web_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using qorin::test::MakeRows;
using qorin::test::MakeTable;

// NAME text, CNT integer, AMT decimal with two places, FLT floating with two places.
std::unique_ptr<CQorinDocTab> StatsDocument(std::initializer_list<std::string> rows, int floatPrec = 2)
{
    auto doc = std::make_unique<CQorinDocTab>();
    auto table = MakeTable({{"NAME", 1, 4, 0, 4, 4, 1}, {"CNT", 5, 3, 0, 1, 3, 2}, {"AMT", 8, 7, 2, 7, 7, 2},
        {"FLT", 15, 6, floatPrec, 3, 6, 2}});
    auto legend = qorin::test::LegendOf(*table);
    doc->SetData(
        std::make_unique<CTcpHPLnCmd>(), nullptr, std::move(legend), std::move(table), MakeRows(rows), {}, 0, 0);
    return doc;
}

QStringList LineTexts(const stats::Line& line)
{
    return {line.name, QString::number(line.found), line.min, line.max, line.average, line.summary};
}

}  // namespace

TEST(Statistics, EachKindSumsAndAveragesInItsOwnWay)
{
    // Decimals sum exactly at their places; integers truncate their average; a text column's empty cell is its
    // minimum while Found counts the filled ones only.
    auto doc = StatsDocument({
        "B     1  12.75  1.50",
        "      2   1.50  2.25",
        "A     2   0.75      ",
    });
    const std::vector<stats::Line> lines = stats::ComputeStatistics(*stats::MakeDocumentSource(*doc));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(LineTexts(lines[0]), (QStringList {"NAME", "2", "", "B", "", ""}));
    EXPECT_EQ(LineTexts(lines[1]), (QStringList {"CNT", "3", "1", "2", "1", "5"}));
    EXPECT_EQ(LineTexts(lines[2]), (QStringList {"AMT", "3", "0.75", "12.75", "5.00", "15.00"}));
    EXPECT_EQ(LineTexts(lines[3]), (QStringList {"FLT", "2", "1.50", "2.25", "1.88", "3.75"}));
}

TEST(Statistics, OnePrecisionServesEveryFloatingColumnAndEmptyNumbersShowNothing)
{
    auto three = StatsDocument({"A     1   1.00 1.125", "B     2   2.00 2.250"}, 3);
    const std::vector<stats::Line> lines = stats::ComputeStatistics(*stats::MakeDocumentSource(*three));
    EXPECT_EQ(lines[3].summary, "3.375");
    EXPECT_EQ(lines[3].average, "1.688");

    auto empty = StatsDocument({"A                   ", "B                   "});
    const std::vector<stats::Line> none = stats::ComputeStatistics(*stats::MakeDocumentSource(*empty));
    EXPECT_EQ(LineTexts(none[1]), (QStringList {"CNT", "0", "", "", "", ""}));
    EXPECT_EQ(LineTexts(none[3]), (QStringList {"FLT", "0", "", "", "", ""}));
}

TEST(Statistics, TextRowsPadAllButTheLastColumnAndTheFileIsWrittenWithCrLf)
{
    const std::vector<stats::Line> lines {{"Job", 12, "A", "ZZZ", "", ""}, {"Seconds", 3, "1", "9", "4", "12"}};
    const std::vector<QStringList> rows = stats::BuildTextRows(lines);
    const QStringList text = stats::TextLines(rows);
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[0], "Name    | Found | Min | Max | Average | Summary");
    EXPECT_EQ(text[1], "------- | ----- | --- | --- | ------- | -------");
    EXPECT_EQ(text[2], "Job     | 12    | A   | ZZZ |         | ");
    EXPECT_EQ(text[3], "Seconds | 3     | 1   | 9   | 4       | 12");

    qorin::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("s.txt"));
    QString error;
    ASSERT_EQ(WriteTextLines(path, text, error), TextSave::Ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), (text.join("\r\n") + "\r\n").toLatin1());

    // A folder that does not exist cannot be opened; nothing is written.
    EXPECT_EQ(WriteTextLines(QString::fromStdString(dir.file("no/s.txt")), text, error), TextSave::NotOpened);
}

namespace {

CRecordData Record(const QString& job, const QString& date = QStringLiteral("20240315"))
{
    CTcpHPTPnl table;
    table.AddColumn("JOB", 1, 12, 0, 4, 12, 1);
    table.AddColumn("DAY", 13, 8, 0, 8, 8, 5);
    table.AddColumn("TEXT", 21, 6, 0, 4, 6, 1);
    CRecordData record;
    const QByteArray row = job.toLatin1().leftJustified(12, ' ') + date.toLatin1().leftJustified(8, ' ') + "ABCDEF";
    EXPECT_TRUE(CRecordData::Create(record, row, table, {{1, "JOB"}, {2, "DAY"}, {3, "TEXT"}}, true));
    return record;
}

CWebLink::Parameters Parameters(std::initializer_list<std::pair<const char*, const char*>> values)
{
    CWebLink::Parameters parameters;
    for (const auto& [name, text] : values) {
        CSimpleParser parser(QString::fromLatin1(text));
        parameters[QString::fromLatin1(name)] = std::shared_ptr<const CSimpleParser::CValue>(std::move(parser.m_root));
    }
    return parameters;
}

}  // namespace

TEST(WebLink, RowTextsGoInOnceEncodedAndCannotChangeTheProgram)
{
    CWebLink url({Record("A&B $1")}, "http://h/${JOB}?", Parameters({{"J", "\"JOB\""}}));
    std::vector<WebLinkAction> planned = url.Plan();
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_TRUE(planned[0].isUrl);
    EXPECT_EQ(planned[0].url.toString(QUrl::FullyEncoded), "http://h/A%26B%20%241?J=A%26B+%241");

    // The parameters follow in the order of their names; NULL is a bare name, quotes pass unquoted.
    CWebLink program({Record("a\"b ${DAY}")}, "prog ${JOB} -x", Parameters({{"Q", "NULL"}, {"P", "\"JOB\""}}));
    planned = program.Plan();
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_FALSE(planned[0].isUrl);
    EXPECT_EQ(planned[0].program, "prog");
    EXPECT_EQ(planned[0].arguments, (QStringList {"a\"b ${DAY}", "-x", "P=a\"b ${DAY}", "Q"}));

    // A template that is a placeholder alone opens only a web address.
    CWebLink whole({Record("http://x/y"), Record("file:///etc")}, "${JOB}", {});
    planned = whole.Plan();
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_EQ(planned[0].url.toString(), "http://x/y");
}

TEST(WebLink, FunctionsAndMissingFieldsSkipOnlyTheirRow)
{
    struct Case {
        const char* parameter;
        const char* value;
    };
    const Case cases[] = {
        {"substr(\"TEXT\", 3)", "CDEF"},
        {"SUBSTR(\"TEXT\", 7)", ""},
        {"SUBSTR(\"TEXT\", 2, 100)", "BCDEF"},
        {"SUBSTR(\"TEXT\", 0, 2)", "AB"},
        {"Time(\"DAY\", \"DD.MM.YY\")", "15.03.24"},
        {"TIME(\"DAY\", \"YYYY-MM-DD HH:II\")", "2024-03-15 00:00"},
    };
    for (const Case& c : cases) {
        CWebLink link({Record("J")}, "http://h/?", Parameters({{"V", c.parameter}}));
        CWebLink::Values values;
        ASSERT_TRUE(link.EvalParameters(values, Record("J"))) << c.parameter;
        EXPECT_EQ(values["V"].value_or("<null>").toStdString(), c.value) << c.parameter;
    }

    // A missing field or a wrong call shows one box and skips the row; the other rows still open.
    const char* failing[] = {
        "\"NOPE\"", "SUBSTR(\"TEXT\")", "SUBSTR(\"TEXT\", \"x\")", "TIME(\"JOB\", \"YY\")", "LOWER(\"JOB\")"};
    for (const char* parameter : failing) {
        qorin::test::ScriptedPrompter prompter {1};
        CWebLink link(
            {Record("J1"), Record("J2")}, "http://h/${JOB}?", Parameters({{"A", "\"JOB\""}, {"V", parameter}}));
        CWebLink::Values values;
        EXPECT_FALSE(link.EvalParameters(values, Record("J1"))) << parameter;
        EXPECT_EQ(prompter.boxes.size(), 1u) << parameter;
    }
    qorin::test::ScriptedPrompter prompter {1};
    CWebLink mixed({Record("J1", "")}, "http://h/${JOB}", Parameters({{"D", "TIME(\"DAY\", \"YY\")"}}));
    EXPECT_EQ(mixed.Plan().size(), 1u);  // an empty date gives an empty value, no box
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST(WebLink, FurtherRowsWaitForTheBrowserWithoutBlocking)
{
    CWebLink link({Record("J1"), Record("J2"), Record("J3")}, "http://h/${JOB}", {});
    QStringList opened;
    QElapsedTimer clock;
    clock.start();
    link.Open([&](const WebLinkAction& action) { opened << action.url.toString(); });
    EXPECT_EQ(opened, (QStringList {"http://h/J1"}));
    EXPECT_LT(clock.elapsed(), CWebLink::kBrowserStartMs);
    while (opened.size() < 3 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(opened, (QStringList {"http://h/J1", "http://h/J2", "http://h/J3"}));
    EXPECT_GE(clock.elapsed(), CWebLink::kBrowserStartMs - 50);

    // Programs start one after the other at once.
    CWebLink programs({Record("J1"), Record("J2")}, "prog ${JOB}", {});
    QStringList started;
    programs.Open([&](const WebLinkAction& action) { started << action.arguments.join(' '); });
    EXPECT_EQ(started, (QStringList {"J1", "J2"}));
}

TEST(ResultPane, CopyAlignsColumnsAndLoopsGoByTheirFirstPiece)
{
    CResultData data;
    data.title = "Loops";
    data.columns = {{"Loop.Node", 0, 20}, {"Count", 1, 20}};
    data.AddRow(1, {"3.17", "5"});
    data.AddRow(2, {"3", "12"});
    data.AddRow(3, {"31.2", "7"});
    data.AddRow(4, {".5", "1"});
    data.AddRow(1, {"ignored", "0"});  // an identifier keeps its first texts
    ASSERT_EQ(data.order, (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(results::CopyText(data, {2, 1}),
        "Loop.Node  Count  \r\n"
        "------------------\r\n"
        "3             12  \r\n"
        "3.17           5  \r\n");

    EXPECT_EQ(results::LoopKey("3.17"), "3");
    EXPECT_EQ(results::LoopKey(".5"), ".5");
    EXPECT_EQ(results::LoopMembers(data, data.order, 1), (std::vector<int> {2, 1}));

    EXPECT_EQ(results::Caption(&data), "Search Result: Loops");
    data.title.clear();
    EXPECT_EQ(results::Caption(&data), "Search Result");
    EXPECT_EQ(results::Caption(nullptr), "Search Result");
}

TEST(RowDetails, GridRowsListEveryColumnAndLinesPadTheNames)
{
    auto doc = StatsDocument({"AB    7  12.50  1.25"});
    CTcpHPSayLegend* legend = const_cast<CTcpHPSayLegend*>(doc->GetLegend());
    legend->m_mapLegend.erase(2);  // a column without a legend text has an empty name
    legend->m_mapLegend[1] = "Job   name";
    const details::Items items = details::FromGridRow(*doc, 0);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], (std::pair<QString, QString> {"Job   name", "AB"}));
    EXPECT_EQ(items[1], (std::pair<QString, QString> {"", "7"}));
    EXPECT_EQ(items[2].second, "12.50");
    EXPECT_EQ(details::ShortenBlanks(items[0].first), "Job name");

    EXPECT_EQ(details::PaddedLines({{"A", "1"}, {"LONG", "2"}}), (QStringList {"A    :  1", "LONG :  2"}));
    EXPECT_TRUE(details::PaddedLines({}).isEmpty());
}

// A received text shows the same in the grid as in every other window: the grid's cell, the row details, the
// statistics' column name and a text converted on its own (titles, browse lines). Hebrew comes into visual
// order, a Korean backslash stays one, a Chinese middle dot stays one.
TEST(ReceivedTexts, AGridCellShowsAsEveryOtherWindowShowsTheSameBytes)
{
    struct Case {
        int tablePage, bytesPage;
        QString text, shown;
    };
    const Case cases[] = {
        {1255, 1255, QStringLiteral(u"שלום 123"), QStringLiteral(u"123 םולש")},
        {1363, 949, QStringLiteral(u"C:\\작업"), QStringLiteral(u"C:\\작업")},
        {1381, 936, QStringLiteral(u"中文·作业"), QStringLiteral(u"中文·作业")},
    };
    for (const Case& c : cases) {
        Settings().activeCodePage = c.tablePage;
        const QByteArray bytes = CStdioFileEx::ToNarrow(c.text, c.bytesPage);
        const int len = int(bytes.size());
        auto doc = std::make_unique<CQorinDocTab>();
        auto table = MakeTable({{"NAME", 1, len, 0, 4, len, 1}});
        auto legend = std::make_unique<CTcpHPSayLegend>();
        legend->m_mapLegend[1] = DecodeAnsi(bytes);
        doc->SetData(std::make_unique<CTcpHPLnCmd>(), nullptr, std::move(legend), std::move(table),
            MakeRows({bytes.toStdString()}), {}, 0, 0);

        GridModel grid;
        grid.Attach(doc.get());
        EXPECT_EQ(grid.CellText(0, 0), c.shown) << c.tablePage;
        EXPECT_EQ(details::FromGridRow(*doc, 0)[0].second, c.shown) << c.tablePage;
        EXPECT_EQ(stats::ComputeStatistics(*stats::MakeDocumentSource(*doc))[0].name, c.shown) << c.tablePage;
        QString received = DecodeAnsi(bytes);
        CQoTools::ConvertString(received);
        EXPECT_EQ(received, c.shown) << c.tablePage;
        EXPECT_EQ(ReceivedFormOf(c.shown), DecodeAnsi(bytes)) << c.tablePage;  // an edited header's way back
    }
    Settings().activeCodePage = 0;
}

TEST(HelpLauncher, TheFormChoosesTheFileAndHtmlTakesTheTopic)
{
    const help::Files html = help::ChooseFiles("HTML", "/prog");
    EXPECT_EQ(html.file, "/prog/Html/index.html");
    EXPECT_EQ(help::Address(html, "hlp_details").toString(), "file:///prog/Html/index.html?hlp_details.html");
    EXPECT_EQ(help::ChooseFiles("PDF", "/prog").file, "/prog/qorin.pdf");
    EXPECT_EQ(help::Address(help::ChooseFiles("PDF", "/prog"), "hlp_details").toString(), "file:///prog/qorin.pdf");
    EXPECT_EQ(help::ChooseFiles("pdf", "/prog").kind, "CHM");  // the INI reader upper-cases the value
    EXPECT_EQ(help::ContextOf("hlp_search_result"), 114);
}

// A request without rows: a "Try again" already given in the box of the server's messages ("UMRI0001 No
// data found") goes straight back, without "No data have been found." asking it a second time.
TEST(RequestOutcome, AnEmptyAnswerIsToldOnce)
{
    using outcome::Empty;
    const struct {
        bool tryAgain, keepFilter;
        Empty expected;
    } cases[] = {{true, false, Empty::Again}, {true, true, Empty::Again}, {false, true, Empty::NoticeThenAgain},
        {false, false, Empty::Ask}};
    for (const auto& c : cases) {
        outcome::Finished f;
        f.accepted = true;
        f.messagesShown = c.tryAgain;
        f.tryAgain = c.tryAgain;
        ASSERT_TRUE(outcome::IsSuccess(f));
        EXPECT_EQ(outcome::OnEmptyAnswer(f, c.keepFilter), c.expected) << c.tryAgain << c.keepFilter;
    }
}

TEST(SmallDialogs, PasswordLimitAndCodePageRules)
{
    struct PasswordCase {
        const char *newPassword, *repeated;
        const char* message;  // empty: accepted
        bool focusRepeat;
    };
    const PasswordCase passwords[] = {
        {"", "x", "No password is entered.", false},
        {"x", "", "You must repeat the password in the second field.", true},
        {"abc", "abd", "The passwords you have entered do not match. Please type them again.", false},
        {"Old", "Old", "The old and new passwords are the same. Please enter a different pasword.", false},
        {"OLD", "OLD", "", false},
        {" new ", " new ", "", false},
    };
    for (const PasswordCase& c : passwords) {
        const auto problem = rules::CheckNewPassword("Old", c.newPassword, c.repeated);
        EXPECT_EQ(problem ? problem->message.toStdString() : std::string(), c.message) << c.newPassword;
        if (problem) {
            EXPECT_EQ(problem->focusRepeat, c.focusRepeat) << c.newPassword;
        }
    }

    const std::pair<const char*, int> limits[] = {
        {"25", 25}, {"25abc", 25}, {" 7", 7}, {"0", 0}, {"-3", 0}, {"abc", 0}, {"", 0}, {"99999999999", 0}};
    for (const auto& [text, limit] : limits)
        EXPECT_EQ(rules::ParseReloadLimit(text).value_or(0), limit) << text;

    EXPECT_EQ(rules::FirstStartCodePages(
                  {"(Old) Talvora Default", "Japan (930<->943)", "Japan (939<->943)", "X"}, {"Zed", "Mine"}),
        (QStringList {"(Old) Talvora Default", "X", "Mine", "Zed"}));
    EXPECT_EQ(rules::FirstStartPreselection("nn"), "Denmark, Norway (IBM-1142)");
    EXPECT_EQ(rules::FirstStartPreselection("nb"), "Germany, Austria (IBM-273)");
}
