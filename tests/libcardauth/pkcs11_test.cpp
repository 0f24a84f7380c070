#include "libcardauth/card_fixture.h"
#include "libcardauth/card_session.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace qorin::test;
using Tvl::OsslScardCfg;

struct TokenKeys {
    TempDir dir;
    TestCa ca;
    SoftToken token {dir};
    Key rsa = make_key(KeyKind::rsa);
    Key ec = make_key(KeyKind::p256);
    Cert rsa_cert = ca.issue(rsa.get(), {"rsa client"});
    Cert ec_cert = ca.issue(ec.get(), {"ec client"});
};

// The issue's whole road in one process: a wrong PIN first (a login would make any PIN pass), then RSA and
// P-256 handshakes, again after unload and load, after a second card read and after destroy; no PIN logged.
TEST(Pkcs11, LogonRoadWithWrongPinReloadSecondReadAndDestroy)
{
    TokenKeys t;
    t.token.add(t.rsa.get(), t.rsa_cert.get(), "01ab", "c");
    t.token.add(t.ec.get(), t.ec_cert.get(), "02", "e");
    std::string log = t.dir.file("card.log");
    {
        CardSession s(OsslScardCfg::pkcs11, log);
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        std::vector<std::string> refused = s.discover("Wrong-Pin-0x");
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find("PKCS11_login() failed"), std::string::npos) << refused[0];

        std::vector<std::string> names = s.discover();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string> {"Test Card: c", "Test Card: e"}));

        EVP_PKEY* key = nullptr;
        X509* cert = nullptr;
        ASSERT_TRUE(s.load(0, "%01%ab", &key, &cert)) << s.error();
        EXPECT_EQ(handshake(t.ca, key, cert, true), "/O=Qorin Test/CN=rsa client");
        EXPECT_EQ(handshake(t.ca, key, cert, false), "/O=Qorin Test/CN=rsa client");

        ASSERT_EQ(s.card->ossl_unload(), 0u);
        ASSERT_EQ(s.card->ossl_load(), 0u) << s.error();
        ASSERT_EQ(s.card->ossl_get_private_key(&key), 0u);
        ASSERT_EQ(s.card->ossl_get_certificate(&cert), 0u);
        ASSERT_TRUE(key && cert) << "ossl_load after ossl_unload left nothing loaded";
        EXPECT_EQ(handshake(t.ca, key, cert, true), "/O=Qorin Test/CN=rsa client");

        s.discover();
        ASSERT_TRUE(s.load(0, "%02", &key, &cert)) << s.error();
        EXPECT_EQ(handshake(t.ca, key, cert, true), "/O=Qorin Test/CN=ec client");
        EXPECT_EQ(handshake(t.ca, key, cert, false), "/O=Qorin Test/CN=ec client");
        s.destroy();
    }
    {
        CardSession s(OsslScardCfg::pkcs11, log);
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        EXPECT_EQ(s.discover().size(), 2u);
        EVP_PKEY* key = nullptr;
        X509* cert = nullptr;
        ASSERT_TRUE(s.load(0, "%01%ab", &key, &cert)) << s.error();
        EXPECT_EQ(handshake(t.ca, key, cert, true), "/O=Qorin Test/CN=rsa client");
        s.destroy();
    }
    std::string text = t.dir.read("card.log");
    EXPECT_NE(text.find("setting pin"), std::string::npos);
    EXPECT_NE(text.find("called: Tvl::OsslScardIfImp::set_pin()"), std::string::npos);
    EXPECT_NE(text.find("OpenSSL smart card manager stopped."), std::string::npos);
    EXPECT_EQ(text.find(card_pin), std::string::npos);
    EXPECT_EQ(text.find("Wrong-Pin-0x"), std::string::npos);
}

