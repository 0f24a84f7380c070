// The client's request sequences against the stand-in on the sample site.
#include "conversation/record_data.h"
#include "conversation/request_worker.h"
#include "support/standin_fixture.h"

#include <chrono>

namespace {

class Conversation : public StandinFixture {
protected:
    // The 1,200,000-row history with the limit 999,999, on the worker.
    bool StartLongAnswer(RequestWorker& worker, protocol::Answers& result)
    {
        CTcp* tcp = connection_.tcp.get();
        return worker.Start([tcp, &result](RequestContext& context) {
            return requests::GetResult(*tcp, 300, CSearchRequest(), -1, result, context);
        });
    }
};

TEST_F(Conversation, LogsOnAndListsDisplaysWithVersion)
{
    ASSERT_EQ(Connect(), StatusOk);
    ASSERT_TRUE(connection_.tcp && connection_.answers.displays && connection_.answers.version);
    EXPECT_TRUE(connection_.answers.version->IsFreeSqlEnabled());
    EXPECT_EQ(connection_.answers.version->Value("MLT"), "Y");
    auto names = connection_.answers.displays->GetDisplayNames();
    EXPECT_EQ(names.at(100), "OPCJOBS");
    EXPECT_EQ(connection_.answers.displays->GetDisplayTexts().at("OPCJOBS"), "Batch - Jobs - Job overview");
    EXPECT_EQ(connection_.answers.displays->GetDisplayVersions().at("SMFHIST"), 1);
}

TEST_F(Conversation, WrongPasswordIsRefusedAndMissingFileFailsToConnect)
{
    EXPECT_EQ(Connect("wrong"), StatusLogonRefused);
    RequestContext context;
    requests::Connection other;
    EXPECT_EQ(requests::Connect("nosuchfile", {"OPERATOR", "secret", {}, {}}, other, context), StatusConnectFailed);
}

TEST_F(Conversation, SelectsFetchesAndCutsRowsIntoTypedFields)
{
    ASSERT_EQ(Connect(), StatusOk);
    CTcp& tcp = *connection_.tcp;
    RequestContext context;
    protocol::Answers panel;
    ASSERT_EQ(requests::SelectDisplay(tcp, 110, panel, context), StatusOk);
    ASSERT_TRUE(panel.panel);
    EXPECT_EQ(panel.panel->HEADER, "Batch - Jobs - Run times");
    ASSERT_GE(panel.panel->COUNT, 3);
    EXPECT_EQ(panel.panel->m_mapColumns.at(1).HEADER, "JOBNAME");

    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", "PAYN0010")};
    request.m_mapRows[2] = {Row("EQ", "PAY")};
    protocol::Answers result;
    ASSERT_EQ(requests::GetResult(tcp, 110, request, 0, result, context), StatusOk);
    ASSERT_TRUE(result.table && result.legend && result.commands && result.loadInfo);
    ASSERT_EQ(result.rows.size(), 7u);  // a week of nights
    EXPECT_EQ(result.legend->Text(1), "Job name");
    EXPECT_EQ(result.commands->m_mapCommands.at(1).name, "JOB");

    CRecordData record;
    ASSERT_TRUE(CRecordData::Create(record, result.rows[0]->Text(), *result.table, result.legend->m_mapLegend, true));
    EXPECT_EQ(record.GetField("Job name")->GetText(), "PAYN0010");
    QDateTime started;
    ASSERT_TRUE(record.GetField("Started")->GetDate(started));
    EXPECT_TRUE(started.isValid());
    EXPECT_FALSE(record.GetField("Records")->GetText().isEmpty());
}

TEST_F(Conversation, WildcardsOperatorsAndLinksSelectTheRightRows)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    struct Case {
        std::list<CSearchElement> rows;
        size_t expected;
    };
    const Case cases[] = {
        {{Row("EQ", "PAYN001*")}, 3},  // PAYN0010, 0014, 0018
        {{Row("EQ", "PAYN00 4")}, 5},  // an inner blank is one character: 0014, 0034 ... 0094
        {{Row("EQ", "PAYN0010", "O"), Row("EQ", "LDGN0010")}, 2},
        {{Row("GE", "PAYN0990", "A"), Row("LT", "PAYN1000")}, 3},  // 0990, 0994, 0998
        {{Row("SA", "")}, 3000},
    };
    for (const Case& c : cases) {
        CSearchRequest request;
        request.m_mapRows[1] = c.rows;
        protocol::Answers result;
        ASSERT_EQ(requests::GetResult(*connection_.tcp, 100, request, 0, result, context), StatusOk);
        EXPECT_EQ(result.rows.size(), c.expected) << c.rows.front().m_strValue.toStdString();
    }
}

