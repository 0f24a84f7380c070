#include "libcardauth/card_fixture.h"
#include "libcardauth/card_session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace qorin::test;
using Tvl::OsslScardCfg;

TEST(CardInterface, RefusalsAndTheirTexts)
{
    TempDir dir;
    CardSession s(OsslScardCfg::capi_store, dir.file("card.log"));
    EXPECT_EQ(s.card->version_check(3), 1u);
    EXPECT_EQ(s.error(), "interface version incompatibility detected: specified=3, expected=4");
    EXPECT_EQ(s.card->read_scard(), 1u);
    EXPECT_EQ(s.error(), "operation not allowed in current state (cfg_state=uninitialized): val=6 (invalid_state)");
    EXPECT_EQ(s.card->get_key_name(0), nullptr);
    EXPECT_NE(s.error().find("invalid key_num (0): val=3 (bad_argument)"), std::string::npos);
    EVP_PKEY* key = reinterpret_cast<EVP_PKEY*>(1);
    EXPECT_EQ(s.card->ossl_get_private_key(&key), 0u);
    EXPECT_EQ(key, nullptr);
    EXPECT_STREQ(s.card->get_version(), "4.3.0");
    EXPECT_EQ(s.card->init(nullptr), 1u);
    EXPECT_NE(s.error().find("cfg is a null pointer"), std::string::npos);

    ASSERT_EQ(s.card->init(s.cfg), 0u);
    EXPECT_STREQ(s.card->get_last_error_msg(), "");
    EXPECT_EQ(s.card->ossl_load(), 1u);
    EXPECT_NE(s.error().find("cfg_state=initialized"), std::string::npos);
    // From initialized straight to configured, but with no key chosen the store engine finds nothing.
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    ASSERT_EQ(s.card->read_scard(), 0u);
    EXPECT_EQ(s.card->ossl_load(), 1u);
    EXPECT_NE(s.error().find("cfg_state=configuring"), std::string::npos);
}

// The PKCS#11 context is made at init; switching to pkcs11 afterwards is refused, not run without one.
TEST(CardInterface, CryptoApiSwitchedToPkcs11AfterInit)
{
    TempDir dir;
    CardSession s(OsslScardCfg::capi_store, dir.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u);
    OsslScardCfg::CryptoIf pkcs11 = OsslScardCfg::pkcs11;
    s.card->get_config_used()->set_crypto_if(pkcs11);
    EXPECT_EQ(s.card->read_scard(), 1u);
    EXPECT_NE(s.error().find("val=6 (invalid_state)"), std::string::npos) << s.error();
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    EXPECT_EQ(s.card->ossl_load(), 1u);
    EXPECT_NE(s.error().find("val=6 (invalid_state)"), std::string::npos) << s.error();
}

TEST(CardInterface, NoCryptoApiHasNoEngine)
{
    TempDir dir;
    CardSession s(OsslScardCfg::none, dir.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u);
    ASSERT_EQ(s.card->read_scard(), 0u);
    size_t count = 0;
    EXPECT_EQ(s.card->discover_keys(&count), 1u);
    EXPECT_NE(s.error().find("no scanner registered: val=9 (not_registered)"), std::string::npos);
    ASSERT_EQ(s.card->notify_config_done(), 0u);
    EXPECT_EQ(s.card->ossl_load(), 1u);
    EXPECT_NE(s.error().find("openssl engine not created"), std::string::npos);
}

