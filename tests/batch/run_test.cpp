#include "batch/bif_parser.h"
#include "batch/script_host.h"
#include "batch/script_run.h"
#include "batch/statements.h"

#include "conversation/settings.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"
#include "script_fixture.h"
#include "support/active_code_page.h"
#include "support/declared_text.h"
#include "support/temp_dir.h"

#include <QFile>

#include <cctype>

using namespace qorin::test;

namespace {

std::vector<std::array<const char*, 3>> Jobs()
{
    return {{"PAY1", "OK", "0"}, {"PAY2", "ERROR", "12"}, {"A/B\"1", "ERROR", "4"}};
}

std::string Read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

}  // namespace

TEST(ScriptRun, AnEmptyScriptRunsToTrue)
{
    LogLines log;
    Managers run;
    EXPECT_TRUE(RunText("", run));
    EXPECT_TRUE(log.Has("script started"));
    EXPECT_TRUE(log.Has("script finished, result: TRUE"));
}

TEST(ScriptRun, ScansRowsTestsConditionsAndLogsEachRow)
{
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    EXPECT_TRUE(RunText("scan = 'jobs'\n  if STATUS = 'err*' and RC > 4\n    set_title = 'hit'\n  end-if\nend-scan\n"
                        "set_title = 'after'",
        run));
    EXPECT_EQ(log.Count("scan started at line: 1"), 3);
    EXPECT_EQ(log.Count("scan ended at line: 5"), 3);
    EXPECT_EQ(log.Count("title set: hit"), 1);  // only PAY2: ERROR and 12
    EXPECT_TRUE(log.Has("title set: after"));
}

TEST(ScriptRun, ConditionsReadWholeNumbersAsTheirExportTextWouldRead)
{
    // RC is a whole-number column (0, 12, 4); its values are compared as numbers, never against quoted texts.
    struct Case {
        const char* condition;
        int hits;  // -1: the evaluation fails with the text
        const char* error;
    };
    const Case cases[] = {
        {"RC > 4", 1, ""},
        {"RC >= 4", 2, ""},
        {"rc = 12", 1, ""},
        {"RC <> 0 and not RC = 4", 1, ""},
        {"4 < RC or RC < -1", 1, ""},
        {"RC = RC", 3, ""},
        {"JOB = 'pay*' and RC > 0", 1, ""},
        {"RC > '4'", -1, "Incompatible types: RC > '4'"},
        {"'0*' = RC", -1, "Incompatible types: '0*' = RC"},
        {"RC > NOSUCH", -1, "unknown value of: NOSUCH"},
    };
    for (const Case& c : cases) {
        LogLines log;
        Managers run;
        run.data.Append(JobSnapshot("Jobs", Jobs()));
        const QString script =
            QStringLiteral("scan = ''\n  if %1\n    set_title = 'hit'\n  end-if\nend-scan").arg(c.condition);
        EXPECT_EQ(RunText(script, run), c.hits >= 0) << c.condition;
        if (c.hits >= 0)
            EXPECT_EQ(log.Count("title set: hit"), c.hits) << c.condition;
        else
            EXPECT_TRUE(log.Has(QStringLiteral("failed to evaluate the expression: ") + c.error)) << c.condition << "\n"
                                                                                                  << log.All();
    }
}

TEST(ScriptRun, ExitEndsTheInnermostRunOnly)
{
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    EXPECT_TRUE(RunText(
        "scan = ''\n  if RC > 4\n    exit\n  end-if\nend-scan\nset_title = 'next'\nexit\nset_title = 'never'", run));
    EXPECT_EQ(log.Count("scan started"), 2);
    EXPECT_TRUE(log.Has("exit command reached, stopping the scan"));
    EXPECT_TRUE(log.Has("title set: next"));
    EXPECT_TRUE(log.Has("exit command reached, closing the application"));
    EXPECT_FALSE(log.Has("never"));
}

