// Plain and TLS sockets on real loopback connections; certificates are made by the openssl tool.

#include "foundation/basekit/cert/cert.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/trace_log.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/netcomm.h"
#include "libnetcomm/return_codes.h"
#include "libnetcomm/socket_secure.h"
#include "libnetcomm/socket_simple.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

using qorin::test::TempDir;

struct Pki {
    TempDir dir;
    std::string ca, otherCa, chain, key, wrongChain, wrongKey;

    void run(const std::string& command)
    {
        ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    }

    // A CA and a server certificate of that CA with the common name.
    void make(const std::string& name, const std::string& ca_name, const std::string& cn)
    {
        const std::string d = dir.path() + "/";
        run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=" + ca_name +
            " -keyout " + d + ca_name + ".key -out " + d + ca_name + ".pem");
        run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=" + cn + " -keyout " + d + name +
            ".key -out " + d + name + ".csr");
        run("openssl x509 -req -days 2 -in " + d + name + ".csr -CA " + d + ca_name + ".pem -CAkey " + d + ca_name +
            ".key -CAcreateserial -out " + d + name + ".pem");
    }

    Pki()
    {
        make("server", "ca", "localhost");
        make("wrong", "ca2", "elsewhere");
        const std::string d = dir.path() + "/";
        ca = d + "ca.pem";
        otherCa = d + "ca2.pem";
        chain = d + "server.pem";
        key = d + "server.key";
        wrongChain = d + "wrong.pem";
        wrongKey = d + "wrong.key";
    }
};

Pki& pki()
{
    static Pki* shared = new Pki;
    return *shared;
}

// A listener on a free loopback port, accepting on a thread.
template <class Socket> struct Server {
    Socket listener;
    std::unique_ptr<SocketBase> peer;
    std::thread thread;

    explicit Server(const char* chain = nullptr, const char* key = nullptr)
    {
        if constexpr (std::is_same_v<Socket, SocketSecure>) {
            listener.set_pem_chain(chain);
            listener.set_pem_key(key);
        }
        EXPECT_TRUE(listener.listen(0, "127.0.0.1"));
    }
    uint16_t port() const { return listener.port(); }
    void accept_then(std::function<void(SocketBase&)> work)
    {
        thread = std::thread([this, work] {
            peer = listener.accept();
            if (peer)
                work(*peer);
        });
    }
    ~Server()
    {
        if (thread.joinable())
            thread.join();
        if (peer)
            peer->close();
        listener.close();
    }
};

TEST(Socket, PlainRoundTripUrgentInlineAndDrain)
{
    Server<SocketSimple> server;
    server.accept_then([](SocketBase& peer) {
        char buffer[16] = {};
        ASSERT_EQ(peer.recv(buffer, 5, 0), 5);
        EXPECT_EQ(std::string(buffer, 5), "hello");
        // The stop letter arrives inline on an accepted connection.
        ASSERT_EQ(peer.select(2, 1), SocketBase::select_ready);
        ASSERT_EQ(peer.recv(buffer, 1, 0), 1);
        EXPECT_EQ(buffer[0], 'S');
        peer.send("done", 4, 0);
        EXPECT_EQ(peer.shutdown(2), 0);
    });
    SocketSimple client;
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), false)) << client.error_text();
    char byte;
    EXPECT_EQ(client.test_recv(&byte), 0);
    ASSERT_EQ(client.send("hello", 5, 0), 5);
    ASSERT_EQ(client.send("S", 1, SocketBase::flag_oob), 1);
    char buffer[8] = {};
    ASSERT_EQ(client.select(2, 1), SocketBase::select_ready);
    EXPECT_EQ(client.recv(buffer, 4, 0), 4);
    EXPECT_EQ(client.shutdown(2), 0);  // the peer closes in time
    client.close();
}

// A loopback port that nothing listens on any more.
uint16_t ClosedPort()
{
    SocketSimple listener;
    EXPECT_TRUE(listener.listen(0, "127.0.0.1"));
    const uint16_t port = listener.port();
    listener.close();
    return port;
}