// The lines logged before init open the file; a refused second init leaves the file alone.
TEST(CardLog, BufferedLinesSecondInitAndMissingFolder)
{
    TempDir dir;
    dir.write("card.log", "old content\n");
    {
        CardSession s(OsslScardCfg::capi_store, dir.file("card.log"));
        s.cfg->clear_logfile_append();
        s.cfg->set_logfile_severity(60);
        ASSERT_EQ(s.card->init(s.cfg), 0u);
        EXPECT_EQ(s.card->init(s.cfg), 1u);
        EXPECT_NE(s.error().find("cfg_state=initialized"), std::string::npos);
    }
    std::string text = dir.read("card.log");
    EXPECT_EQ(text.find("old content"), std::string::npos);
    EXPECT_NE(text.find("<info> tid="), std::string::npos);
    EXPECT_LT(text.find("using OpenSSL smart card interface version 4"), text.find("ossl_scard 4.3.0"));
    EXPECT_LT(text.find("ossl_scard 4.3.0"), text.find("called: Tvl::OsslScardIfImp::init()"));
    EXPECT_NE(text.find("init done."), std::string::npos);
    size_t refusal = text.find("operation not allowed in current state (cfg_state=initialized)");
    EXPECT_NE(refusal, std::string::npos);
    EXPECT_LT(text.find("init done."), refusal) << "the second init truncated the file";
    EXPECT_EQ(text.find("<debug>"), std::string::npos);

    CardSession off(OsslScardCfg::capi_store, dir.file("missing/card.log"));
    EXPECT_EQ(off.card->init(off.cfg), 1u);
    EXPECT_NE(off.error().find("Tvl::Logger::register_sink(): error opening logfile '" + dir.file("missing/card.log") +
                  "': val=12 (open_failed)"),
        std::string::npos)
        << off.error();
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(CardConfig, DumpDefaultsEnvironmentAndTruncation)
{
    TempDir dir;
    CardSession s(OsslScardCfg::capi, dir.file("card.log"));
    Tvl::OsslScardCfg* fresh = s.card->get_config_default();
    s.cfg = fresh;
    char buffer[4096];
    std::string dump = fresh->dump(buffer, sizeof buffer);
    for (const char* line : {"configuration settings:\n", "  crypto_if=capi\n", "  capi_key_type=SIGNATURE\n",
             "  kuse_filter_type=all\n", "  kuse_filter=none\n", "  xkuse_filter_type=all\n",
             "  logfile=ossl_scard.log\n", "  logfile_severity=info|warn|error|fatal\n", "  logfile_append=false\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    char small[10];
    EXPECT_STREQ(fresh->dump(small, sizeof small), "configura");
    EXPECT_STREQ(fresh->get_crypto_if_text(OsslScardCfg::none, buffer, sizeof buffer), "");
    EXPECT_STREQ(fresh->get_crypto_if_text(OsslScardCfg::capi_store, buffer, sizeof buffer),
        "capi_store (MS CryptoAPI using Windows Cert Store)");

    struct Case {
        const char* key;
        const char* value;
        const char* dumped;
    };
    const Case cases[] = {
        {"crypto_if", "CAPI", "  crypto_if=unknown\n"},
        {"key_usage_filter", "0x20", "  kuse_filter=key_encipherment\n"},
        {"key_usage_filter_type", "010", "  kuse_filter_type=\n"},
        {"capi_key_type", "abc", "  capi_key_type=unknown [val=0]\n"},
        {"ext_key_usage_filter_type", "2-1", "  xkuse_filter_type=exact_none\n"},
        {"logfile_severity", "99999999999", "  logfile_severity=trace|debug|info|warn|error|fatal\n"},
        {"priv_key_name", "", "  priv_key_name=\n"},
    };
    for (const Case& c : cases)
        ::setenv((std::string("ossl_scard_cfg_") + c.key).c_str(), c.value, 1);
    fresh->set_logfile(dir.file("card.log").c_str());
    ASSERT_EQ(s.card->init(fresh), 0u);
    std::string used = s.card->get_config_used()->dump(buffer, sizeof buffer);
    for (const Case& c : cases)
        EXPECT_NE(used.find(c.dumped), std::string::npos) << c.key << "=" << c.value << "\n" << used;
    // The host's object is a copy: changing it now changes nothing.
    fresh->set_capi_csp_name("changed");
    EXPECT_STRNE(s.card->get_config_used()->get_capi_csp_name(), "changed");
    for (const Case& c : cases)
        ::unsetenv((std::string("ossl_scard_cfg_") + c.key).c_str());
}

// Keys on stdin: an unknown key is ignored, '1' chooses key 1; '.' and the end of input abort.
TEST(CardConsole, MenusReadKeysFromStdin)
{
    TempDir dir;
    TestCa ca;
    CardFolders folders(dir);
    Key a = make_key(KeyKind::p256);
    Key b = make_key(KeyKind::p256);
    Cert a_cert = ca.issue(a.get(), {"erin"});
    Cert b_cert = ca.issue(b.get(), {"fred"});
    folders.add_store_entry("MY", "a.pem", a.get(), a_cert.get());
    folders.add_store_entry("MY", "b.pem", b.get(), b_cert.get());
    CardSession s(OsslScardCfg::capi_store, dir.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u);
    ASSERT_EQ(s.discover().size(), 2u);

    auto feed = [&](const std::string& keys) {
        dir.write("keys", keys);
        FILE* in = std::freopen(dir.file("keys").c_str(), "r", stdin);
        ASSERT_NE(in, nullptr);
    };
    size_t chosen = 99;
    feed("x1");
    EXPECT_EQ(s.card->select_key_from_console(&chosen), 0u) << s.error();
    EXPECT_EQ(chosen, 1u);
    feed(".");
    EXPECT_EQ(s.card->select_key_from_console(&chosen), 1u);
    EXPECT_NE(s.error().find("user abort: val=16 (user_abort)"), std::string::npos) << s.error();
    feed("\x03");
    EXPECT_EQ(s.card->select_key_from_console(&chosen), 1u);
    EXPECT_NE(s.error().find("user abort <CTRL-C>"), std::string::npos);

    OsslScardCfg::CryptoIf crypto_if = OsslScardCfg::none;
    feed("p");
    EXPECT_EQ(s.card->get_config_used()->select_crypto_if_from_console(&crypto_if), 0);
    EXPECT_EQ(crypto_if, OsslScardCfg::pkcs11);
    feed("");
    EXPECT_EQ(s.card->get_config_used()->select_crypto_if_from_console(&crypto_if), 1);
    EXPECT_NE(dir.read("card.log").find("selected item: '1', obj=1"), std::string::npos);
}

}  // namespace
