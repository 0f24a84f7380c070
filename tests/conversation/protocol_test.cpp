// The codec from both ends, and the client's handling of broken or silent servers.
#include "conversation/protocol.h"
#include "conversation/requests.h"
#include "conversation/settings.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/received_text.h"
#include "foundation/secret_text.h"
#include "foundation/text_file.h"
#include "support/active_code_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

CSearchElement Row(const char* oper, const char* value, const char* link = " ")
{
    CSearchElement element;
    element.m_strOperator = oper;
    element.m_strValue = value;
    element.m_strLink = link;
    return element;
}

TEST(Protocol, CriteriaRoundTripWithBlanksQuotesAndSeveralRows)
{
    CSearchRequest request;
    request.m_mapRows[1] = {Row("EQ", " A B  ")};
    request.m_mapRows[3] = {Row("GE", "1", "A"), Row("LT", "9", "O"), Row("EQ", "it's 99 ")};
    request.m_mapRows[4] = {};  // emptied by the normalisation: not sent
    request.m_nLevels = 1;
    request.m_nPredLevel = 2;
    request.m_nSuccLevel = 999;
    auto parsed = protocol::ParseRequest(protocol::GetResult(42, request));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name, "PHGETRESULTDEP");
    EXPECT_EQ(parsed->display, 42);
    EXPECT_EQ(parsed->predLevel, 2);
    EXPECT_EQ(parsed->succLevel, 999);
    ASSERT_EQ(parsed->criteria.size(), 2u);
    EXPECT_EQ(parsed->criteria.at(1)[0].value, " A B  ");
    const auto& three = parsed->criteria.at(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].link, 'A');
    EXPECT_EQ(three[1].oper, "LT");
    EXPECT_EQ(three[2].value, "it's 99 ");
    EXPECT_EQ(three[2].link, ' ');
}

TEST(Protocol, SqlAndLongRequestsSpanRecords)
{
    CSearchRequest request;
    request.m_strSql = "SELECT '" + QString(70000, 'x') + "' FROM T";
    request.m_mapRows[1] = {Row("EQ", "ignored")};
    protocol::Records records = protocol::GetResult(7, request);
    ASSERT_EQ(records.size(), 3u);
    for (const QByteArray& record : records)
        EXPECT_LE(record.size(), wire::kMaxPayload);
    EXPECT_TRUE(records.front().startsWith("PHGETSQLRESULT 000007 DPNL(SELECT"));
    auto parsed = protocol::ParseRequest(records);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->sql, EncodeAnsi(request.m_strSql));
    EXPECT_TRUE(parsed->criteria.empty());
    request.m_nFreeSql = 1;
    EXPECT_EQ(protocol::ParseRequest(protocol::GetResult(0, request))->name, "PHGETFREESQLRESULT");
}

