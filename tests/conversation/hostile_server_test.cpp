// A server that will not stop: endless rows or messages, more rows than asked for, garbage followed by more,
// and a column no row can have. Each request ends with a clear message, and the client goes on.
#include "conversation/protocol.h"
#include "conversation/request_state.h"
#include "conversation/tcp.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Answers the first request with the head records, then repeats the tail record until the client hangs up.
class EndlessServer {
public:
    EndlessServer(std::vector<QByteArray> head, QByteArray tail) : m_pair(channel::MakeMemoryPair())
    {
        channel::Channel* server = m_pair.server.get();
        m_thread = std::thread([server, head, tail] {
            QByteArray record;
            bool ended = false;
            do {
                if (server->Receive(record, ended) != channel::kOk)
                    return;
            } while (!ended);
            for (const QByteArray& first : head)
                if (server->Send(first, false) != channel::kOk)
                    return;
            for (int sent = 0; server->Send(tail, false) == channel::kOk; ++sent)
                if (sent % 1000 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));  // the queue has no back pressure
        });
        auto client = std::make_shared<std::unique_ptr<channel::Channel>>(std::move(m_pair.client));
        CTcp::SetConnector([client](const CTcp::_TCP_FILE_INFO&, const CTcp::LogonData&,
                               std::unique_ptr<channel::Channel>& made, QString&) {
            made = std::move(*client);
            return 0;
        });
        EXPECT_EQ(tcp.Connect({}, {}), 0);
        CTcp::SetConnector({});
    }
    ~EndlessServer()
    {
        tcp.Shutdown();
        m_pair.server->Shutdown();
        m_thread.join();
    }

    CTcp tcp;

private:
    channel::MemoryPair m_pair;
    std::thread m_thread;
};

QByteArray Table(const char* column)
{
    return QByteArray("HPTPNL DSPL_ID=1 DSPL_NAME=1:T HEADER=1:T FIX_COL=0 COL_CNT=1 ") + column;
}

}  // namespace

TEST(HostileServer, EndlessAnswersEndTheRequestWithAClearMessage)
{
    struct Case {
        const char* name;
        int rowLimit;
        std::vector<QByteArray> head;
        QByteArray tail;
        const char* error;
    };
    const QByteArray row = protocol::ResultLine(QByteArray(200, 'r'));
    const Case cases[] = {
        {"endless rows", 0, {}, row, "The answer is larger than 16 MiB"},
        {"more rows than asked", 500, {}, row, "more than the 500 rows asked for"},
        {"endless messages", 0, {}, protocol::Message("UMRI0001", "again"), "more than 100000 messages"},
        {"garbage, then more", 0, {"HPNONSENSE"}, row, "the server kept sending after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessServer server(c.head, c.tail);
        server.tcp.m_nRowLimit = c.rowLimit;
        server.tcp.m_nAnswerBytes = 16 << 20;
        RequestContext context;
        protocol::Answers answers;
        EXPECT_EQ(server.tcp.Exchange(protocol::Ready(), answers, context), StatusTcpError);
        EXPECT_TRUE(server.tcp.m_strError.contains(c.error)) << server.tcp.m_strError.toStdString();
        EXPECT_FALSE(server.tcp.IsConnected());
    }
}

// The bound on an answer is on what the client holds of it, so that the process stays near it: rows keep
// their bytes, messages become text of two bytes a character.
TEST(HostileServer, AnEndlessAnswerHoldsNoMoreThanItsBound)
{
    struct Case {
        const char* name;
        QByteArray tail;
    };
    const Case cases[] = {
        {"rows", protocol::ResultLine(QByteArray(30000, 'r'))},
        {"long messages", protocol::Message("UMRI0001", QString(30000, 'm'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessServer server({}, c.tail);
        server.tcp.m_nAnswerBytes = 16 << 20;
        RequestContext context;
        protocol::Answers answers;
        EXPECT_EQ(server.tcp.Exchange(protocol::Ready(), answers, context), StatusTcpError);
        EXPECT_TRUE(server.tcp.m_strError.contains("larger than 16 MiB")) << server.tcp.m_strError.toStdString();
        int64_t held = 0;
        for (const CTcpHPResultLine* row : answers.rows)
            held += row->Length();
        for (const CTcpMsg::Message& message : answers.messages.m_messages)
            held += (message.code.size() + message.text.size()) * qsizetype(sizeof(QChar));
        EXPECT_GT(held, 8 << 20);
        EXPECT_LE(held, 16 << 20);
    }
}

TEST(HostileServer, ColumnsNoRowCanHaveAreRefused)
{
    const char* columns[] = {
        "HEADER=1:A START=1 LEN=2000000000 PREC=0 TYPE=1 PLEN=4 FORMAT=2",
        "HEADER=1:A START=1 LEN=8 PREC=2000000000 TYPE=3 PLEN=8 FORMAT=2",
        "HEADER=1:A START=500 LEN=2147483647 PREC=0 TYPE=1 PLEN=4 FORMAT=2",
        "HEADER=1:A START=1 LEN=8 PREC=0 TYPE=1 PLEN=4294967297 FORMAT=2",
        "HEADER=1:A START=31999 LEN=8 PREC=0 TYPE=1 PLEN=8 FORMAT=2",
        "HEADER=1:A START=4294967297 LEN=9223372036854775807 PREC=0 TYPE=1 PLEN=8 FORMAT=2",
        "HEADER=1:A START=9223372036854775807 LEN=2 PREC=0 TYPE=1 PLEN=8 FORMAT=2",
    };
    for (const char* column : columns) {
        SCOPED_TRACE(column);
        protocol::Answers answers;
        QString error;
        EXPECT_FALSE(protocol::AddAnswer(answers, Table(column), error));
    }
    protocol::Answers answers;
    QString error;
    EXPECT_TRUE(protocol::AddAnswer(answers, Table("HEADER=1:A START=1 LEN=8 PREC=2 TYPE=3 PLEN=10 FORMAT=2"), error))
        << error.toStdString();
}

#include "conversation/requests.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"

// A server message cannot break the log's line or drive the terminal that shows the log.
TEST(HostileServer, MessagesReachTheLogWithoutControlCharacters)
{
    struct Lines : CLogSink {
        void OutputLine(char, char, const QString& text) override { lines << text; }
        QStringList lines;
    } sink;
    CLog::Process().SetOutputWindow(&sink);
    CTcpMsg messages;
    static const char text[] = "red \x1b[31mtext\0 and\r\nmore\x7f\x9b!";
    messages.Add("UMRE0001", QString::fromLatin1(text, sizeof text - 1));
    LogServerMessages(messages);
    CLog::Process().SetOutputWindow(nullptr);
    ASSERT_EQ(sink.lines.size(), 1);
    const QString line = sink.lines[0].chopped(1);  // the line's own end
    EXPECT_TRUE(line.endsWith("UMRE0001 red  [31mtext  and  more  !")) << line.toStdString();
}
