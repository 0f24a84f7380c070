// The smart-card logon end to end: libcardauth registered with libnetcomm, crypt mode 4 against the stand-in,
// which trusts only the card CA it was given. The key lies on a SoftHSM token or in the folder back-ends.
#include "foundation/basekit/ossl_scard_if.h"
#include "libcardauth/card_fixture.h"
#include "libcardauth/card_session.h"
#include "libnetcomm/netcomm.h"
#include "standin_server.h"

#include <QDirIterator>

#include <set>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace qorin::test;
using Tvl::OsslScardCfg;

struct LeaksOfLibp11Ignored {
#ifdef __SANITIZE_ADDRESS__
    LeaksOfLibp11Ignored() { __lsan_disable(); }
    ~LeaksOfLibp11Ignored() { __lsan_enable(); }
#endif
};

class CardLogon : public StandinServerTest {
protected:
    void SetUp() override
    {
        dir_.write("card-ca.pem", cert_pem(ca_.cert()));
        Start({"--card-ca", QString::fromStdString(dir_.file("card-ca.pem"))});
        ConversationConfig().netLevel = 1;
        ConversationConfig().logDirectory = QString::fromStdString(dir_.path());
    }
    void TearDown() override
    {
        cm_pki_unregister_if();
        StandinServerTest::TearDown();
        // A poll may miss any one short state, but not the whole of every handshake of a test.
        states_.erase(QByteArray());
        if (signedOn_ > 0) {
            EXPECT_FALSE(states_.empty()) << "the watch never showed the handshake";
        }
    }

    // Registers the interface with libnetcomm, logs on with the card's key while another thread watches the
    // handshake as the logon dialog does, and fetches a few rows.
    ERequestStatus LogOn(Tvl::OsslScardIf* card, const QString& keyName = "card key")
    {
        EXPECT_EQ(cm_pki_register_if(card, Tvl::ossl_scard_if_version), 0);
        requests::Connection connection;
        CTcp::LogonData logon {{}, {}, {}, keyName, std::make_shared<channel::HandshakeWatch>()};
        std::atomic<bool> done {false};
        std::thread watcher([&] {
            while (!done) {
                states_.insert(logon.handshake->State());
                std::this_thread::yield();
            }
        });
        ERequestStatus status = Connect(connection, "standincard", logon);
        done = true;
        watcher.join();
        EXPECT_TRUE(logon.handshake->State().isEmpty()) << "the watch outlived the connect";
        if (status != StatusOk)
            return status;
        ++signedOn_;
        RequestContext context;
        protocol::Answers rows;
        return requests::GetResult(*connection.tcp, 100, CSearchRequest(), 5, rows, context);
    }

    // Every log the logon left: the card's, the traffic trace and the stand-in's output.
    std::string Logs()
    {
        std::string text = Output().toStdString();
        QDirIterator files(
            QString::fromStdString(dir_.path()), {"*.log", "Data*"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            text += dir_.read(QDir(QString::fromStdString(dir_.path())).relativeFilePath(files.next()).toStdString());
        return text;
    }

    TestCa ca_;
    std::set<QByteArray> states_;  // every handshake state the watch showed
    int signedOn_ = 0;
};

// RSA on the token, again after unload, after a second card read and after destroy, all in one process; a wrong PIN
// first, a key the filter hides, a P-256 key, which has no scheme among those the client signs with, and a
// certificate of another CA, which the stand-in turns away.
TEST_F(CardLogon, TokenKeyLogsOnAgainAfterUnloadSecondReadAndDestroy)
{
    SoftToken token(dir_);
    Key key = make_key(KeyKind::rsa);
    Key ec = make_key(KeyKind::p256);
    Key server = make_key(KeyKind::rsa);
    Key stranger = make_key(KeyKind::rsa);
    TestCa other;
    token.add(key.get(), ca_.issue(key.get(), {"card holder"}).get(), "01", "c");
    token.add(ec.get(), ca_.issue(ec.get(), {"ec card holder"}).get(), "04", "e");
    token.add(server.get(), ca_.issue(server.get(), {"server only", 0x80, "serverAuth"}).get(), "02", "s");
    token.add(stranger.get(), other.issue(stranger.get(), {"stranger"}).get(), "03", "x");
    std::string log = dir_.file("card.log");
    auto choose = [](CardSession& s, const char* id) {
        return s.card->set_key(0, id) == 0 && s.card->notify_config_done() == 0;
    };
    {
        CardSession s(OsslScardCfg::pkcs11, log);
        s.cfg->set_xkuse_filter_type(1);
        s.cfg->set_xkuse_nid_filter("1.3.6.1.5.5.7.3.2");
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        std::vector<std::string> refused = s.discover("Wrong-Pin-0x");
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find("PKCS11_login() failed"), std::string::npos) << refused[0];
        EXPECT_EQ(LogOn(s.card), StatusConnectFailed) << "no key was chosen";

        std::vector<std::string> names = s.discover();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string> {"Test Card: c", "Test Card: e", "Test Card: x"}));
        EXPECT_FALSE(choose(s, "%02"));
        EXPECT_NE(s.error().find("specified key not found"), std::string::npos) << s.error();