TEST_F(Conversation, RowLimitGivesTheMoreLinesFlag)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    protocol::Answers result;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 100, CSearchRequest(), 25, result, context), StatusOk);
    EXPECT_EQ(result.rows.size(), 25u);
    EXPECT_TRUE(result.moreLines);
    EXPECT_FALSE(result.messages.HasErrors());
}

TEST_F(Conversation, SqlRunsReadOnlyAndFreeSqlIsDescribed)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    CSearchRequest request;
    request.m_strSql = "SELECT jobname, seconds FROM runs WHERE jobname = 'LDGN0010' ORDER BY run_date";
    request.m_nFreeSql = 1;
    protocol::Answers result;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 0, request, 0, result, context), StatusOk);
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.rows.size(), 7u);
    EXPECT_EQ(result.table->m_mapColumns.at(2).TYPE, 13);
    for (const char* sql : {"DELETE FROM jobs", "SELECT 1; DROP TABLE jobs", "ATTACH '/tmp/x.db' AS x",
             "PRAGMA writable_schema=1", "SELECT * FROM jobs; SELECT 2"}) {
        CSearchRequest bad;
        bad.m_strSql = sql;
        bad.m_nFreeSql = 1;
        protocol::Answers refused;
        requests::GetResult(*connection_.tcp, 0, bad, 0, refused, context);
        EXPECT_TRUE(refused.messages.HasErrors()) << sql;
        EXPECT_TRUE(refused.rows.empty()) << sql;
    }
    protocol::Answers after;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 0, request, 0, after, context), StatusOk);
    EXPECT_EQ(after.rows.size(), 7u);
}

TEST_F(Conversation, LineCommandAndBrowse)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", "CRDN0102", "O"), Row("EQ", "CRDN0106")};
    protocol::Answers jobs;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 100, request, 0, jobs, context), StatusOk);
    ASSERT_EQ(jobs.rows.size(), 2u);

    requests::LineCommand runs {100, 1, false, {jobs.rows[0]->Text(), jobs.rows[1]->Text()}};
    protocol::Answers result;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, runs, result, context), StatusOk);
    EXPECT_EQ(result.rows.size(), 14u);
    EXPECT_EQ(result.table->DSPL_ID, 110);
    // "All" on a long table: thousands of rows in one line command.
    requests::LineCommand one {100, 1, false, {jobs.rows[1]->Text()}};
    protocol::Answers oneResult;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, one, oneResult, context), StatusOk);
    requests::LineCommand many {100, 1, false, std::vector<QByteArray>(2500, jobs.rows[1]->Text())};
    protocol::Answers manyResult;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, many, manyResult, context), StatusOk);
    EXPECT_FALSE(manyResult.messages.HasErrors());
    EXPECT_GT(oneResult.rows.size(), 0u);
    EXPECT_EQ(manyResult.rows.size(), oneResult.rows.size());

    requests::LineCommand browse {100, 4, true, {jobs.rows[0]->Text()}};
    protocol::Answers text;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, browse, text, context), StatusOk);
    ASSERT_TRUE(text.browse);
    EXPECT_EQ(text.browse->m_strMember, "CRDN0102");
    // The member's whole text: its job card, then steps with their DD statements.
    ASSERT_GE(text.rows.size(), 8u);
    EXPECT_EQ(text.rows[0]->View().substr(11, 15), "//CRDN0102 JOB ");
    EXPECT_TRUE(text.rows.back()->View().find("SYSOUT=*") != std::string_view::npos);

    // A line command without rows says nothing of its own: the client's "No data have been found." is the one
    // word. A selection without rows still says so.
    QByteArray gone = jobs.rows[0]->Text();
    gone.replace("CRDN0102", "NOSUCH01");
    requests::LineCommand nothing {100, 4, true, {gone}};
    protocol::Answers none;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, nothing, none, context), StatusOk);
    EXPECT_TRUE(none.browse && none.rows.empty());
    EXPECT_TRUE(none.messages.IsEmpty()) << none.messages.Joined().toStdString();
    request.m_mapRows[1] = {Row("EQ", "NOSUCH01")};
    protocol::Answers noJobs;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 100, request, 0, noJobs, context), StatusOk);
    EXPECT_TRUE(noJobs.messages.Joined().contains("UMRI0001")) << noJobs.messages.Joined().toStdString();
}