// What the user typed goes in the table page's bytes, which the translation table turns into the host's: SQL
// as the server's texts come (Hebrew in visual order), a search value as the normalisation left it. A key taken
// from a received row keeps the bytes it came in.
TEST(Protocol, TypedTextsGoInTheTablePagesBytes)
{
    const struct {
        int page;
        int bytesPage;  // the Windows page the table's bytes are in
        const char16_t* typed;
        const char16_t* host;  // in the host's order
    } cases[] = {{1255, 1255, u"שלום", u"םולש"}, {932, 932, u"日本語", u"日本語"}, {1363, 949, u"한국", u"한국"},
        {1381, 936, u"中文", u"中文"}, {0, 1252, u"Müller", u"Müller"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const qorin::test::ActiveCodePage page(c.page);
        const QString typed = QString::fromUtf16(c.typed);
        const QByteArray bytes = CStdioFileEx::ToNarrow(typed, c.bytesPage);
        CSearchRequest request;
        request.m_strSql = "SELECT '" + typed + "' AS X FROM V_JOBS";
        auto sql = protocol::ParseRequest(protocol::GetResult(7, request));
        ASSERT_TRUE(sql);
        EXPECT_EQ(sql->sql,
            "SELECT '" + CStdioFileEx::ToNarrow(QString::fromUtf16(c.host), c.bytesPage) + "' AS X FROM V_JOBS");
        request.m_strSql.clear();
        CSearchElement value = Row("EQ", "");
        value.m_strValue = typed;
        request.m_mapRows[1] = {value};
        auto search = protocol::ParseRequest(protocol::GetResult(7, request));
        ASSERT_TRUE(search);
        EXPECT_EQ(search->criteria.at(1)[0].value, bytes);
        const QString receivedKey = DecodeAnsi(bytes);
        EXPECT_EQ(protocol::GetDepByLevel("G", 1, 1, {receivedKey}).front(),
            "PHGETDEPBYLEVEL DISPLAY=G;PLEVEL=1;SLEVEL=1;KEY1=" + bytes);
    }
}

TEST(Protocol, OtherRequestsKeepTheirFragments)
{
    QByteArray dep = protocol::GetDepByLevel("GRAPHOPC", 1, 2, {"JOBA", "JOBB"}).front();
    EXPECT_EQ(dep, "PHGETDEPBYLEVEL DISPLAY=GRAPHOPC;PLEVEL=1;SLEVEL=2;KEY1=JOBA;KEY2=JOBB");
    auto parsed = protocol::ParseRequest({dep});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->rows.size(), 2u);
    auto command = protocol::ParseRequest(protocol::LineCommand(100, 4, {"row one", "row two"}));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->name, "PHSOMELNCMD");
    EXPECT_EQ(command->rows[1], "row two");
    protocol::Options options;
    options.maxRows = 999999;
    options.graphLevels["GRAPHOPC"] = {3, 4};
    auto parsedOptions = protocol::ParseRequest(protocol::OptionsRequest(options));
    ASSERT_TRUE(parsedOptions);
    EXPECT_EQ(parsedOptions->options.maxRows, 999999);
    EXPECT_EQ(parsedOptions->options.graphLevels.at("GRAPHOPC").second, 4);
    for (const char* bad : {"PHSELDSPL 12", "PHGETRESULT 000001 001 EQ  99:x", "PHLNCMD 000001 001 2 1:a 1:b", "NOSUCH",
             "PHGETDEPBYLEVEL PLEVEL=1", "PHGETSQLRESULT 000001 DPNL(x"})
        EXPECT_FALSE(protocol::ParseRequest({bad})) << bad;
}

TEST(Protocol, AnswersRoundTrip)
{
    protocol::Answers answers;
    QString error;
    CTcpHPTPnl table;
    table.DSPL_ID = 5;
    table.DSPL_NAME = "GRAPHX";
    table.HEADER = "Header with blanks";
    table.AddColumn("A B", 1, 8, 0, 4, 8, 1);
    table.AddColumn("N", 9, 4, 0, 2, 4, 10);
    table.COL_CNT = 2;
    CTcpHPLnCmd commands;
    commands.m_mapCommands[1] = {"BROWSE", "Browse - JCL", 1};
    CTcpHPLoadInfo info;
    info.m_mapLoadTimes["OPC"] = QDateTime(QDate(2026, 12, 20), QTime(21, 30));
    for (const QByteArray& record :
        {protocol::TPnl(table), protocol::LnCmds(commands), protocol::LoadInfo(info),
            protocol::Message("UMRE0001", "Bad thing"), protocol::ResultLine("row\xe4 bytes  "), protocol::MoreLines()})
        ASSERT_TRUE(protocol::AddAnswer(answers, record, error)) << record.constData() << error.toStdString();
    EXPECT_EQ(answers.table->HEADER, "Header with blanks");
    EXPECT_EQ(answers.table->m_mapColumns.at(2).FORMAT_RECEIVED, 10);
    EXPECT_EQ(answers.commands->m_mapCommands.at(1).text, "Browse - JCL");
    EXPECT_EQ(answers.commands->m_mapCommands.at(1).flag, 1);
    EXPECT_EQ(answers.loadInfo->m_mapLoadTimes.at("OPC").time().hour(), 21);
    EXPECT_TRUE(answers.messages.HasErrors());
    EXPECT_EQ(answers.rows[0]->View(), "row\xe4 bytes  ");
    EXPECT_TRUE(answers.moreLines);
    for (const char* bad : {"HPTPNL DSPL_ID=x", "HPLNCMD short", "HPLOADINFO A 2026", "HPWHAT", "HPMSG CODE=3:abcdef"})
        EXPECT_FALSE(protocol::AddAnswer(answers, bad, error)) << bad;
}

