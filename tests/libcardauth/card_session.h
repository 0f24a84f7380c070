#pragma once
// The host's side of the interface for the tests: a configuration, init with a log file, and the calling
// order up to loaded key and certificate.

#include "foundation/basekit/ossl_scard_if.h"
#include "libcardauth/card_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorin::test {

struct CardSession {
    Tvl::OsslScardIf* card = get_ossl_scard_if();
    Tvl::OsslScardCfg* cfg = card->get_config_default();

    CardSession(Tvl::OsslScardCfg::CryptoIf crypto_if, const std::string& logfile)
    {
        EXPECT_EQ(card->version_check(Tvl::ossl_scard_if_version), 0u);
        cfg->set_crypto_if(crypto_if);
        cfg->set_pkcs11_module_dll("/usr/lib/softhsm/libsofthsm2.so");
        cfg->set_logfile(logfile.c_str());
        cfg->set_logfile_severity(0xffff);
        cfg->set_logfile_append();
    }
    ~CardSession() { destroy(); }
    void destroy()
    {
        if (card)
            card->destroy();
        card = nullptr;
    }
    std::string error() { return card->get_last_error_msg(); }
    // read_scard, PIN when asked, discover: the keys' display names.
    std::vector<std::string> discover(const std::string& pin = card_pin)
    {
        std::vector<std::string> names;
        EXPECT_EQ(card->read_scard(), 0u) << error();
        if (card->is_pin_required()) {
            EXPECT_EQ(card->set_pin(pin.c_str()), 0u);
        }
        size_t count = 0;
        if (card->discover_keys(&count) != 0)
            return {"error: " + error()};
        for (size_t i = 0; i < count; ++i)
            names.emplace_back(card->get_key_name(i));
        return names;
    }
    // Choose, finish the configuration and load; true with key and certificate handed out.
    bool load(uint32_t key_type, const char* key_id, EVP_PKEY** key, X509** cert)
    {
        if (card->set_key(key_type, key_id) != 0 || card->notify_config_done() != 0 || card->ossl_load() != 0)
            return false;
        return card->ossl_get_private_key(key) == 0 && card->ossl_get_certificate(cert) == 0 && *key && *cert;
    }
};

}  // namespace qorin::test