TEST(ScriptRun, GotoIsACallThatReturns)
{
    LogLines log;
    Managers run;
    EXPECT_TRUE(RunText("goto =Proc\nset_title = 'back'\nexit\nproc:\nset_title = 'inside'\nexit", run));
    EXPECT_TRUE(log.Has("goto-scan started at line: 4"));
    EXPECT_TRUE(log.Has("exit command reached, stopping the procedure"));
    EXPECT_GT(log.IndexOf("title set: back"), log.IndexOf("title set: inside"));
    EXPECT_GE(log.IndexOf("title set: inside"), 0);
}

TEST(ScriptRun, AnEndlessGotoFailsOnTheGoto)
{
    LogLines log;
    Managers run;
    EXPECT_FALSE(RunText("a:\ngoto a", run));
    EXPECT_EQ(log.Count("error   (line 002): too many nested goto runs"), 1);
    EXPECT_TRUE(log.Has("script finished, result: FALSE"));
}

// One row, so that every level runs the next once.
TEST(ScriptRun, NestedScansStopAtTheRunDepth)
{
    for (int depth : {CBifParser::MaxRunDepth, CBifParser::MaxRunDepth + 1}) {
        SCOPED_TRACE(depth);
        LogLines log;
        Managers run;
        run.data.Append(JobSnapshot("Jobs", {{"PAY1", "OK", "0"}}));
        const QString script = QStringLiteral("scan = ''\n").repeated(depth) +
            QStringLiteral("end-scan\n").repeated(depth) + QStringLiteral("set_title = 'after'");
        const bool tooDeep = depth > CBifParser::MaxRunDepth;
        EXPECT_EQ(RunText(script, run), !tooDeep);
        EXPECT_EQ(log.Count(QStringLiteral("error   (line %1): too many nested scan runs (more than %2)")
                                .arg(CBifParser::MaxRunDepth + 1)
                                .arg(CBifParser::MaxRunDepth)),
            tooDeep ? 1 : 0);
        EXPECT_EQ(log.Has("title set: after"), !tooDeep);
    }
}

// A scan row or a goto run holds the statements of its own level; nested blocks are cloned by their scans.
TEST(ScriptRun, ARunParserHoldsOnlyItsOwnLevel)
{
    CBifParser parser("scan = ''\nset_title = 'a'\nscan = ''\nset_title = 'b'\nend-scan\nset_title = 'c'\nend-scan\n"
                      "set_title = 'd'\np:\nscan = ''\nset_title = 'e'\nend-scan\nset_title = 'f'",
        {}, 1, nullptr);
    parser.StripComments();
    ASSERT_TRUE(parser.Parse());
    auto indices = [](const CBifParser& run) {
        std::vector<int> held;
        for (const auto& entry : run.m_vecStatements) {
            EXPECT_EQ(entry.second->m_pParser, &run);
            held.push_back(entry.second->m_nIndex);
        }
        return held;
    };
    CBifParser row(parser, 1);
    EXPECT_EQ(indices(row), (std::vector<int> {1, 2, 4, 5, 6}));
    CBifParser inner(row, 3);
    EXPECT_EQ(indices(inner), (std::vector<int> {3, 4}));
    CBifParser procedure(inner, 8);
    EXPECT_EQ(indices(procedure), (std::vector<int> {8, 9, 11, 12}));
    EXPECT_EQ(&procedure.Script(), &parser);
    EXPECT_EQ(procedure.m_nDepth, 3);
}

TEST(ScriptRun, RowErrorsAreCountedOnTheScriptsOwnStatements)
{
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    CBifParser parser(
        "scan = ''\n  close = 'missing'\n  scan = ''\n    close = 'x'\n  end-scan\nend-scan", {}, 1, nullptr);
    parser.StripComments();
    ASSERT_TRUE(parser.Parse());
    EXPECT_TRUE(parser.Execute(&run.data, &run.options, &run.loops, &run.files, nullptr));
    EXPECT_EQ(parser.Statement(1)->m_nWarnings, 3);
    EXPECT_EQ(parser.Statement(3)->m_nWarnings, 9);  // three rows of three
}

