// The real road: ulmix-standin as its own process, libnetcomm's logon in crypt modes 1 and 3 against the CA
// it made, several clients at once, the stop of a long answer, and a serving process that dies or stalls.
#include "standin_server.h"

#include "libnetcomm/netcomm.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

class StandinProcess : public StandinServerTest {
protected:
    void SetUp() override { Start(); }

    int Port() { return std::stoi(dir_.read("STANDIN.tcp").substr(dir_.read("STANDIN.tcp").find("HOST_PORT=") + 10)); }

    // Waits on the worker's side until the answer has brought at least rows rows.
    static void AfterRows(RequestContext& context, int rows)
    {
        while (context.received < rows)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// National characters of the site's texts and of the request's text arrive as they were: both ends translate
// with the stand-in's host code page, line ends included.
TEST_F(StandinProcess, NationalCharactersCrossTheCodePageBothWays)
{
    requests::Connection connection;
    ASSERT_EQ(Connect(connection), StatusOk);
    protocol::Answers rows;
    ASSERT_EQ(RunSql(*connection.tcp,
                  QString::fromUtf8("SELECT char(252, 246, 228, 220, 214, 196, 223, 233, 8364) AS SITE,\r\n"
                                    "  'Müller Größe ÄÖÜ € é' AS SENT FROM jobs LIMIT 1"),
                  rows),
        StatusOk);
    ASSERT_FALSE(rows.messages.HasErrors()) << rows.messages.Joined().toStdString();
    ASSERT_EQ(rows.rows.size(), 1u);
    const QString row = DecodeAnsi(rows.rows[0]->Text());
    EXPECT_TRUE(row.contains(QString::fromUtf8("üöäÜÖÄßé€"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QString::fromUtf8("Müller Größe ÄÖÜ € é"))) << row.toStdString();
}

// Crypt mode 1 (the key library) and mode 3 (TLS against the stand-in's CA, as its .tcp file says).
TEST_F(StandinProcess, LogsOnFetchesRunsALineCommandAndStopsInCryptModesOneAndThree)
{
    for (const char* mode : {"1", "3"}) {
        SCOPED_TRACE(mode);
        SetTcpKey("STANDIN.tcp", "TCPCRYPT", mode);
        requests::Connection connection;
        ASSERT_EQ(Connect(connection), StatusOk);
        ASSERT_TRUE(connection.answers.displays);
        EXPECT_EQ(connection.answers.displays->GetDisplayNames().at(300), "SMFHIST");
        CTcp& tcp = *connection.tcp;

        RequestContext context;
        protocol::Answers panel;
        ASSERT_EQ(requests::SelectDisplay(tcp, 100, panel, context), StatusOk);
        ASSERT_TRUE(panel.panel);
        protocol::Answers jobs;
        ASSERT_EQ(requests::GetResult(tcp, 100, CSearchRequest(), 2, jobs, context), StatusOk);
        ASSERT_EQ(jobs.rows.size(), 2u);
        requests::LineCommand runs {100, 1, true, {jobs.rows[0]->Text()}};
        protocol::Answers result;
        ASSERT_EQ(requests::GetLnCmdResult(tcp, runs, result, context), StatusOk);
        EXPECT_EQ(result.rows.size(), 7u);

        // A statement of several lines, as the SQL console sends it, keeps its line ends across the code page.
        CSearchRequest sql;
        sql.m_strSql = "SELECT jobname, seconds\r\n  FROM runs\r\n WHERE jobname = 'LDGN0010'";
        sql.m_nFreeSql = 1;
        protocol::Answers lines;
        ASSERT_EQ(requests::GetResult(tcp, 0, sql, 0, lines, context), StatusOk);
        EXPECT_FALSE(lines.messages.HasErrors());
        EXPECT_EQ(lines.rows.size(), 7u);
        sql.m_nFreeSql = 0;
        protocol::Answers display;
        ASSERT_EQ(requests::GetResult(tcp, 110, sql, 0, display, context), StatusOk);
        EXPECT_FALSE(display.messages.HasErrors()) << display.messages.Joined().toStdString();
        EXPECT_EQ(display.rows.size(), 7u);

        RequestContext stopped;
        protocol::Answers partial;
        std::thread stopper([&] {
            AfterRows(stopped, 3000);
            stopped.stopWanted = true;
        });
        EXPECT_EQ(requests::GetResult(tcp, 300, CSearchRequest(), -1, partial, stopped), StatusStoppedPartial);
        stopper.join();
        EXPECT_GE(partial.rows.size(), 3000u);
        EXPECT_LT(partial.rows.size(), 999999u);

        RequestContext next;
        protocol::Answers again;
        ASSERT_EQ(requests::GetResult(tcp, 100, CSearchRequest(), 20, again, next), StatusOk)
            << tcp.m_strError.toStdString();
        EXPECT_EQ(again.rows.size(), 20u);
        EXPECT_TRUE(again.moreLines);
    }
    EXPECT_FALSE(Output().contains("s3cret"));
    // Each connection was released at the end of its round: a normal end, which no side takes for a fault.
    EXPECT_FALSE(Output().contains("Socket error")) << Output().toStdString();
}

// The local addresses (as the kernel writes them) of the sockets listening on port in /proc/net/tcp and tcp6.
static std::vector<std::string> ListeningAddresses(int port)
{
    std::vector<std::string> found;
    char wanted[8];
    std::snprintf(wanted, sizeof wanted, "%04X", port);
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream file(table);
        std::string line;
        std::getline(file, line);
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const size_t colon = local.find(':');
            if (state == "0A" && colon != std::string::npos && local.substr(colon + 1) == wanted)
                found.push_back(local.substr(0, colon));
        }
    }
    return found;
}

// The stand-in with every listen() of its processes recorded.
class StandinListening : public StandinProcess {
protected:
    void SetUp() override
    {
        QProcessEnvironment added;
        added.insert("LD_PRELOAD", LISTEN_RECORDER);
        added.insert("LISTEN_RECORD", QString::fromStdString(dir_.path() + "/listens.txt"));
        // The recorder is loaded before the sanitizer's runtime.
        QStringList asan = qEnvironmentVariable("ASAN_OPTIONS").split(':', Qt::SkipEmptyParts);
        added.insert("ASAN_OPTIONS", (asan << "verify_asan_link_order=0").join(':'));
        Start({}, added);
    }
};

// The stand-in is for this machine only: it listens once, on 127.0.0.1 from the start, never for a moment on
// every address; every other address of the machine refuses its port.
TEST_F(StandinListening, ListensOnLoopbackOnly)
{
    const int port = Port();
    EXPECT_EQ(dir_.read("listens.txt"), "127.0.0.1 " + std::to_string(port) + "\n");
    EXPECT_EQ(ListeningAddresses(port), std::vector<std::string> {"0100007F"});
    auto connects = [port](const sockaddr* to, socklen_t length) {
        sockaddr_storage address {};
        std::memcpy(&address, to, length);
        if (to->sa_family == AF_INET6)
            reinterpret_cast<sockaddr_in6&>(address).sin6_port = htons(static_cast<uint16_t>(port));
        else
            reinterpret_cast<sockaddr_in&>(address).sin_port = htons(static_cast<uint16_t>(port));
        const int fd = ::socket(to->sa_family, SOCK_STREAM, 0);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
        ::close(fd);
        return connected;
    };
    sockaddr_in loopback {};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_TRUE(connects(reinterpret_cast<sockaddr*>(&loopback), sizeof loopback));
    ifaddrs* interfaces = nullptr;
    ASSERT_EQ(::getifaddrs(&interfaces), 0);
    for (ifaddrs* at = interfaces; at; at = at->ifa_next) {
        const sockaddr* address = at->ifa_addr;
        if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6))
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* bytes = address->sa_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
        ::inet_ntop(address->sa_family, bytes, text, sizeof text);
        if (std::strcmp(text, "127.0.0.1") == 0)
            continue;
        const socklen_t length = address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        EXPECT_FALSE(connects(address, length)) << "a listener on " << text;
    }
    ::freeifaddrs(interfaces);
}