        ASSERT_TRUE(choose(s, "%01")) << s.error();
        EXPECT_EQ(LogOn(s.card), StatusOk);
        EXPECT_TRUE(Output().contains("a card holder logged on (crypt mode 4)"));
        ASSERT_EQ(s.card->ossl_unload(), 0u);
        EXPECT_EQ(LogOn(s.card), StatusOk) << "after unload";

        s.discover();
        ASSERT_TRUE(choose(s, "%04")) << s.error();
        EXPECT_EQ(LogOn(s.card), StatusConnectFailed) << "P-256";
        s.discover();
        ASSERT_TRUE(choose(s, "%03")) << s.error();
        EXPECT_EQ(LogOn(s.card), StatusConnectFailed) << "a card of another CA";
        s.discover();
        ASSERT_TRUE(choose(s, "%01")) << s.error();
        EXPECT_EQ(LogOn(s.card), StatusOk) << "after a second card read";
        cm_pki_unregister_if();
        s.destroy();
    }
    {
        CardSession s(OsslScardCfg::pkcs11, log);
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        s.discover();
        ASSERT_TRUE(choose(s, "%01")) << s.error();
        EXPECT_EQ(LogOn(s.card), StatusOk) << "after destroy";
    }
    std::string logs = Logs();
    EXPECT_NE(logs.find("setting pin"), std::string::npos);
    EXPECT_EQ(logs.find(card_pin), std::string::npos);
    EXPECT_EQ(logs.find("Wrong-Pin-0x"), std::string::npos);
}

// A card taken out between two reads: the second read fails, forgets the old token, and the keys of the
// first read are neither listed nor used for the logon.
TEST_F(CardLogon, NoCardFailsReadDiscoveryAndLogon)
{
    SoftToken token(dir_);
    Key key = make_key(KeyKind::rsa);
    token.add(key.get(), ca_.issue(key.get(), {"card holder"}).get(), "01", "c");
    CardSession s(OsslScardCfg::pkcs11, dir_.file("card.log"));
    ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
    EXPECT_EQ(s.discover(), std::vector<std::string> {"Test Card: c"});

    run_command("softhsm2-util --delete-token --token '" + token.label() + "'");
    {
        // libp11 keeps what it made for a slot whose token vanished when it gives up enumerating: its own leak.
        [[maybe_unused]] LeaksOfLibp11Ignored ignored;
        EXPECT_EQ(s.card->read_scard(), 1u);
    }
    size_t count = 0;
    EXPECT_EQ(s.card->discover_keys(&count), 1u);
    EXPECT_NE(s.error().find("no smart card read"), std::string::npos) << s.error();
    EXPECT_EQ(s.card->set_key(0, "%01"), 1u);
    EXPECT_EQ(LogOn(s.card), StatusConnectFailed);
}

// The folder back-ends sign the same logon through the engine module.
TEST_F(CardLogon, FolderBackEndsLogOn)
{
    CardFolders folders(dir_);
    Key key = make_key(KeyKind::rsa);
    Cert cert = ca_.issue(key.get(), {"folder holder"});
    folders.add_container("Test Provider", "holder", 2, key.get(), cert.get());
    folders.add_store_entry("MY", "holder.pem", key.get(), cert.get());
    struct Case {
        OsslScardCfg::CryptoIf crypto_if;
        uint32_t key_type;
        const char* key_id;
    };
    for (const Case& c : {Case {OsslScardCfg::capi, 2, "holder"}, Case {OsslScardCfg::capi_store, 0, nullptr}}) {
        SCOPED_TRACE(c.crypto_if);
        CardSession s(c.crypto_if, dir_.file("card.log"));
        s.cfg->set_capi_csp_name("Test Provider");
        ASSERT_EQ(s.card->init(s.cfg), 0u) << s.error();
        ASSERT_EQ(s.discover().size(), 1u);
        ASSERT_EQ(c.key_id ? s.card->set_key(c.key_type, c.key_id) : s.card->set_key(size_t {0}), 0u) << s.error();
        ASSERT_EQ(s.card->notify_config_done(), 0u);
        EXPECT_EQ(LogOn(s.card), StatusOk);
        cm_pki_unregister_if();
    }
}

}  // namespace