TEST(Pkcs11, FilterMissingCertificateAndEmptyPin)
{
    TokenKeys t;
    Key server = make_key(KeyKind::p256);
    Key bare = make_key(KeyKind::p256);
    Cert server_cert = t.ca.issue(server.get(), {"server only", 0x80, "serverAuth"});
    t.token.add(t.rsa.get(), t.rsa_cert.get(), "01", "client");
    t.token.add(server.get(), server_cert.get(), "02", "server");
    t.token.add_key_only(bare.get(), "03", "bare");

    CardSession s(OsslScardCfg::pkcs11, t.dir.file("card.log"));
    s.cfg->set_xkuse_filter_type(1);
    s.cfg->set_xkuse_nid_filter("1.3.6.1.5.5.7.3.2");
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    ASSERT_EQ(s.card->read_scard(), 0u);
    ASSERT_TRUE(s.card->is_pin_required());
    size_t count = 0;
    EXPECT_EQ(s.card->discover_keys(&count), 1u);
    EXPECT_NE(s.error().find("no PIN specified"), std::string::npos) << s.error();

    ASSERT_EQ(s.card->set_pin(card_pin.c_str()), 0u);
    ASSERT_EQ(s.card->discover_keys(&count), 0u) << s.error();
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(s.card->get_key_name(0), "Test Card: client");
    EXPECT_EQ(s.card->set_key(0, "%02"), 1u);
    EXPECT_NE(s.error().find("specified key not found"), std::string::npos);
    EXPECT_EQ(s.card->set_key(size_t {1}), 1u);
    EXPECT_NE(s.error().find("invalid key_num (1)"), std::string::npos);

    std::string text = t.dir.read("card.log");
    EXPECT_NE(text.find("corresponding cert not found; skipping private key: Test Card: bare"), std::string::npos);
    EXPECT_NE(text.find("extended key usage check returned: false"), std::string::npos);
    EXPECT_NE(text.find("pkcs11:token=Test Card;id=%02;type=cert"), std::string::npos);
}

// Reserved characters of a token label are encoded, so the engine takes the name as one token label.
TEST(Pkcs11, LabelWithUriCharactersStillLoads)
{
    TempDir dir;
    TestCa ca;
    SoftToken token(dir, "A;B 50%x");
    Key key = make_key(KeyKind::p256);
    Cert cert = ca.issue(key.get(), {"odd label"});
    token.add(key.get(), cert.get(), "07", "k");

    CardSession s(OsslScardCfg::pkcs11, dir.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    EXPECT_EQ(s.discover(), std::vector<std::string> {"A;B 50%x: k"});
    EVP_PKEY* loaded = nullptr;
    X509* loaded_cert = nullptr;
    ASSERT_TRUE(s.load(0, "%07", &loaded, &loaded_cert)) << s.error();
    EXPECT_EQ(handshake(ca, loaded, loaded_cert, true), "/O=Qorin Test/CN=odd label");
    EXPECT_NE(dir.read("card.log").find("pkcs11:token=A%3BB 50%25x;id=%07;type=private"), std::string::npos);
}

// A reader whose only token is blank counts as holding no card; opening a session there would wait for ever.
TEST(Pkcs11, BlankTokenIsNoCard)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("tokens"));
    dir.write("softhsm2.conf", "directories.tokendir = " + dir.file("tokens") + "\n");
    ::setenv("SOFTHSM2_CONF", dir.file("softhsm2.conf").c_str(), 1);
    CardSession s(OsslScardCfg::pkcs11, dir.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    EXPECT_EQ(s.card->read_scard(), 1u);
    EXPECT_NE(s.error().find("PKCS11_find_token() failed: val=11 (empty)"), std::string::npos) << s.error();
    EXPECT_FALSE(s.card->is_pin_required());
    size_t count = 0;
    EXPECT_EQ(s.card->discover_keys(&count), 1u);
    EXPECT_NE(dir.read("card.log").find("is not initialized"), std::string::npos);
}

TEST(Pkcs11, MissingModuleFailsInitWithItsName)
{
    TempDir dir;
    CardSession s(OsslScardCfg::pkcs11, dir.file("card.log"));
    s.cfg->set_pkcs11_module_dll("/nonexistent/module.so");
    EXPECT_EQ(s.card->init(s.cfg), 1u);
    EXPECT_NE(
        s.error().find("PKCS11_CTX_load() failed to load PKCS#11 library '/nonexistent/module.so'"), std::string::npos)
        << s.error();
    EXPECT_EQ(s.card->read_scard(), 1u);
    EXPECT_NE(s.error().find("cfg_state=uninitialized"), std::string::npos);
}

}  // namespace

namespace {

// The host may hold the key and certificate past the session (a connection still open when the program
// ends): giving them back afterwards must not reach into the released context.
TEST(Pkcs11, KeysHeldPastDestroyAreFreedSafely)
{
    TempDir dir;
    TestCa ca;
    SoftToken token(dir);
    Key key = make_key(KeyKind::rsa);
    token.add(key.get(), ca.issue(key.get(), {"held"}).get(), "05", "h");
    EVP_PKEY* held = nullptr;
    X509* cert = nullptr;
    {
        CardSession s(OsslScardCfg::pkcs11, dir.file("card.log"));
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        s.discover();
        ASSERT_TRUE(s.load(0, "%05", &held, &cert)) << s.error();
        EXPECT_EQ(handshake(ca, held, cert, true), "/O=Qorin Test/CN=held");
        EVP_PKEY_up_ref(held);
        X509_up_ref(cert);
    }
    EVP_PKEY_free(held);
    X509_free(cert);
}

}  // namespace
