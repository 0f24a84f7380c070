// libnetcomm's TLS socket takes the card's key and certificate from the interface for the client handshake.
// With a client certificate the socket offers TLS 1.2 at most and signs with RSA or DSA keys only.
#include "libcardauth/card_fixture.h"
#include "libcardauth/card_session.h"
#include "libnetcomm/socket_secure.h"

namespace {

using namespace qorin::test;
using Tvl::OsslScardCfg;

TEST(NetcommSocket, TokenKeySignsTheClientHandshakeAfterDestroyToo)
{
    TempDir dir;
    TestCa ca;
    SoftToken token(dir);
    Key key = make_key(KeyKind::rsa);
    Cert cert = ca.issue(key.get(), {"socket client"});
    token.add(key.get(), cert.get(), "0a0b", "s");
    dir.write("ca.pem", cert_pem(ca.cert()));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CardSession s(OsslScardCfg::pkcs11, dir.file("card.log"));
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        s.discover();
        ASSERT_EQ(s.card->set_key(0, "%0a%0b"), 0u) << s.error();
        ASSERT_EQ(s.card->notify_config_done(), 0u);
        ASSERT_EQ(s.card->ossl_load(), 0u) << s.error();
        {
            TlsServer server(ca, false);
            SocketSecure client;
            client.set_pem_ca(dir.file("ca.pem").c_str());
            client.set_common_name("localhost");
            client.set_client_cert(true);
            client.set_scard_if(s.card);
            client.set_connect_timeout_ms(3000);
            ASSERT_TRUE(client.connect("127.0.0.1", server.port(), false)) << client.error_text();
            EXPECT_TRUE(client.init_client()) << client.error_text();
            EXPECT_EQ(client.send("x", 1, 0), 1);
            char byte = 0;
            EXPECT_EQ(client.select(3, 1), SocketBase::select_ready);
            EXPECT_EQ(client.recv(&byte, 1, 0), 1);
            client.close();
            EXPECT_EQ(server.finish(), "/O=Qorin Test/CN=socket client");
        }
    }
    EXPECT_EQ(dir.read("card.log").find(card_pin), std::string::npos);
}

}  // namespace
