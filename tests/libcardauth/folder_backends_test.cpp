#include "libcardauth/card_fixture.h"
#include "libcardauth/card_session.h"

#include <openssl/engine.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>

namespace {

using namespace qorin::test;
using Tvl::OsslScardCfg;

const char* const provider = "Test Provider";

// A container whose KEYEXCHANGE key has no certificate still offers its SIGNATURE key; a container's keys are
// loaded through our engine module and sign the handshake.
TEST(CapiFolders, ContainersOfferEachGoodKeyAndLogOn)
{
    TempDir dir;
    TestCa ca;
    CardFolders folders(dir);
    Key rsa = make_key(KeyKind::rsa);
    Key ec = make_key(KeyKind::p256);
    Key orphan = make_key(KeyKind::rsa);
    Cert rsa_cert = ca.issue(rsa.get(), {"alice"});
    Cert ec_cert = ca.issue(ec.get(), {"bob"});
    folders.add_container(provider, "alice", 2, rsa.get(), rsa_cert.get());
    folders.add_container(provider, "bob", 1, orphan.get(), nullptr);
    folders.add_container(provider, "bob", 2, ec.get(), ec_cert.get());

    CardSession s(OsslScardCfg::capi, dir.file("card.log"));
    s.cfg->set_capi_csp_name(provider);
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    EXPECT_EQ(s.discover(), (std::vector<std::string> {"alice (SIGNATURE)", "bob (SIGNATURE)"}));
    EXPECT_FALSE(s.card->is_pin_required());

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ASSERT_TRUE(s.load(2, "bob", &key, &cert)) << s.error();
    EXPECT_EQ(handshake(ca, key, cert, true), "/O=Qorin Test/CN=bob");
    EXPECT_EQ(handshake(ca, key, cert, false), "/O=Qorin Test/CN=bob");

    s.discover();
    ASSERT_TRUE(s.load(2, "alice", &key, &cert)) << s.error();
    EXPECT_EQ(handshake(ca, key, cert, true), "/O=Qorin Test/CN=alice");
    s.destroy();

    // A new interface in the same process reuses the loaded engine module.
    CardSession again(OsslScardCfg::capi, dir.file("card.log"));
    again.cfg->set_capi_csp_name(provider);
    ASSERT_EQ(again.card->init(again.cfg), 0u) << again.error();
    again.discover();
    ASSERT_TRUE(again.load(2, "alice", &key, &cert)) << again.error();
    EXPECT_EQ(handshake(ca, key, cert, true), "/O=Qorin Test/CN=alice");
    again.destroy();
    // Each unload took the engine out of OpenSSL's list, the reused one too.
    const std::string log = dir.read("card.log");
    EXPECT_NE(log.find("unloading engine: id="), std::string::npos) << log;
    EXPECT_EQ(log.find("ENGINE_remove() returned error"), std::string::npos) << log;
    for (ENGINE* e = ENGINE_get_first(); e; e = ENGINE_get_next(e))
        EXPECT_STRNE(ENGINE_get_id(e), "capi");
}

TEST(CapiFolders, MissingProviderAndBadEngineFailThenRecover)
{
    TempDir dir;
    TestCa ca;
    CardFolders folders(dir);
    Key key = make_key(KeyKind::p256);
    Cert cert = ca.issue(key.get(), {"carol"});
    folders.add_container(provider, "carol", 2, key.get(), cert.get());

    CardSession s(OsslScardCfg::capi, dir.file("card.log"));
    std::string engine = s.cfg->get_capi_openssl_engine_dll();
    s.cfg->set_capi_csp_name("No Such Provider");
    s.cfg->set_capi_openssl_engine_dll(dir.file("absent.so").c_str());
    ASSERT_EQ(s.card->init(s.cfg), 0u);
    EXPECT_EQ(s.card->read_scard(), 1u);
    EXPECT_NE(s.error().find("CryptAcquireContext() with prov_name=No Such Provider, key_container_name=nullptr, "
                             "flags=0xf0000000 failed"),
        std::string::npos)
        << s.error();

    Tvl::OsslScardCfg* used = s.card->get_config_used();
    used->set_capi_csp_name(provider);
    s.discover();
    ASSERT_EQ(s.card->set_key(2, "carol"), 0u) << s.error();
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    EXPECT_EQ(s.card->ossl_load(), 1u);
    EXPECT_NE(s.error().find("ENGINE_ctrl_cmd_string(LOAD) failed"), std::string::npos) << s.error();

    // A refused key type fails after LOAD; the next try must not trip over the engine left listed.
    used->set_capi_openssl_engine_dll(engine.c_str());
    used->set_capi_key_type(7);
    EXPECT_EQ(s.card->ossl_load(), 1u);
    EXPECT_NE(s.error().find("ENGINE_ctrl_cmd_string(key_type) failed"), std::string::npos) << s.error();
    used->set_capi_key_type(2);
    EXPECT_EQ(s.card->ossl_load(), 0u) << s.error();
    EVP_PKEY* loaded = nullptr;
    X509* loaded_cert = nullptr;
    ASSERT_EQ(s.card->ossl_get_private_key(&loaded), 0u);
    ASSERT_EQ(s.card->ossl_get_certificate(&loaded_cert), 0u);
    EXPECT_EQ(handshake(ca, loaded, loaded_cert, true), "/O=Qorin Test/CN=carol");
}

// Two certificates with one subject: the second key loads the second entry, not the first that matches.
TEST(CapiStoreFolders, ChosenEntryLoadsAndFilterHidesServerKeys)
{
    TempDir dir;
    TestCa ca;
    CardFolders folders(dir);
    Key first = make_key(KeyKind::p256);
    Key second = make_key(KeyKind::rsa);
    Key server = make_key(KeyKind::p256);
    Cert first_cert = ca.issue(first.get(), {"dora"});
    Cert second_cert = ca.issue(second.get(), {"dora"});
    Cert server_cert = ca.issue(server.get(), {"dora server", 0x80, "serverAuth"});
    folders.add_store_entry("MY", "1.pem", first.get(), first_cert.get());
    folders.add_store_entry("MY", "2.pem", second.get(), second_cert.get());
    folders.add_store_entry("MY", "3.pem", server.get(), server_cert.get());
    folders.add_store_entry("MY", "4.pem", nullptr, nullptr);

    CardSession s(OsslScardCfg::capi_store, dir.file("card.log"));
    s.cfg->set_xkuse_filter_type(1);
    s.cfg->set_xkuse_nid_filter("1.3.6.1.5.5.7.3.2");
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    EXPECT_EQ(s.discover(), (std::vector<std::string> {"Qorin Test, dora", "Qorin Test, dora"}));
    ASSERT_EQ(s.card->set_key(size_t {1}), 0u) << s.error();
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    ASSERT_EQ(s.card->ossl_load(), 0u) << s.error();
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ASSERT_EQ(s.card->ossl_get_private_key(&key), 0u);
    ASSERT_EQ(s.card->ossl_get_certificate(&cert), 0u);
    EXPECT_EQ(EVP_PKEY_eq(key, second.get()), 1);
    EXPECT_EQ(X509_cmp(cert, second_cert.get()), 0);
    EXPECT_EQ(handshake(ca, key, cert, false), "/O=Qorin Test/CN=dora");
    EXPECT_NE(dir.read("card.log").find("found 3 certs in store MY"), std::string::npos);

    // Named by its subject, the first entry of that subject is taken, with its own certificate.
    s.discover();
    ASSERT_EQ(s.card->set_key(0, "Qorin Test, dora"), 0u) << s.error();
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    ASSERT_EQ(s.card->ossl_load(), 0u) << s.error();
    ASSERT_EQ(s.card->ossl_get_private_key(&key), 0u);
    ASSERT_EQ(s.card->ossl_get_certificate(&cert), 0u);
    EXPECT_EQ(EVP_PKEY_eq(key, first.get()), 1);
    EXPECT_EQ(X509_cmp(cert, first_cert.get()), 0);

    // A name from the configuration keeps the subject rule: the first certificate that contains it.
    s.discover();
    Tvl::OsslScardCfg* used = s.card->get_config_used();
    used->set_priv_key_name("DORA");
    used->set_cert_name("DORA");
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    ASSERT_EQ(s.card->ossl_load(), 0u) << s.error();
    ASSERT_EQ(s.card->ossl_get_private_key(&key), 0u);
    EXPECT_EQ(EVP_PKEY_eq(key, first.get()), 1);
}

TEST(CapiStoreFolders, EmptyAndMissingStores)
{
    TempDir dir;
    CardFolders folders(dir);
    std::filesystem::create_directories(folders.root() + "/stores/EMPTY");
    CardSession s(OsslScardCfg::capi_store, dir.file("card.log"));
    s.cfg->set_capi_store_cert_store_name("EMPTY");
    ASSERT_EQ(s.card->init(s.cfg), 0u);
    EXPECT_TRUE(s.discover().empty());
    EXPECT_NE(dir.read("card.log").find("no certificate found in store EMPTY"), std::string::npos);

    s.card->get_config_used()->set_capi_store_cert_store_name("../EMPTY");
    std::vector<std::string> refused = s.discover();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("CertOpenStore() with name=../EMPTY failed"), std::string::npos) << s.error();
}

}  // namespace