TEST(Socket, FailuresCarryTheirCodes)
{
    const uint16_t port = ClosedPort();
    SocketSimple client;
    EXPECT_FALSE(client.connect("127.0.0.1", port, false));
    EXPECT_EQ(client.error_code(), Rc::WSAECONNREFUSED);
    EXPECT_EQ(client.handle(), -1);

    SocketSimple unknown;
    EXPECT_FALSE(unknown.connect("no-such-host.invalid", 1, false));
    EXPECT_EQ(unknown.error_code(), Rc::WSAHOST_NOT_FOUND);

    EXPECT_TRUE(client.set_host(std::string(79, 'a').c_str()));
    EXPECT_FALSE(client.set_host(std::string(80, 'a').c_str()));
    EXPECT_STREQ(client.error_text(), "IP addr too long");

    // Sides do not change: a client never accepts, a server never connects.
    EXPECT_EQ(client.accept(), nullptr);
    EXPECT_STREQ(client.error_text(), "Client called accept()");
    SocketSimple server;
    ASSERT_TRUE(server.listen(0, "127.0.0.1"));
    EXPECT_FALSE(server.connect("127.0.0.1", server.port(), false));
    EXPECT_STREQ(server.error_text(), "Server called connect()");
    server.close();

    EXPECT_EQ(client.select(1, 0), SocketBase::select_ready);
    EXPECT_EQ(client.select(1, 1), SocketBase::select_error);
}

// From here on this process cannot make IPv6 sockets, as on a machine without IPv6.
bool RefuseIpv6Sockets()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAFNOSUPPORT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program {static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A host that cannot be listened on fails with its code and listens nowhere, not on every IPv4 address in its
// place: an address of another machine, and an IPv6 one where IPv6 sockets cannot be made (in a child).
TEST(Socket, AHostThatCannotBeListenedOnFailsAndListensNowhere)
{
    const auto listensNowhere = [](const char* host, int32_t code) {
        const uint16_t port = ClosedPort();
        SocketSimple listener;
        const bool listened = listener.listen(port, host);
        SocketSimple probe;
        const bool reached = probe.connect("127.0.0.1", port, false);
        return !listened && listener.error_code() == code && listener.handle() == -1 && !reached;
    };
    EXPECT_TRUE(listensNowhere("192.0.2.1", Rc::WSAEADDRNOTAVAIL));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(RefuseIpv6Sockets() && listensNowhere("::1", Rc::WSAEAFNOSUPPORT) ? 0 : 1),
        testing::ExitedWithCode(0), "");
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A failure that repeats, or another that follows it, is recorded each time but written once until the line
// is sound again: a refused connect retried, and the reads of a TLS line whose peer went away without
// closing TLS, which fail with changing details.
TEST(Socket, ARepeatedFailureIsShownOnce)
{
    const uint16_t port = ClosedPort();
    SocketSimple client;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(client.connect("127.0.0.1", port, false));
        EXPECT_EQ(client.error_code(), Rc::WSAECONNREFUSED);
    }
    EXPECT_FALSE(client.set_host(std::string(80, 'a').c_str()));
    EXPECT_STREQ(client.error_text(), "IP addr too long");
    client.clear_error();
    EXPECT_FALSE(client.connect("127.0.0.1", port, false));
    EXPECT_FALSE(client.set_host(std::string(80, 'a').c_str()));
    std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(shown, "Socket error: Cannot connect to server (10061)\n"), 2u) << shown;
    EXPECT_EQ(Count(shown, "Socket error: IP addr too long"), 0u) << shown;

    Pki& p = pki();
    Server<SocketSecure> server(p.chain.c_str(), p.key.c_str());
    server.accept_then([](SocketBase& peer) { ::shutdown(peer.handle(), SHUT_RDWR); });
    SocketSecure tls;
    tls.set_pem_ca(p.ca.c_str());
    ASSERT_TRUE(tls.connect("localhost", server.port(), false)) << tls.error_text();
    ASSERT_TRUE(tls.init_client()) << tls.error_text();
    testing::internal::CaptureStdout();
    char buffer[4];
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tls.recv(buffer, sizeof buffer, 0), -1);
    shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(shown, "Socket error: Could not read"), 1u) << shown;
    tls.close();
}