TEST(ScriptRun, ReportsRunErrorsOfTheStatements)
{
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"scan = 'none'\nend-scan", "document not found: none"},
        {"scan = ''\nend-scan", "document not found: <current>"},
        {"a:\nscan = ''\n  if RC > 0\n  end-if\nend-scan\ngoto a", "document not found"},
        {"separator", "error   (line 001): no file is opened"},
        {"sql = 'select 1'", "error   (line 001): not connected"},
        {"lncmd_exec = 'x'", "error   (line 001): not connected"},
        {"create_csv_file = ''", "error   (line 001): no file is opened"},
        {"open_document", "open_document can't be used in BIF mode"},
    };
    for (const Case& c : cases) {
        LogLines log;
        Managers run;
        EXPECT_FALSE(RunText(c.script, run)) << c.script;
        EXPECT_TRUE(log.Has(c.line)) << c.script << "\n" << log.All();
    }
}

TEST(ScriptRun, AnIfReachedByAGotoHasNoRow)
{
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    EXPECT_FALSE(RunText("goto in\nexit\nscan = ''\nin:\n  if RC > 0\n  end-if\nend-scan", run));
    EXPECT_TRUE(log.Has("the current line is not available (no parent scan block found)"));
}

TEST(ScriptRun, CloseDropsTheNewestMatchingResult)
{
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    run.data.Append(JobSnapshot("JOBS", {}));
    run.data.Append(JobSnapshot("Other", {}));
    EXPECT_TRUE(RunText("close = 'jobs'\nclose\nclose = 'x'", run));
    ASSERT_EQ(run.data.m_snapshots.size(), 1u);
    EXPECT_EQ(run.data.m_snapshots[0]->RowCount(), 3u);
    EXPECT_TRUE(log.Has("document closed (jobs)"));
    EXPECT_TRUE(log.Has("document closed (<current>)"));
    EXPECT_TRUE(log.Has("warning (line 003): document not found (x)"));
}

TEST(ScriptRun, OptionsAndLimitsLastForTheRunOnly)
{
    LogLines log;
    Managers run;
    ConversationConfig().maxRows = 77;
    EXPECT_TRUE(RunText("max_data_rows = 500\nstop_on_empty = y\ncsv_separator = ','\nload_succ = 5\n"
                        "loop_condition = 'Jobs;JOB'\nloop_condition = 'Steps;STEP'",
        run));
    EXPECT_EQ(ConversationConfig().maxRows, 77);
    EXPECT_TRUE(log.Has("max_data_rows option set to 500"));
    EXPECT_EQ(run.options.GetFlag("stop_on_empty"), 1);
    EXPECT_EQ(run.options.GetChar("csv_separator"), QChar(','));
    EXPECT_EQ(run.options.GetLevel("load_succ"), 5);
    EXPECT_EQ(run.options.GetLevel("load_pred"), -1);
    EXPECT_EQ(run.options.GetMap("loop_condition"), (CBifOptionManager::Map {{"Steps", "STEP"}}));
}

TEST(ScriptFiles, WritesTheNewestResultWithOneHeaderAndFooter)
{
    LogLines log;
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    {
        Managers run;
        run.data.Append(JobSnapshot("Jobs", Jobs()));
        EXPECT_TRUE(RunText("csv_separator = ;\ncreate_csv_file = '^D^/out/jobs.csv'\ncreate_xml_file = '^D^/j.xml'\n"
                            "create_xml_file = '^D^/J.XML'\nseparator\ncreate_json_file = ''",
            run, nullptr, {{"D", folder}}));
        EXPECT_TRUE(run.files.CloseFile());
    }
    EXPECT_EQ(Read(dir.file("out/jobs.csv")),
        "\"JOB\";\"STATUS\";\"RC\"\r\n\"PAY1\";\"OK\";\"0\"\r\n\"PAY2\";\"ERROR\";\"12\"\r\n"
        "\"A/B\"\"1\";\"ERROR\";\"4\"\r\n");
    const std::string xml = Read(dir.file("j.xml"));
    EXPECT_EQ(xml.find("<?xml"), 0u);
    EXPECT_EQ(std::count(xml.begin(), xml.end(), '?'), 2);  // one declaration
    EXPECT_NE(xml.find("<table"), xml.rfind("<table"));  // two tables under one root
    EXPECT_EQ(xml.substr(xml.size() - 10), "</qorin>\r\n");
    EXPECT_NE(xml.find("\"A\\/B\\\"1\""), std::string::npos) << xml;  // the JSON went into the XML file
    EXPECT_TRUE(log.Has("incompatible data formats are saved to the same file: xml/htm"));
    EXPECT_TRUE(log.Has("incompatible data formats are saved to the same file: xml/json"));
    EXPECT_EQ(xml.find("<hr>"), std::string::npos);  // the rule is HTML only
}