// A browse answers as a host does: an 11-character prefix before each line, cut at the browse lines and
// told by HPMORELINES alone, starting at the line that a third key names.
TEST_F(Conversation, BrowseIsCutAtTheBrowseLinesAndStartsAtTheNamedLine)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    CSearchRequest request;
    request.m_mapRows[2] = {Row("EQ", "BIGLEDGR")};
    protocol::Answers members;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 250, request, 0, members, context), StatusOk);
    ASSERT_EQ(members.rows.size(), 1u);
    const int saved = ConversationConfig().browseLines;
    ConversationConfig().browseLines = 500;
    requests::LineCommand browse {250, 1, true, {members.rows[0]->Text()}};
    protocol::Answers text;
    const ERequestStatus status = requests::GetLnCmdResult(*connection_.tcp, browse, text, context);
    ConversationConfig().browseLines = saved;
    ASSERT_EQ(status, StatusOk);
    ASSERT_TRUE(text.browse);
    EXPECT_EQ(text.browse->m_strDsn, "PROD.LDG.COBOL");
    EXPECT_EQ(text.browse->m_nStartLine, 1);
    EXPECT_TRUE(text.moreLines);
    EXPECT_FALSE(text.messages.HasErrors());
    ASSERT_EQ(text.rows.size(), 500u);
    EXPECT_EQ(text.rows[1]->View().substr(0, 18), "000002     000200 ");

    protocol::Answers calls;
    request.m_mapRows.clear();
    request.m_mapRows[2] = {Row("EQ", "PAYCALC")};
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 253, request, 0, calls, context), StatusOk);
    ASSERT_FALSE(calls.rows.empty());
    const int line = std::stoi(std::string(calls.rows[0]->View().substr(28, 6)));
    requests::LineCommand atCall {253, 1, true, {calls.rows[0]->Text()}};
    protocol::Answers called;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, atCall, called, context), StatusOk);
    ASSERT_TRUE(called.browse);
    EXPECT_GT(line, 1);
    EXPECT_EQ(called.browse->m_nStartLine, line);
    EXPECT_FALSE(called.moreLines);
    EXPECT_NE(called.rows[size_t(line - 1)]->View().find("CALL '"), std::string_view::npos);
}