// One failure, one message: a TLS logon whose peer closes the line after the handshake shows one socket line on
// the terminal. The calls that fail after it (peek, test, read, write, the close alert) and OpenSSL's reasons
// go to the trace; the next logon's failure is shown again.
TEST(Socket, ALogonOverALineThePeerClosedShowsOneFailure)
{
    Logger& logger = Logger::instance();
    ASSERT_EQ(logger.init("library", "karvex", 0, nullptr,
                  "<talvora><logger><target formatter='line' sender='test' level='2'/></logger></talvora>", nullptr, 0,
                  nullptr),
        1);
    Pki& p = pki();
    cm_set_crypt_mode(3);
    cm_set_protocol(0);
    cm_set_pem_ca(p.ca.c_str());
    cm_set_common_name("localhost");
    for (int logon = 0; logon < 2; ++logon) {
        SCOPED_TRACE(logon);
        logger.clearTestBuffer();
        Server<SocketSecure> server(p.chain.c_str(), p.key.c_str());
        server.accept_then([](SocketBase& peer) { ::shutdown(peer.handle(), SHUT_RDWR); });
        void* handle = nullptr;
        uint32_t rc = 0;
        cm_init(&handle, "QORIN", &rc);
        cm_scsu(&handle, "OPERATOR", &rc);
        cm_scsp(&handle, "secret", &rc);
        testing::internal::CaptureStdout();
        cm_allc(&handle, "127.0.0.1", server.port(), 0, 10, 1, &rc);
        EXPECT_NE(rc, 0u);
        cm_deal(&handle, &rc);
        const std::string shown = testing::internal::GetCapturedStdout();
        const std::string traced = logger.testBuffer();
        // Which call meets the closed line first depends on timing; whichever it is speaks alone.
        EXPECT_EQ(Count(shown, "Socket error: "), 1u) << shown;
        EXPECT_EQ(Count(shown, "Socket error: Could not "), 1u) << shown;
        EXPECT_EQ(Count(shown, "===>"), 0u) << shown;
        EXPECT_GE(Count(traced, "Socket error: "), 3u) << traced;
        EXPECT_GE(Count(traced, "===> "), 1u) << traced;
    }
    cm_set_protocol(-1);
    cm_set_crypt_mode(1);
    cm_set_pem_ca("");
    logger.init("library", "karvex", 0, nullptr, "<talvora/>", nullptr, 0, nullptr);
}

TEST(Socket, SilentPeerTimesOutAndAnotherThreadCanEndAWait)
{
    Server<SocketSimple> server;
    server.accept_then([](SocketBase& peer) { peer.select(3, 1); });
    SocketSimple client;
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), false));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.select(0, 1), SocketBase::select_timeout);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.abort_io();
    });
    char buffer[4];
    EXPECT_EQ(client.recv(buffer, sizeof buffer, 0), 0);  // a blocked read ends
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Writing to the ended connection fails instead of raising SIGPIPE.
    EXPECT_EQ(client.send("x", 1, 0), -1);
    client.close();
}

TEST(Socket, DuplicateAndTakeOver)
{
    Server<SocketSimple> server;
    server.accept_then([](SocketBase& peer) {
        char buffer[3] = {};
        peer.recv(buffer, 3, 0);
        peer.send(buffer, 3, 0);
    });
    SocketSimple first;
    ASSERT_TRUE(first.connect("127.0.0.1", server.port(), false));
    const int copy = first.duplicate_handle();
    ASSERT_GE(copy, 0);
    SocketSimple second;
    second.take_over(first);
    EXPECT_EQ(first.handle(), -1);
    ASSERT_EQ(second.send("abc", 3, 0), 3);
    char buffer[3] = {};
    EXPECT_EQ(second.recv(buffer, 3, 0), 3);
    second.close();
    SocketSimple third;
    third.attach(copy);
    third.close();
}

struct TlsCase {
    const char* name;
    const char* chain;
    const char* key;
    const char* ca;
    const char* commonName;  // null: the host is the expected name
    bool ok;
};