TEST(ScriptFiles, ColumnValuesNameFilesInsideTheirFolder)
{
    LogLines log;
    TempDir dir;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", {{"..", "OK", "1"}, {"../x", "OK", "2"}, {"PAY1", "OK", "3"}}));
    EXPECT_FALSE(RunText("scan = ''\n  create_txt_file = '^D^/%JOB%'\nend-scan\nscan = ''\n  create_txt_file = "
                         "'^D^/100%%JOB%'\nend-scan\nscan = ''\n  create_csv_file = '^D^/%job%.csv'\nend-scan",
        run, nullptr, {{"D", QString::fromStdString(dir.path())}}));
    run.files.CloseFile();
    EXPECT_NE(Read(dir.file("__")), "<missing>");
    EXPECT_NE(Read(dir.file(".._x")), "<missing>");
    EXPECT_NE(Read(dir.file("PAY1")), "<missing>");
    EXPECT_NE(Read(dir.file("100%PAY1")), "<missing>");  // the last pair of "%" names the column
    EXPECT_TRUE(log.Has("column not found in the result set: job"));
}

TEST(ScriptFiles, AFileThatCannotReachTheDiskIsAnError)
{
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    EXPECT_FALSE(RunText("create_csv_file = '/dev/full'", run));
    EXPECT_EQ(run.files.File(), nullptr);
    // The statement that wrote says so, and the run's last word agrees with it.
    EXPECT_GE(log.IndexOf("error   (line 001): failed to write CSV data"), 0) << log.All();
    EXPECT_FALSE(log.Has("written successfully"));
    EXPECT_GE(log.IndexOf("script finished, result: FALSE"), 0);
    EXPECT_FALSE(log.Has("result: TRUE"));
}

TEST(ScriptFiles, AWorkbookCutAtTheSheetsRowLimitSaysSo)
{
    // Under the title and header rows the sheet holds 1,048,574 rows: six of these are cut.
    const std::vector<std::array<const char*, 3>> rows(1048580, {"PAY1", "OK", "0"});
    LogLines log;
    TempDir dir;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", rows));
    EXPECT_TRUE(
        RunText("create_xlsx_file = '^D^/big.xlsx'", run, nullptr, {{"D", QString::fromStdString(dir.path())}}));
    EXPECT_EQ(log.Count("The table contains more rows than the limit of XLSX data format. Only 1048576  rows are "
                        "created."),
        1)
        << log.All().substr(0, 2000);
    EXPECT_TRUE(log.Has("XLS(X) data have been written successfully"));
}