// The server asks for a z/OS logon before a held line command runs: Cancel abandons the command, a refused
// logon gives the server's message and keeps the conversation, and a good one runs the command.
TEST_F(Conversation, ZosLogonIsAskedForAndCanBeCancelledOrRefused)
{
    ASSERT_EQ(Connect(), StatusOk);
    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", "DEPN0010")};
    RequestContext context;
    protocol::Answers jobs;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 100, request, 0, jobs, context), StatusOk);
    requests::LineCommand hold {100, 5, true, {jobs.rows[0]->Text()}};
    auto logon = [](RequestContext& asking, const char* user, const char* password, int* asked = nullptr) {
        asking.zosLogon = [=](QString& name, QByteArray& secret) {
            if (asked)
                ++*asked;
            name = user;
            secret = password;
            return true;
        };
    };

    RequestContext cancelled;
    cancelled.zosLogon = [](QString&, QByteArray&) { return false; };
    protocol::Answers none;
    EXPECT_EQ(requests::GetLnCmdResult(*connection_.tcp, hold, none, cancelled), StatusStoppedByUser);
    EXPECT_TRUE(none.rows.empty());

    RequestContext wrong;
    logon(wrong, "SOMEONE", "guess");
    protocol::Answers refused;
    EXPECT_EQ(requests::GetLnCmdResult(*connection_.tcp, hold, refused, wrong), StatusOk);
    EXPECT_TRUE(refused.messages.HasErrors());
    EXPECT_TRUE(refused.rows.empty());
    protocol::Answers again;
    EXPECT_EQ(requests::GetResult(*connection_.tcp, 100, request, 0, again, context), StatusOk);
    EXPECT_EQ(again.rows.size(), 1u);

    RequestContext given;
    int asked = 0;
    logon(given, "OPERATOR", "secret", &asked);
    protocol::Answers held;
    ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, hold, held, given), StatusOk);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(held.rows.size(), 1u);
}

TEST_F(Conversation, DependencyLevelsWalkTheNet)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    protocol::Answers none;
    ASSERT_EQ(requests::GetDepByLevel(*connection_.tcp, "OPCLEVELS", 0, 0, {"PAYN0010"}, none, context), StatusOk);
    EXPECT_EQ(none.rows.size(), 1u);
    protocol::Answers some;
    ASSERT_EQ(requests::GetDepByLevel(*connection_.tcp, "OPCLEVELS", 0, 2, {"PAYN0010"}, some, context), StatusOk);
    EXPECT_GT(some.rows.size(), 1u);

    CSearchRequest request;
    request.m_nLevels = 1;
    request.m_nSuccLevel = 2;
    request.m_mapRows[1] = {Row("EQ", "PAYN0010")};
    protocol::Answers same;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 130, request, 0, same, context), StatusOk);
    EXPECT_EQ(same.rows.size(), some.rows.size());
}

TEST_F(Conversation, GetDataTakesFieldNumberCriteria)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    protocol::Answers result;
    ASSERT_EQ(requests::GetData(*connection_.tcp, 100, "&FLDNUM(1)='STMN0010' AND &FLDNUM(2)='STM'", result, context),
        StatusOk);
    EXPECT_EQ(result.rows.size(), 1u);
    protocol::Answers quoted;
    ASSERT_EQ(requests::GetData(*connection_.tcp, 100, "&FLDNUM(1)='X'' OR ''1''=''1'", quoted, context), StatusOk);
    EXPECT_TRUE(quoted.rows.empty());
}