// Clients that connect at the same moment all get the greeting: none is refused or reset while another is
// being accepted, and logons go on beside them.
TEST_F(StandinProcess, ClientsConnectingAtOnceAreAllGreeted)
{
    std::vector<int> sockets;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < 8; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockets.push_back(fd);
    }
    requests::Connection refused;
    EXPECT_EQ(Connect(refused, "standin", {"OPERATOR", "wrong", {}, {}}), StatusLogonRefused);
    requests::Connection first;
    requests::Connection second;
    ASSERT_EQ(Connect(first), StatusOk);
    ASSERT_EQ(Connect(second), StatusOk);
    for (int fd : sockets) {
        pollfd ready {fd, POLLIN, 0};
        char byte = 0;
        EXPECT_EQ(::poll(&ready, 1, 10000), 1);
        EXPECT_EQ(::recv(fd, &byte, 1, 0), 1) << "a waiting client was dropped";
        ::close(fd);
    }
    RequestContext context;
    protocol::Answers a;
    protocol::Answers b;
    ASSERT_EQ(requests::GetResult(*first.tcp, 110, CSearchRequest(), 5, a, context), StatusOk);
    ASSERT_EQ(requests::GetResult(*second.tcp, 120, CSearchRequest(), 7, b, context), StatusOk);
    EXPECT_EQ(a.rows.size(), 5u);
    EXPECT_EQ(b.rows.size(), 7u);
}