// A host keeps Hebrew in visual order: the script's files hold it as the grid shows it, in the cell and in the
// column's header, in the bytes of the cells also where the script writes its own texts (the title).
TEST(ScriptFiles, HebrewIsWrittenAsTheGridShowsIt)
{
    const qorin::test::ActiveCodePage hebrew(1255);
    // The host's visual order of what the grid shows as "שלום".
    const QByteArray received = CStdioFileEx::ToNarrow(QStringLiteral(u"םולש"), 1255);
    const QString shown = QStringLiteral(u"שלום");
    const QString title = QStringLiteral(u"דוח");
    TempDir dir;
    for (const char* format : {"csv", "txt", "json", "xml", "htm"}) {
        SCOPED_TRACE(format);
        LogLines log;
        Managers run;
        auto snapshot = JobSnapshot("Jobs", {{received.constData(), "OK", "0"}});
        snapshot->m_pTcpHPTPnl->m_mapColumns.begin()->second.HEADER = DecodeAnsi(received);
        snapshot->m_strTitle = title;
        run.data.Append(std::move(snapshot));
        const QString name = QStringLiteral("h.") + QLatin1String(format);
        ASSERT_TRUE(RunText(QStringLiteral("create_%1_file = '^D^/%2'").arg(QLatin1String(format), name), run, nullptr,
            {{"D", QString::fromStdString(dir.path())}}))
            << log.All();
        const std::string file = Read(dir.file(name.toStdString()));
        const bool json = QLatin1String(format) == QLatin1String("json");
        const auto bytes = [&](const QString& text) {
            return (json ? text.toUtf8() : CStdioFileEx::ToNarrow(text, 1255)).toStdString();
        };
        EXPECT_NE(file.find(bytes(shown)), std::string::npos) << file;
        EXPECT_EQ(file.find(bytes(QStringLiteral(u"םולש"))), std::string::npos) << file;
        // A reader that goes by the file's declared encoding gets the text back.
        if (QLatin1String(format) == QLatin1String("xml")) {
            EXPECT_EQ(qorin::test::DeclaredXmlText(file).count(shown), 3) << file;  // id, label, row
            EXPECT_EQ(qorin::test::DeclaredXmlText(file).count(title), 1) << file;
        } else if (QLatin1String(format) == QLatin1String("htm")) {
            EXPECT_EQ(qorin::test::DeclaredHtmlText(file).count(shown), 3) << file;  // tooltip, heading, cell
            EXPECT_EQ(qorin::test::DeclaredHtmlText(file).count(title), 1) << file;
        }
    }
}

TEST(ScriptFiles, ABrowseResultIsRefusedAsDatOnce)
{
    LogLines log;
    TempDir dir;
    Managers run;
    auto browse = JobSnapshot("Browse", Jobs());
    browse->m_pTcpHPTPnl->DSPL_NAME = "BROWSEDSN1";
    run.data.Append(std::move(browse));
    EXPECT_FALSE(RunText("create_dat_file = '^D^/b.dat'", run, nullptr, {{"D", QString::fromStdString(dir.path())}}));
    EXPECT_TRUE(log.Has("a result of the Browse command can not be saved as DAT file")) << log.All();
    EXPECT_FALSE(log.Has("failed to write DAT data")) << log.All();
    EXPECT_TRUE(log.Has("file closed automatically"));
    EXPECT_EQ(run.files.File(), nullptr);
}

TEST(ScriptFiles, TheBatchRunHidesPasswordsAndReportsAMissingFile)
{
    LogLines log;
    TempDir dir;
    dir.write("s.bif", "logon = 'TEST;^USER^;^PASS^'   \r\nexit\r\n");
    UnattendedScriptHost host;
    ScriptRunResult missing = RunScriptFile(QString::fromStdString(dir.file("none.bif")), {}, &host, ';');
    EXPECT_EQ(missing.exitCode, 8);
    EXPECT_TRUE(log.Has("Failed to open the file: "));
    ScriptRunResult run = RunScriptFile(
        QString::fromStdString(dir.file("s.bif")), {{"USER", "alice"}, {"PASS", "pw-secret"}}, &host, ';');
    EXPECT_EQ(run.exitCode, 8);  // no such connection
    EXPECT_TRUE(log.Has("Using variable: USER = ***"));
    EXPECT_TRUE(log.Has("Using variable: PASS = ***"));
    EXPECT_FALSE(log.Has("pw-secret")) << log.All();
}