TEST(Protocol, MessagesCountAsErrorsOnlyWithLongNonInformationCodes)
{
    CTcpMsg messages;
    messages.Add("UMRI0001", "information");
    messages.Add("", "No connection to the server is active.");
    messages.Add("E12", "short");
    EXPECT_FALSE(messages.HasErrors());
    messages.Add("UMRE0001", "error");
    EXPECT_TRUE(messages.HasErrors());
}

// A fake server that answers each request with the given records.
struct FakeServer {
    channel::MemoryPair pair;
    std::thread thread;
    CTcp tcp;
    FakeServer(std::vector<QByteArray> answer, int timeoutMs = 0) : pair(channel::MakeMemoryPair(timeoutMs))
    {
        channel::Channel* server = pair.server.get();
        thread = std::thread([server, answer] {
            for (;;) {
                QByteArray record;
                bool ended = false;
                do {
                    if (server->Receive(record, ended) != channel::kOk)
                        return;
                } while (!ended);
                for (size_t at = 0; at < answer.size(); ++at)
                    server->Send(answer[at], at + 1 == answer.size());
                if (answer.empty())
                    return;  // silent: never answers
            }
        });
        auto client = std::make_shared<std::unique_ptr<channel::Channel>>(std::move(pair.client));
        CTcp::SetConnector([client](const CTcp::_TCP_FILE_INFO&, const CTcp::LogonData&,
                               std::unique_ptr<channel::Channel>& made, QString&) {
            made = std::move(*client);
            return 0;
        });
        tcp.Connect({}, {});
        CTcp::SetConnector({});
    }
    ~FakeServer()
    {
        tcp.Shutdown();
        pair.server->Shutdown();
        thread.join();
    }
};

TEST(Protocol, MalformedAnswerGivesStatusOneAfterDrainingAndTheClientGoesOn)
{
    FakeServer server({protocol::ResultLine("one"), "HPTPNL COL_CNT=garbage", protocol::ResultLine("two")});
    protocol::Answers answers;
    RequestContext context;
    EXPECT_EQ(server.tcp.Exchange(protocol::Ready(), answers, context), StatusTcpError);
    EXPECT_TRUE(server.tcp.m_strError.contains("Malformed"));
    EXPECT_EQ(answers.rows.size(), 1u);
    protocol::Answers next;
    EXPECT_EQ(server.tcp.Exchange(protocol::Ready(), next, context), StatusTcpError);
    EXPECT_EQ(next.rows.size(), 1u);  // the same server again: the turn was drained
}

TEST(Protocol, TimeOutGivesStatusOne)
{
    FakeServer server({}, 100);
    protocol::Answers answers;
    RequestContext context;
    EXPECT_EQ(server.tcp.Exchange(protocol::Ready(), answers, context), StatusTcpError);
    EXPECT_EQ(server.tcp.m_nRc, channel::kTimeout);
}

// A server that answers after the client gave up: its late answer must not pass for the next request's.
TEST(Protocol, AnAnswerCutOffByTheTimeOutEndsTheConversation)
{
    channel::MemoryPair pair = channel::MakeMemoryPair(100);
    channel::Channel* server = pair.server.get();
    std::thread late([server] {
        QByteArray record;
        bool ended = false;
        while (!ended)
            if (int rc = server->Receive(record, ended); rc != channel::kOk && rc != channel::kTimeout)
                return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server->Send(protocol::ResultLine("late"), true);
    });
    auto client = std::make_shared<std::unique_ptr<channel::Channel>>(std::move(pair.client));
    CTcp::SetConnector([client](const CTcp::_TCP_FILE_INFO&, const CTcp::LogonData&,
                           std::unique_ptr<channel::Channel>& made, QString&) {
        made = std::move(*client);
        return 0;
    });
    CTcp tcp;
    ASSERT_EQ(tcp.Connect({}, {}), 0);
    CTcp::SetConnector({});

    RequestContext context;
    protocol::Answers first;
    EXPECT_EQ(tcp.Exchange(protocol::Ready(), first, context), StatusTcpError);
    late.join();
    protocol::Answers next;
    EXPECT_EQ(tcp.Exchange(protocol::Ready(), next, context), StatusNoConnection);
    EXPECT_TRUE(next.rows.empty());
    EXPECT_EQ(tcp.m_strError, "No connection to the server is active.");
}

