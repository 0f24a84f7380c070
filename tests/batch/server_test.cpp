// Scripts against the stand-in on its sample site, behind in-memory channels: logon, selections, line
// commands and files, as an unattended run makes them.
#include "batch/script_host.h"
#include "batch/script_run.h"

#include "conversation/settings.h"
#include "script_fixture.h"
#include "selection/selection_settings.h"
#include "site.h"
#include "support/active_code_page.h"
#include "support/standin_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <thread>

using namespace qorin::test;

class ScriptServer : public StandinFixture {
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        ConversationConfig().batch = true;
        SelSettings().freeSqlAllowed = true;
    }
    void TearDown() override
    {
        host_.Logon() = ScriptLogon();
        StandinFixture::TearDown();
    }

    QString Dir() const { return QString::fromStdString(dir_.path()); }
    int Run(const QString& text, const CBifParser::Variables& extra = {})
    {
        CBifParser::Variables variables = {{"D", Dir()}, {"PASS", "secret"}};
        variables.insert(extra.begin(), extra.end());
        return RunScript(text, variables, &host_, 1, ';').exitCode;
    }
    std::string Read(const QString& name) const
    {
        QFile file(Dir() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
    }

    UnattendedScriptHost host_;
};

TEST_F(ScriptServer, LogsOnSelectsAndWritesThenGivesTheUsersLogonBack)
{
    LogLines log;
    host_.Logon().displayNames = {{1, "MINE"}};
    ConversationConfig().maxRows = 40;
    EXPECT_EQ(
        Run("logon = 'STANDIN;OPERATOR;^PASS^'\nmax_data_rows = 3\nset_title = 'Jobs'\n"
            "sql = 'select JOBNAME, PRIORITY from v_jobs order by JOBNAME'\ncreate_csv_file = '^D^/jobs.csv'\nexit"),
        0)
        << log.All();
    EXPECT_TRUE(log.Has("message (line 001): connected as OPERATOR, file: STANDIN"));
    EXPECT_TRUE(log.Has("message (line 004): document created (Jobs), records: 3"));
    EXPECT_FALSE(log.Has("secret"));
    const std::string csv = Read("jobs.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;
    EXPECT_EQ(csv.substr(0, 22), "\"JOBNAME\";\"PRIORITY\"\r\n");
    EXPECT_EQ(host_.Logon().tcp, nullptr);
    EXPECT_EQ(host_.Logon().displayNames, (std::map<int, QString> {{1, "MINE"}}));
    EXPECT_EQ(ConversationConfig().maxRows, 40);
}

// The server quotes a statement's text in its refusal; a title set earlier comes back in a later statement's
// line; the network trace shows the request. None shows a secret that went in.
TEST_F(ScriptServer, TheServersWordsAndALaterEchoHideTheSecretsThatWentIn)
{
    LogLines log;
    const int traced = ConversationConfig().netLevel;
    ConversationConfig().netLevel = 1;
    Run("logon = 'STANDIN;OPERATOR;^PASS^'\nset_title = 'T ^DB_PWD^'\nsql = 'select JOBNAME from v_jobs'\n"
        "sql = 'select JOBNAME from v_jobs where ^DB_PWD^'\nexit",
        {{"DB_PWD", "Zq7secretPW"}});
    ConversationConfig().netLevel = traced;
    EXPECT_TRUE(log.Has("where ***")) << log.All();  // the request as sent
    EXPECT_TRUE(log.Has("document created (T ***), records: ")) << log.All();
    EXPECT_TRUE(log.Has("SQL refused: no such column: ***")) << log.All();
    EXPECT_FALSE(log.Has("secretPW")) << log.All();
}

// The trace shows a request's first bytes only: a secret that the cut goes through leaves no beginning.
TEST_F(ScriptServer, TheNetworkTraceCutsNoSecretInTwo)
{
    LogLines log;
    QString script = QStringLiteral("logon = 'STANDIN;OPERATOR;^PASS^'\n");
    for (int pad = 120; pad < 220; ++pad)
        script +=
            QStringLiteral("sql = 'select JOBNAME from v_jobs where JOBNAME <> ''%1'' and JOBNAME <> ''^DB_PWD^'''\n")
                .arg(QString(pad, u'A'));
    const int traced = ConversationConfig().netLevel;
    ConversationConfig().netLevel = 1;
    Run(script + "exit", {{"DB_PWD", "Zq7secretPW"}});
    ConversationConfig().netLevel = traced;
    EXPECT_TRUE(log.Has("JOBNAME <> '***'")) << log.All();
    EXPECT_FALSE(log.Has("Zq7s")) << log.All();
}

// A secret in a request, with the trace and the network trace on: the server quoting a piece of it, or a
// word of it, and a tab in it, which the statement sends and the trace shows as a blank.
TEST_F(ScriptServer, NoPieceOfASecretInARequestStandsInTheLogOrTheTraces)
{
    struct Case {
        const char* name;
        const char* password;
        const char* script;
        const char* line;  // a line the log must hold
    };
    const Case cases[] = {
        {"a piece quoted", "Zq7#secretPW", "sql = 'select ^DB_PWD^ from v_jobs'", "SQL refused: near \"***\""},
        {"a word quoted", "Zq7 secretPW", "sql = 'select ^DB_PWD^ from v_jobs'", "no such column: ***"},
        {"a tab", "Zq7\tsecretPW", "sql = 'select JOBNAME from v_jobs where JOBNAME = ''^DB_PWD^'''",
            "JOBNAME = '***'"},
    };
    CLog& process = CLog::Process();
    const int message = process.MessageLevel(), trace = process.TraceLevel(), protocol = process.ProtocolLevel();
    const int traced = ConversationConfig().netLevel;
    process.SetLevels(message, 1, protocol);
    ConversationConfig().netLevel = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        Run(QStringLiteral("logon = 'STANDIN;OPERATOR;^PASS^'\n") + c.script, {{"DB_PWD", c.password}});
        EXPECT_TRUE(log.Has(c.line)) << log.All();
        for (const char* piece : {"secretPW", "Zq7", "q7#", "q7@", "7#s", "7@s", "7\ts", "7 s"})
            EXPECT_FALSE(log.Has(piece)) << piece << "\n" << log.All();
    }
    process.SetLevels(message, trace, protocol);
    ConversationConfig().netLevel = traced;
}