TEST(ScriptFiles, SortArrangeAndHeadingShapeTheNextOutputOnly)
{
    LogLines log;
    TempDir dir;
    {
        Managers run;
        run.data.Append(JobSnapshot("Jobs", Jobs()));
        EXPECT_TRUE(RunText("csv_separator = ;\nsort = '-RC'\narrange = 'JOB;RC'\nheading = 'Job name;Code'\n"
                            "create_csv_file = '^D^/jobs.csv'\ncreate_json_file = '^D^/jobs.json'\n"
                            "arrange_distinct = 'STATUS;nope'\ncreate_txt_file = '^D^/status.txt'",
            run, nullptr, {{"D", QString::fromStdString(dir.path())}}))
            << log.All();
        EXPECT_TRUE(run.files.CloseFile());
        EXPECT_EQ(run.options.GetList("arrange"), QStringList());
        EXPECT_EQ(run.options.GetFlag("arrange_distinct"), 0);
    }
    EXPECT_TRUE(log.Has("sort columns inserted: -RC"));
    EXPECT_EQ(Read(dir.file("jobs.csv")),
        "\"Job name\";\"Code\"\r\n\"PAY2\";\"12\"\r\n\"A/B\"\"1\";\"4\"\r\n\"PAY1\";\"0\"\r\n");
    const std::string json = Read(dir.file("jobs.json"));
    EXPECT_LT(json.find("PAY2"), json.find("PAY1"));  // the sort stays in the result
    EXPECT_NE(json.find("\"STATUS\""), std::string::npos);  // every column again
    const std::string txt = Read(dir.file("status.txt"));
    EXPECT_EQ(std::count(txt.begin(), txt.end(), '\n'), 4) << txt;  // header, rule, OK, ERROR
    EXPECT_TRUE(log.Has("error   (line 008): unknown column found in the arrange statement: nope"));
}

// Sort keys compare as the records' fields do: texts by UTF-16 units (capitals before small letters, a
// Windows-1252 letter after both, no text first, ties decided beyond the first four characters), numbers by
// value; later keys break ties, descending where asked, and rows equal in every key keep their order.
TEST(ScriptFiles, SortOrdersTextsByUnitsThenLaterKeys)
{
    LogLines log;
    TempDir dir;
    Managers run;
    run.data.Append(JobSnapshot("Jobs",
        {{"J1", "ABCDEz", "3"}, {"J2", "\xe9t\xe9", "1"}, {"J3", "abc", "1"}, {"J4", "", "5"}, {"J5", "ABCDEZ", "9"},
            {"J6", "ABCDEz", "7"}, {"J7", "abc", "1"}, {"J8", "ABCDEz", "12"}}));
    EXPECT_TRUE(RunText("sort = 'STATUS;-RC'\narrange = 'JOB'\ncreate_csv_file = '^D^/sorted.csv'", run, nullptr,
        {{"D", QString::fromStdString(dir.path())}}))
        << log.All();
    EXPECT_TRUE(run.files.CloseFile());
    EXPECT_EQ(Read(dir.file("sorted.csv")),
        "\"JOB\"\r\n\"J4\"\r\n\"J5\"\r\n\"J8\"\r\n\"J6\"\r\n\"J1\"\r\n\"J3\"\r\n\"J7\"\r\n\"J2\"\r\n");

    // Texts alike in their first eight characters.
    auto names = std::make_unique<CBifData>();
    names->m_strTitle = "Names";
    auto table = std::make_unique<CTcpHPTPnl>();
    table->AddColumn("NAME", 1, 12, 0, 4, 12, 1);
    names->m_pTcpHPTPnl = std::move(table);
    SharedRows made;
    for (const char* name : {"ABCDEFGHIJb", "ABCDEFGHIJA", "ABCDEFGHIJ", "ABCDEFGHI"})
        made.Append(CTcpHPResultLine::FromString(QByteArray(name).leftJustified(12, ' ')));
    names->m_rows = std::move(made);
    run.data.Append(std::move(names));
    EXPECT_TRUE(RunText(
        "sort = 'NAME'\ncreate_csv_file = '^D^/names.csv'", run, nullptr, {{"D", QString::fromStdString(dir.path())}}))
        << log.All();
    EXPECT_TRUE(run.files.CloseFile());
    EXPECT_EQ(Read(dir.file("names.csv")),
        "\"NAME\"\r\n\"ABCDEFGHI\"\r\n\"ABCDEFGHIJ\"\r\n\"ABCDEFGHIJA\"\r\n\"ABCDEFGHIJb\"\r\n");
}

