// A crypt-mode-4 logon through libnetcomm's C interface with the token's key against the
// library's own server side: a scheduler that hands the connection to a serving process, which requires and
// verifies the client certificate. The server runs in processes of its own, as its settings are per process.
#include "libcardauth/card_fixture.h"
#include "libcardauth/card_session.h"
#include "libnetcomm/netcomm.h"
#include "support/loopback.h"

#include <cstdio>

namespace {

using namespace qorin::test;
using Tvl::OsslScardCfg;

// The scheduler of protocol 1 with its serving process; the last line it prints tells what the serving
// process saw.
class ServerSide {
public:
    ServerSide(const std::string& ini, uint16_t port)
    {
        const std::string command =
            "env -u LOGGER_XML " QORIN_PEER_PRELOAD " NETCOMM_LIB=" QORIN_NETCOMM_LIB " INI_FILE=" + ini +
            " PROTOCOL=1 SYMDEST=TEST TCPCRYPT_CLT=4 " QORIN_PYTHON " " QORIN_SERVER_SIDE " scheduler " +
            std::to_string(port) + " 1 give";
        pipe_ = ::popen(command.c_str(), "r");
        listening_ = next_report();
    }
    ~ServerSide()
    {
        if (pipe_)
            ::pclose(pipe_);
    }
    const std::string& listening() const { return listening_; }
    // Everything it wrote, the library's notes included.
    const std::string& output() const { return output_; }
    std::string outcome()
    {
        std::string last;
        for (std::string line = next_report(); !line.empty(); line = next_report())
            last = line;
        ::pclose(pipe_);
        pipe_ = nullptr;
        return last;
    }

private:
    // The next line of the script's own; the library writes some notes of its sockets to standard output.
    std::string next_report()
    {
        char line[4096];
        while (pipe_ && std::fgets(line, sizeof line, pipe_)) {
            output_ += line;
            if (line[0] == '{')
                return line;
        }
        return "";
    }
    FILE* pipe_ = nullptr;
    std::string listening_;
    std::string output_;
};

// Logs on, has one request answered and ends; the logon's code, or the request's when the logon passed. With
// a card the user and password are not sent: the certificate is the credential.
uint32_t log_on_and_ask(uint16_t port)
{
    void* handle = nullptr;
    uint32_t rc = 0;
    cm_init(&handle, "TEST", &rc);
    cm_scsu(&handle, "CARDUSER", &rc);
    cm_scsp(&handle, "unused-pw", &rc);
    cm_allc(&handle, "127.0.0.1", port, 0, 10, 1, &rc);
    if (rc == 0) {
        uint32_t length = 8;
        cm_send(&handle, "ECHO hi!", &length, nullptr, &rc, 0);
        char buffer[32008];
        const int32_t n = cm_rcv(&handle, buffer, &rc, 0, 0);
        if (rc == 0 && std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0) != "hi!")
            rc = 1;
        while (rc == 0 && cm_rcv(&handle, buffer, &rc, 0, 0) > 0) { }
        length = 4;
        cm_send(&handle, "QUIT", &length, nullptr, &rc, 0);
        cm_flush_send_buffer(&handle);
    }
    uint32_t ignored = 0;
    cm_deal(&handle, &ignored);
    return rc;
}

TEST(NetcommLogon, RsaTokenKeysLogOnInCryptModeFour)
{
    TempDir dir;
    TestCa ca;
    TestCa other_ca;
    SoftToken token(dir);
    Key rsa = make_key(KeyKind::rsa);
    Key ec = make_key(KeyKind::p256);
    Key stranger = make_key(KeyKind::p256);
    token.add(rsa.get(), ca.issue(rsa.get(), {"rsa client"}).get(), "01", "r");
    token.add(ec.get(), ca.issue(ec.get(), {"ec client"}).get(), "02", "e");
    token.add(stranger.get(), other_ca.issue(stranger.get(), {"stranger"}).get(), "03", "s");
    dir.write("ca.pem", cert_pem(ca.cert()));
    dir.write("server.pem", cert_pem(ca.server_cert()));
    dir.write("server.key", key_pem(ca.server_key()));
    dir.write("server.ini",
        "[GLOBAL]\r\nTCPCRYPT = 3,4\r\nTCPPEMCA = " + dir.file("ca.pem") +
            "\r\nTCPPEMCHAIN = " + dir.file("server.pem") + "\r\nTCPPEMKEY = " + dir.file("server.key") + "\r\n");

    CardSession s(OsslScardCfg::pkcs11, dir.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    cm_set_crypt_mode(4);
    cm_set_protocol(1);
    cm_set_pem_ca(dir.file("ca.pem").c_str());
    cm_set_common_name("localhost");
    ASSERT_EQ(cm_pki_register_if(s.card, 4), 0);

    // The stranger's certificate comes from a CA the server does not trust; the client signs with RSA and DSA
    // keys only, so a P-256 key cannot log on.
    const struct {
        const char* id;
        bool accepted;
    } cases[] = {{"%01", true}, {"%02", false}, {"%03", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        s.discover();
        ASSERT_EQ(s.card->set_key(0, c.id), 0u) << s.error();
        ASSERT_EQ(s.card->notify_config_done(), 0u);
        ASSERT_EQ(s.card->ossl_load(), 0u) << s.error();
        const uint16_t port = FreeLoopbackPort();
        ServerSide server(dir.file("server.ini"), port);
        ASSERT_EQ(server.listening(), "{\"listening\": 0}\n");
        const uint32_t rc = log_on_and_ask(port);
        const std::string seen = server.outcome();
        if (c.accepted) {
            EXPECT_EQ(rc, 0u) << cm_rc2str(static_cast<int32_t>(rc));
            EXPECT_NE(seen.find("\"accp\": 0,"), std::string::npos) << server.output();
        } else {
            EXPECT_NE(rc, 0u);
            EXPECT_EQ(seen.find("\"accp\": 0,"), std::string::npos) << seen;
        }
        ASSERT_EQ(s.card->ossl_unload(), 0u);
    }
    cm_pki_unregister_if();
    s.destroy();
    EXPECT_EQ(dir.read("card.log").find(card_pin), std::string::npos);

    // After that logoff, a second card session in the same run, with another card in the reader: it sees
    // that card and logs on with its key.
    TempDir second_dir;
    SoftToken second_token(second_dir, "Second Card");
    Key second = make_key(KeyKind::rsa);
    second_token.add(second.get(), ca.issue(second.get(), {"second card"}).get(), "09", "n");
    CardSession again(OsslScardCfg::pkcs11, second_dir.file("card.log"));
    ASSERT_EQ(again.card->init(again.cfg), 0u) << again.error();
    ASSERT_EQ(cm_pki_register_if(again.card, 4), 0);
    EXPECT_EQ(again.discover(), std::vector<std::string> {"Second Card: n"});
    ASSERT_EQ(again.card->set_key(0, "%09"), 0u) << again.error();
    ASSERT_EQ(again.card->notify_config_done(), 0u);
    ASSERT_EQ(again.card->ossl_load(), 0u) << again.error();
    const uint16_t port = FreeLoopbackPort();
    ServerSide server(dir.file("server.ini"), port);
    ASSERT_EQ(server.listening(), "{\"listening\": 0}\n");
    EXPECT_EQ(log_on_and_ask(port), 0u);
    EXPECT_NE(server.outcome().find("\"accp\": 0,"), std::string::npos) << server.output();
    cm_pki_unregister_if();
}

}  // namespace