// A secret goes in the table page's bytes, as the trace reads them back: a character that the page cannot
// hold as "?", and under the Hebrew table in the visual order that the line around it gives it. The trace, the
// network trace and its file show none of these forms.
TEST_F(ScriptServer, ASecretIsMaskedInEveryFormARequestSendsItIn)
{
    struct Case {
        const char* name;
        int codePage;
        QString password;
        QString sent;  // the secret's form in the request's bytes
        const char* piece;  // a Latin piece of that form
    };
    const Case cases[] = {
        {"a combining accent", 0, QStringLiteral(u"Zq7#se\u0301cretPW"), QStringLiteral("Zq7#se?cretPW"), "cretPW"},
        {"Cyrillic", 0, QStringLiteral(u"ПарольSecret"), QStringLiteral("??????Secret"), "Secret"},
        {"Hebrew and Latin", 1255, QStringLiteral(u"סודי Zq7x"), QStringLiteral(u"ידוס Zq7x"), "Zq7x"},
        {"Hebrew alone", 1255, QStringLiteral(u"סודי"), QStringLiteral(u"ידוס"), nullptr},
    };
    CLog& process = CLog::Process();
    const int message = process.MessageLevel(), trace = process.TraceLevel(), protocol = process.ProtocolLevel();
    const int traced = ConversationConfig().netLevel;
    process.SetLevels(message, 1, protocol);
    ConversationConfig().netLevel = 1;
    ConversationConfig().logDirectory = Dir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ActiveCodePage page(c.codePage);
        // The trace is one file of the process, held open: each case reads what it added.
        const qint64 before = QFileInfo(Dir() + "/Data.log").size();
        LogLines log;
        Run("logon = 'STANDIN;OPERATOR;^PASS^'\nsql = 'select ''^MYPASS^'' as X from v_jobs'",
            {{"MYPASS", c.password}});
        QFile file(Dir() + "/Data.log");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly) && file.seek(before));
        const QString data = QString::fromUtf8(file.readAll());
        const QString everything = log.lines.join('\n') + "\n---- Data.log\n" + data;
        EXPECT_TRUE(data.contains("DPNL(select '***' as X from v_jobs)")) << data.toStdString();
        for (const QString& form : {c.password, c.sent, QString::fromLatin1(c.piece)})
            EXPECT_FALSE(!form.isEmpty() && everything.contains(form, Qt::CaseInsensitive))
                << form.toStdString() << "\n"
                << everything.toStdString();
    }
    process.SetLevels(message, trace, protocol);
    ConversationConfig().netLevel = traced;
    ConversationConfig().logDirectory.clear();
}