// A whole-number first key: no value first, negatives before positives, descending keeps equal rows in order.
TEST(ScriptFiles, SortOrdersWholeNumbersByValue)
{
    LogLines log;
    TempDir dir;
    Managers run;
    auto numbers = std::make_unique<CBifData>();
    numbers->m_strTitle = "Numbers";
    auto table = std::make_unique<CTcpHPTPnl>();
    table->AddColumn("ID", 1, 2, 0, 4, 2, 1);
    table->AddColumn("NUM", 3, 6, 0, 1, 6, 2);
    numbers->m_pTcpHPTPnl = std::move(table);
    SharedRows made;
    for (const char* row : {"a    -5", "b", "c    12", "d     0", "e   -70", "f    12"})
        made.Append(CTcpHPResultLine::FromString(QByteArray(row).leftJustified(8, ' ')));
    numbers->m_rows = std::move(made);
    run.data.Append(std::move(numbers));
    const struct {
        const char* keys;
        const char* ids;
    } cases[] = {{"NUM", "b e a d c f"}, {"-NUM", "c f d a e b"}, {"-NUM;-ID", "f c d a e b"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(RunText(QStringLiteral("sort = '%1'\narrange = 'ID'\ncreate_csv_file = '^D^/n.csv'").arg(c.keys),
            run, nullptr, {{"D", QString::fromStdString(dir.path())}}))
            << log.All();
        EXPECT_TRUE(run.files.CloseFile());
        std::string ids;
        for (char ch : Read(dir.file("n.csv")).substr(6))
            if (std::isalpha(static_cast<unsigned char>(ch)))
                ids += ids.empty() ? std::string(1, ch) : std::string(" ") + ch;
        EXPECT_EQ(ids, c.ids) << c.keys;
    }
}

TEST(ScriptFiles, TableOptionsCheckTheirArguments)
{
    struct Case {
        const char* script;
        bool ok;
        const char* line;
    };
    const Case cases[] = {
        {"sort = 'NAME;- DATE'", true, "sort columns inserted: +NAME;-DATE"},
        {"sort = 'A;-'", false, "error   (line 001): empty column found"},
        {"table_color = Purple", true, "invalid color specified, using default white style"},
        {"table_color = GREEN", true, "table_color set to: green"},
        {"table_style = Record", true, "table_style set to: record"},
        {"table_style = wide", false, "=normal or =record expected"},
        {"link = 'jobs/%JOB%.htm;BLANK'", true, "link option applied: jobs/%JOB%.htm"},
        {"link = 'jobs/x.htm'", false, "no variable found in the link"},
        {"link = 'a%B%;_blank'", false, "empty or 'blank' target expected"},
        {"heading = ''", false, "no column heading is specified"},
        {"arrange", false, "='column1;column2;...' expected"},
    };
    for (const Case& c : cases) {
        LogLines log;
        Managers run;
        EXPECT_EQ(RunText(c.script, run), c.ok) << c.script;
        EXPECT_TRUE(log.Has(c.line)) << c.script << "\n" << log.All();
    }  // Lists keep an empty item between two separators, and a text that begins with one stays whole.
    LogLines log;
    Managers run;
    EXPECT_TRUE(RunText("arrange = 'a;;b;'\nheading = ';B'", run));
    EXPECT_EQ(run.options.GetList("arrange"), QStringList({"a", "", "b"}));
    EXPECT_EQ(run.options.GetList("heading"), QStringList({";B"}));
}