TEST(SocketSecure, VerifiesChainAndCommonName)
{
    Pki& p = pki();
    const TlsCase cases[] = {
        {"right name", p.chain.c_str(), p.key.c_str(), p.ca.c_str(), nullptr, true},
        {"name in other case", p.chain.c_str(), p.key.c_str(), p.ca.c_str(), "LOCALHOST", true},
        {"any name", p.chain.c_str(), p.key.c_str(), p.ca.c_str(), "*", true},
        {"empty name matches none", p.chain.c_str(), p.key.c_str(), p.ca.c_str(), "", false},
        {"wrong name", p.wrongChain.c_str(), p.wrongKey.c_str(), p.otherCa.c_str(), nullptr, false},
        {"wrong CA", p.chain.c_str(), p.key.c_str(), p.otherCa.c_str(), "*", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server<SocketSecure> server(c.chain, c.key);
        server.accept_then([](SocketBase& peer) {
            char buffer[5] = {};
            if (peer.recv(buffer, 5, 0) == 5)
                peer.send(buffer, 5, 0);
        });
        SocketSecure client;
        client.set_pem_ca(c.ca);
        client.set_common_name(c.commonName);
        client.set_connect_timeout_ms(3000);
        ASSERT_TRUE(client.connect("localhost", server.port(), false)) << client.error_text();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(client.init_client(), c.ok) << client.error_text();
        if (c.ok) {
            EXPECT_EQ(client.error_code(), 0);
            EXPECT_EQ(client.send("hello", 5, 0), 5);
            EXPECT_EQ(client.select(2, 1), SocketBase::select_ready);
            char buffer[5] = {};
            EXPECT_EQ(client.recv(buffer, 5, 0), 5);
            EXPECT_EQ(std::string(buffer, 5), "hello");
        } else {
            EXPECT_EQ(client.error_code(), Rc::CERT_NOT_VERIFIED);
            EXPECT_STREQ(client.error_text(), "Could not verify certificate");
            // A refused connection is not left usable.
            EXPECT_EQ(client.send("hello", 5, 0), -2);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        }
        client.close();
    }
}

TEST(SocketSecure, SilentPeerWaitEndsAtItsTimeOutAndReleaseNeedsANewHandshake)
{
    Pki& p = pki();
    Server<SocketSecure> server(p.chain.c_str(), p.key.c_str());
    server.accept_then([](SocketBase& peer) { peer.select(4, 1); });
    SocketSecure client;
    client.set_pem_ca(p.ca.c_str());
    ASSERT_TRUE(client.connect("localhost", server.port(), false));
    ASSERT_TRUE(client.init_client()) << client.error_text();
    EXPECT_STRNE(client.get_tls_state(), "");
    // TLS 1.3 tickets make the socket readable without data; the wait must still time out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.select(1, 1), SocketBase::select_timeout);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::milliseconds(2500));
    char byte;
    EXPECT_EQ(client.test_recv(&byte), 0);
    client.release_tls();
    EXPECT_EQ(client.send("x", 1, 0), -2);
    EXPECT_STREQ(client.error_text(), "SSL not initialized");
    client.close();
}

TEST(SocketSecure, MissingServerFilesAndSystemStore)
{
    Server<SocketSecure> server("/nonexistent/chain.pem", "/nonexistent/key.pem");
    server.accept_then([](SocketBase&) {});
    SocketSecure client;
    client.set_connect_timeout_ms(3000);
    ASSERT_TRUE(client.connect("localhost", server.port(), false));
    // No CA file: the system store is trusted, and the server gives up before its handshake.
    EXPECT_FALSE(client.init_client());
    EXPECT_NE(client.error_code(), 0);
    client.close();
    server.thread.join();
    EXPECT_STREQ(server.listener.error_text(), "Could not get chain pem file");
}

// A bundle of the two CAs with a damaged block between them.
std::string bundle_with_damaged_block(const TempDir& dir)
{
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string damaged = "-----BEGIN CERTIFICATE-----\nMIIBnotacertificate!!\n-----END CERTIFICATE-----\n";
    dir.write("bundle.pem", read(pki().ca) + damaged + read(pki().otherCa));
    return dir.file("bundle.pem");
}

TEST(CertStores, DamagedBlockIsSkippedAndTheOthersCopied)
{
    TempDir dir;
    Tvl::TraceLog& log = Tvl::TraceLog::instance();
    log.set_sink_capture();
    Tvl::WinCertStore system(bundle_with_damaged_block(dir));
    Tvl::OsslCertStore store("store0", nullptr, "");
    EXPECT_EQ(store.convert(&system), 2u);
    log.set_sink_discard();
    const std::string trace = log.captured();
    EXPECT_NE(trace.find("<error>"), std::string::npos) << trace;
    EXPECT_NE(trace.find("error converting certificate from DER to X509 format"), std::string::npos) << trace;
    EXPECT_NE(trace.find("converted 2 certs from store"), std::string::npos) << trace;

    auto first = system.imp().get_first_cert();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_subject_simple_name(), "ca");
    EXPECT_EQ(first->get_subject_name(), "CN=ca");
    const Tvl::OsslCert copy(first->get_der_data());
    EXPECT_EQ(copy.get_subject_simple_name(), copy.get_subject_name());
    EXPECT_NE(copy.get_subject_name().find("CN=ca"), std::string::npos);

    dir.write("empty.pem", "no certificates here\n");
    Tvl::WinCertStore empty(dir.file("empty.pem"));
    try {
        store.convert(&empty);
        ADD_FAILURE() << "an empty store converts";
    } catch (const Tvl::ErrorBase& e) {
        EXPECT_NE(std::string(e.what()).find("no certificate found in store '" + dir.file("empty.pem") + "'"),
            std::string::npos)
            << e.what();
    }
    EXPECT_THROW(Tvl::WinCertStore(dir.file("missing.pem")), Tvl::ErrorBase);
}