// The program's own words stay as they are where they equal a secret; only what came from the statement's
// values is masked.
TEST_F(ScriptServer, TheProgramsOwnWordsStandWhereTheyEqualASecret)
{
    struct Case {
        const char* password;
        const char* script;
        QString line;
    };
    const Case cases[] = {
        {"records", "sql = 'select JOBNAME from v_jobs where JOBNAME <> ''^DB_PWD^'''", "), records: "},
        {"operator", "sql = 'select JOBNAME from v_jobs'\nscan = ''\nif JOBNAME != 'x' ^DB_PWD^\nend-if\nend-scan",
            "an operator is expected after JOBNAME"},
        {"file", "sql = 'select JOBNAME from v_jobs'\ncreate_csv_file = '^D^/a/b/^DB_PWD^.csv'",
            "failed to open file: " + Dir() + "/a/b/***.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        LogLines log;
        Run(QStringLiteral("logon = 'STANDIN;OPERATOR;^PASS^'\n") + c.script, {{"DB_PWD", c.password}});
        EXPECT_TRUE(log.Has(c.line)) << log.All();
    }
}

TEST_F(ScriptServer, FailedLogonsAndAMissingConnectionStopTheRun)
{
    LogLines log;
    EXPECT_EQ(Run("logon = 'STANDIN;OPERATOR;wrong'\nexit"), 8);
    EXPECT_TRUE(log.Has("error   (line 001): invalid user name or password"));
    EXPECT_EQ(Run("logon = 'NOSUCH;OPERATOR;^PASS^'\nexit"), 8);
    EXPECT_TRUE(log.Has("error   (line 001): logon failed"));
    // A value that misses the three-part form is taken as a logon file: its echo stops before the password.
    EXPECT_EQ(Run("logon = 'STANDIN;;^PASS^'"), 8);
    EXPECT_TRUE(log.Has("error   (line 001): failed to open file: STANDIN")) << log.All();
    EXPECT_FALSE(log.Has("secret"));
}

TEST_F(ScriptServer, ScansASelectionAndFollowsLineCommandsPerRow)
{
    LogLines log;
    dir_.write("pay.sel", "BATCHJOBSJOBOVERVIEW\r\nBATCHJOBSJOBOVERVIEW_JOBNAME=EQPAYN001*\r\n");
    EXPECT_EQ(Run("logon = 'STANDIN;OPERATOR;^PASS^'\nset_title = 'Jobs'\nselection_file = '^D^/pay.sel'\n"
                  "scan = 'Jobs'\n  if PRIORITY > 50\n    set_title = 'Runs'\n    lncmd_exec_scan = 'Run times'\n"
                  "    create_csv_file = '^D^/runs/%JOBNAME%.csv'\n    close = 'Runs'\n  end-if\nend-scan\nexit"),
        0)
        << log.All();
    QStringList written = QDir(Dir() + "/runs").entryList(QDir::Files);
    EXPECT_FALSE(written.isEmpty());
    EXPECT_EQ(log.Count("document created (Runs)"), written.size());
    EXPECT_EQ(log.Count("scan started at line: 4"), log.Count("scan ended at line: 11"));
    for (const QString& name : written)
        EXPECT_EQ(Read("runs/" + name).substr(0, 10), "\"JOBNAME\";") << name.toStdString();
}

TEST_F(ScriptServer, ALoopConditionEndsAWalkThatComesBack)
{
    LogLines log;
    dir_.write("one.sel", "BATCHJOBSJOBOVERVIEW\r\nBATCHJOBSJOBOVERVIEW_JOBNAME=EQAMLN0138\r\n");
    EXPECT_EQ(Run("logon = 'STANDIN;OPERATOR;^PASS^'\nselection_file = '^D^/one.sel'\n"
                  "loop_condition = 'Dependencies - Successors;JOBNAME'\ngoto follow\nexit\n"
                  "follow:\nscan = ''\n  lncmd_exec_scan = 'Dependencies - Successors'\n  goto next\nend-scan\nexit\n"
                  "next:\nscan = ''\n  lncmd_exec_scan = 'Successor job'\n  goto follow\nend-scan\nexit"),
        0)
        << log.All();
    EXPECT_TRUE(log.Has("message (line 008): loop detected for: JOBNAME="));
    EXPECT_TRUE(log.Has("message (line 008): scan stopped due to loop"));
}

TEST_F(ScriptServer, LineCommandsOnAllRowsAndTheEmptyStop)
{
    LogLines log;
    EXPECT_EQ(Run("logon = 'STANDIN;OPERATOR;^PASS^'\nselection_file = '^D^/pay.sel'\nexit"), 8);
    dir_.write("pay.sel", "BATCHJOBSJOBOVERVIEW\r\nBATCHJOBSJOBOVERVIEW_JOBNAME=EQPAYN0010\r\n");
    EXPECT_EQ(Run("logon = 'STANDIN;OPERATOR;^PASS^'\nselection_file = '^D^/pay.sel'\n"
                  "lncmd_exec = 'Batch - Jobs - Job overview;run times'\nlncmd_exec = 'nope'\n"),
        8);
    EXPECT_TRUE(log.Has("message (line 003): document created (Run times), records: "));
    EXPECT_TRUE(log.Has("error   (line 004): unknown line command requested: nope"));
    EXPECT_EQ(Run("logon = 'STANDIN;OPERATOR;^PASS^'\nstop_on_empty = Y\n"
                  "sql = 'select JOBNAME from v_jobs where JOBNAME = ''NONE'''\nset_title = 'never'"),
        8);
    EXPECT_TRUE(log.Has("processing has been stopped due to stop_on_empty option"));
    EXPECT_FALSE(log.Has("title set: never"));
}

TEST_F(ScriptServer, ALostServerEndsTheRunWithAnError)
{
    LogLines log;
    CBifParser parser(
        "logon = 'STANDIN;OPERATOR;^PASS^'\nsql = 'select JOBNAME from v_jobs'", {{"PASS", "secret"}}, 1, &host_);
    parser.StripComments();
    ASSERT_TRUE(parser.Parse());
    Managers run;
    ASSERT_TRUE(parser.Statement(0)->Clone()->Exec(&run.data, &run.options, &run.loops, &run.files));
    for (auto& server : servers_)
        server->Shutdown();
    auto sql = parser.Statement(1)->Clone();
    EXPECT_FALSE(sql->Exec(&run.data, &run.options, &run.loops, &run.files));
    EXPECT_TRUE(log.Has("error while executing the command")) << log.All();
}