// The serving process killed in the middle of a long answer, or stalled past the receive time-out: status 1,
// the rows so far kept, and the client logs on again by itself and goes on.
TEST_F(StandinProcess, ServerKilledOrSilentGivesTcpErrorAndTheClientGoesOn)
{
    SetTcpKey("STANDIN.tcp", "RCV_TIMEOUT", "2");
    requests::Connection connection;
    ASSERT_EQ(Connect(connection), StatusOk);
    CTcp& tcp = *connection.tcp;

    RequestContext context;
    protocol::Answers cut;
    std::thread killer([&] {
        AfterRows(context, 2000);
        ::kill(LastServer(), SIGKILL);
    });
    EXPECT_EQ(requests::GetResult(tcp, 300, CSearchRequest(), -1, cut, context), StatusTcpError);
    killer.join();
    EXPECT_GE(cut.rows.size(), 2000u);
    EXPECT_FALSE(tcp.m_strError.isEmpty());
    ASSERT_TRUE(tcp.SilentReconnect()) << tcp.m_strError.toStdString();

    pid_t stalled = LastServer();
    ::kill(stalled, SIGSTOP);
    RequestContext waiting;
    protocol::Answers none;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(requests::GetResult(tcp, 100, CSearchRequest(), 3, none, waiting), StatusTcpError);
    EXPECT_EQ(tcp.m_nRc, channel::kTimeout) << tcp.m_strError.toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ::kill(stalled, SIGKILL);
    ::kill(stalled, SIGCONT);

    ASSERT_TRUE(tcp.SilentReconnect()) << tcp.m_strError.toStdString();
    RequestContext next;
    protocol::Answers again;
    ASSERT_EQ(requests::GetResult(tcp, 100, CSearchRequest(), 3, again, next), StatusOk);
    EXPECT_EQ(again.rows.size(), 3u);
}

// The administrator's settings that the stand-in writes name the table it translates with: a client that
// selects that table (as the program does at start) keeps a statement's line feeds, which the German page
// would send as another byte.
TEST_F(StandinProcess, AdministratorSettingsNameTheTableTheServerSpeaks)
{
    const std::string settings = dir_.read("qorin_setting.xml");
    const std::string key = "<codepage value=\"";
    const size_t at = settings.find(key);
    ASSERT_NE(at, std::string::npos) << settings;
    const std::string name = settings.substr(at + key.size(), settings.find('"', at + key.size()) - at - key.size());
    cm_trnslt_setTable(static_cast<uint32_t>(cm_trnslt_get_table_idx_by_name("Germany, Austria (IBM-273)")));
    const int32_t table = cm_trnslt_get_table_idx_by_name(name.c_str());
    ASSERT_GE(table, 0) << name;
    cm_trnslt_setTable(static_cast<uint32_t>(table));
    requests::Connection connection;
    ASSERT_EQ(Connect(connection), StatusOk);
    // A line end inside a condition: read as any other byte it would no longer be a blank.
    protocol::Answers lines;
    ASSERT_EQ(
        RunSql(*connection.tcp, "SELECT jobname\r\n  FROM runs\r\n WHERE jobname =\r\n 'LDGN0010'", lines), StatusOk);
    EXPECT_FALSE(lines.messages.HasErrors()) << lines.messages.Joined().toStdString();
    EXPECT_EQ(lines.rows.size(), 7u);
    cm_trnslt_setTable(0);
}

}  // namespace

// An SQL error that echoes a token longer than a record: the message arrives cut, the turn ends, and the
// conversation goes on.
TEST_F(StandinProcess, AnErrorLongerThanARecordArrivesCutAndTheTurnEnds)
{
    SetTcpKey("STANDIN.tcp", "RCV_TIMEOUT", "10");
    requests::Connection connection;
    ASSERT_EQ(Connect(connection), StatusOk);
    protocol::Answers answer;
    ASSERT_EQ(RunSql(*connection.tcp, "SELECT " + QString(40000, 'x') + " FROM jobs", answer), StatusOk)
        << connection.tcp->m_strError.toStdString();
    ASSERT_TRUE(answer.messages.HasErrors());
    EXPECT_GT(answer.messages.Joined().size(), 20000);
    RequestContext next;
    protocol::Answers again;
    ASSERT_EQ(requests::GetResult(*connection.tcp, 100, CSearchRequest(), 3, again, next), StatusOk);
    EXPECT_EQ(again.rows.size(), 3u);
}