TEST(SocketSecure, SystemStoreTrustsPastADamagedEntry)
{
    TempDir dir;
    const std::string bundle = bundle_with_damaged_block(dir);
    const char* saved = std::getenv("SSL_CERT_FILE");
    const std::string previous = saved ? saved : "";
    ::setenv("SSL_CERT_FILE", bundle.c_str(), 1);
    {
        // Signed by the CA after the damaged block.
        Server<SocketSecure> server(pki().wrongChain.c_str(), pki().wrongKey.c_str());
        server.accept_then([](SocketBase&) {});
        SocketSecure client;
        client.set_common_name("elsewhere");
        client.set_connect_timeout_ms(3000);
        ASSERT_TRUE(client.connect("localhost", server.port(), false));
        EXPECT_TRUE(client.init_client()) << client.error_text();
        client.close();
    }
    if (saved)
        ::setenv("SSL_CERT_FILE", previous.c_str(), 1);
    else
        ::unsetenv("SSL_CERT_FILE");
}

TEST(ReturnCodes, TextsAndRing)
{
    EXPECT_STREQ(Rc::cm_rc2str(0), "CM_OK");
    EXPECT_STREQ(Rc::cm_rc2str(18), "CM_DEALLOCATED_NORMAL");
    EXPECT_STREQ(Rc::cm_rc2str(10061), "CONNECTION_REFUSED SCHEDULER_NOT_FOUND");
    EXPECT_STREQ(Rc::cm_rc2str(720118), "Connection closed as overflowing message was received");
    for (int code : {4, -1, 10040, 720122})
        EXPECT_EQ(std::string(Rc::cm_rc2str(code)), "Unknown IP error, RC=" + std::to_string(code));
    EXPECT_STREQ(Rc::rc2str(18), "Unknown IP error, RC=CM_DEALLOCATED_NORMAL");
    EXPECT_STREQ(Rc::rc2str(0), "No error");
    const char* first = Rc::rc2str(5000);
    for (int i = 1; i < 10; ++i)
        EXPECT_NE(Rc::rc2str(5000 + i), first);
    EXPECT_EQ(Rc::rc2str(6000), first);  // the eleventh reuses the first buffer
}

}  // namespace