// The protocol page of the output pane gets each record as the traffic file does, the z/OS password never.
TEST(Protocol, TrafficIsMirroredToTheProtocolPage)
{
    struct Pane : CLogSink {
        std::vector<std::pair<char, QString>> lines;
        void OutputLine(char colour, char kind, const QString& text) override
        {
            if (kind == 'N')
                lines.emplace_back(colour, text);
        }
    } pane;
    CLogSink* before = CLog::Process().OutputWindow();
    CLog::Process().SetOutputWindow(&pane);
    const int level = ConversationConfig().netLevel;
    ConversationConfig().netLevel = 1;

    FakeServer server({"HPOK"});
    protocol::Answers answers;
    RequestContext context;
    EXPECT_EQ(server.tcp.Exchange(protocol::Ready(), answers, context), StatusOk);
    EXPECT_EQ(server.tcp.Exchange(protocol::ZosLogon("OPERATOR", "secret"), answers, context), StatusOk);
    ConversationConfig().netLevel = level;
    CLog::Process().SetOutputWindow(before);

    ASSERT_EQ(pane.lines.size(), 4u);
    EXPECT_EQ(pane.lines[0].first, 'B');
    EXPECT_TRUE(pane.lines[0].second.contains("B 7 PHREADY"));
    EXPECT_EQ(pane.lines[1].first, 'K');
    EXPECT_TRUE(pane.lines[1].second.contains("K 4 HPOK"));
    EXPECT_TRUE(pane.lines[2].second.contains("PHZOSLOGON"));
    for (const auto& [colour, text] : pane.lines)
        EXPECT_FALSE(text.contains("secret") || text.contains("OPERATOR")) << text.toStdString();
}

// A secret typed in Hebrew goes in the table page's bytes, in visual order; the trace reads them back as the
// program shows received texts, and masks it.
TEST(Protocol, TheTraceMasksASecretInTheTablePagesBytes)
{
    struct Pane : CLogSink {
        QStringList lines;
        void OutputLine(char, char kind, const QString& text) override
        {
            if (kind == 'N')
                lines << text;
        }
    } pane;
    CLogSink* before = CLog::Process().OutputWindow();
    CLog::Process().SetOutputWindow(&pane);
    const int level = ConversationConfig().netLevel;
    ConversationConfig().netLevel = 1;
    const qorin::test::ActiveCodePage hebrew(1255);
    const QString secret = QStringLiteral(u"סודי7");
    {
        const std::vector<SecretText> secrets {SecretText(secret)};
        const TracedSecrets scope(secrets);
        FakeServer server({"HPOK"});
        protocol::Answers answers;
        RequestContext context;
        CSearchRequest request;
        request.m_strSql = "SELECT '" + secret + "' AS X FROM V_JOBS";
        EXPECT_EQ(server.tcp.Exchange(protocol::GetResult(1, request), answers, context), StatusOk);
    }
    ConversationConfig().netLevel = level;
    CLog::Process().SetOutputWindow(before);
    QString visual = secret;
    CQoTools::ReorderBidi(visual);
    ASSERT_FALSE(pane.lines.isEmpty());
    EXPECT_TRUE(pane.lines[0].contains("SELECT '***' AS X")) << pane.lines[0].toStdString();
    for (const QString& text : pane.lines)
        for (const QString& form : {secret, visual, DecodeAnsi(CStdioFileEx::ToNarrow(visual, 1255))})
            EXPECT_FALSE(text.contains(form)) << text.toStdString();
}

}  // namespace