// Cancel a 999,999-row answer through the worker, then fetch again on the same connection.
TEST_F(Conversation, StopsALongAnswerKeepsRowsAndFetchesAgain)
{
    ASSERT_EQ(Connect(), StatusOk);
    protocol::Answers result;
    RequestWorker worker;
    CTcp* tcp = connection_.tcp.get();
    ASSERT_TRUE(StartLongAnswer(worker, result));
    EXPECT_FALSE(RequestWorker::AnyRunning() && worker.Start([](RequestContext&) { return StatusOk; }));
    while (worker.Context().received < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    worker.Stop();
    ASSERT_TRUE(worker.WaitFor(10000));
    worker.Join();
    EXPECT_EQ(worker.Status(), StatusStoppedPartial);
    EXPECT_EQ(CurrentStatus(), StatusStoppedPartial);
    EXPECT_GE(result.rows.size(), 5000u);
    EXPECT_LT(result.rows.size(), 999999u);

    RequestContext context;
    protocol::Answers again;
    ASSERT_EQ(requests::GetResult(*tcp, 100, CSearchRequest(), 10, again, context), StatusOk);
    EXPECT_EQ(again.rows.size(), 10u);
}

TEST_F(Conversation, ServerKilledMidAnswerGivesTcpErrorAndKeepsRows)
{
    ASSERT_EQ(Connect(), StatusOk);
    protocol::Answers result;
    RequestContext context;
    std::thread killer([&] {
        while (context.received < 2000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        servers_.back()->Shutdown();
    });
    EXPECT_EQ(requests::GetResult(*connection_.tcp, 300, CSearchRequest(), -1, result, context), StatusTcpError);
    killer.join();
    EXPECT_GE(result.rows.size(), 2000u);
    EXPECT_FALSE(connection_.tcp->m_strError.isEmpty());
    // The client reconnects and goes on.
    ASSERT_TRUE(connection_.tcp->SilentReconnect());
    protocol::Answers again;
    RequestContext next;
    EXPECT_EQ(requests::GetResult(*connection_.tcp, 100, CSearchRequest(), 3, again, next), StatusOk);
    EXPECT_EQ(again.rows.size(), 3u);
}

TEST_F(Conversation, EndByForceShutsTheSocketAndKeepsRows)
{
    ASSERT_EQ(Connect(), StatusOk);
    protocol::Answers result;
    RequestWorker worker;
    CTcp* tcp = connection_.tcp.get();
    ASSERT_TRUE(StartLongAnswer(worker, result));
    while (worker.Context().received < 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.EndByForce(tcp);
    ASSERT_TRUE(worker.WaitFor(10000));
    worker.Join();
    EXPECT_EQ(worker.Status(), StatusEndedByForce);
    EXPECT_GE(result.rows.size(), 1000u);
}

}  // namespace

// Client SQL that would run for ever is ended at its time limit, or at once when its client has gone; the
// site's own statements have no limit.
TEST(StandinSql, UntrustedStatementsEndAtTheirLimitOrWithTheirClient)
{
    QString error;
    auto db = standin::Connection::Open(STANDIN_SAMPLE_SITE, error);
    ASSERT_TRUE(db) << error.toStdString();
    const QByteArray endless = "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT count(*) FROM r";
    struct Case {
        const char* name;
        int seconds;
        bool gone;
    };
    for (const Case& c : {Case {"time limit", 1, false}, Case {"client gone", 100, true}}) {
        SCOPED_TRACE(c.name);
        db->LimitUntrusted(c.seconds, [gone = c.gone] { return gone; });
        sqlite3_stmt* statement = db->Prepare(endless, true, error);
        ASSERT_NE(statement, nullptr) << error.toStdString();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(sqlite3_step(statement), SQLITE_INTERRUPT);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        sqlite3_finalize(statement);
    }
    db->LimitUntrusted(1, [] { return true; });
    sqlite3_stmt* own = db->Prepare("SELECT count(*) FROM jobs", false, error);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(sqlite3_step(own), SQLITE_ROW);
    sqlite3_finalize(own);
}

// Client SQL is one statement; any number of blanks and semicolons may follow it, and are read in one pass.
TEST(StandinSql, OneStatementWithTrailingSemicolons)
{
    QString error;
    auto db = standin::Connection::Open(STANDIN_SAMPLE_SITE, error);
    ASSERT_TRUE(db) << error.toStdString();
    const QByteArray many = "SELECT count(*) FROM jobs" + QByteArray(1500000, ';') + " \r\n";
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* statement = db->Prepare(many, true, error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_NE(statement, nullptr) << error.toStdString();
    sqlite3_finalize(statement);

    for (const char* second : {"SELECT 1; ; SELECT 2", "SELECT 1;;\n x"}) {
        EXPECT_EQ(db->Prepare(second, true, error), nullptr) << second;
        EXPECT_EQ(error, "Only one SQL statement is allowed");
    }
}
