#pragma once
// The smart-card configuration: which crypto API reaches the key, its engine module and provider, module or
// store, the names to load, the key-usage filter and the library's log. A plain value object; environment
// variables named prefix + key prevail over what the host set.

#include "foundation/basekit/ossl_scard_if.h"

#include <string>

namespace Tvl {

class OsslScardCfgImp : public OsslScardCfg {
public:
    explicit OsslScardCfgImp(CryptoIf crypto_if = capi);

    OsslScardCfg* clone() const override { return new OsslScardCfgImp(*this); }
    void set_crypto_if(const CryptoIf& value) override { crypto_if_ = value; }
    const CryptoIf& get_crypto_if() const override { return crypto_if_; }
#define TVL_CFG_TEXT(name)                                                                                             \
    void set_##name(const char* value) override { name##_ = value ? value : ""; }                                      \
    const char* get_##name() const override { return name##_.c_str(); }
#define TVL_CFG_NUMBER(name)                                                                                           \
    void set_##name(uint32_t value) override { name##_ = value; }                                                      \
    uint32_t get_##name() const override { return name##_; }
    TVL_CFG_TEXT(capi_openssl_engine_dll)
    TVL_CFG_TEXT(capi_csp_name)
    TVL_CFG_NUMBER(capi_key_type)
    TVL_CFG_TEXT(pkcs11_openssl_engine_dll)
    TVL_CFG_TEXT(pkcs11_module_dll)
    TVL_CFG_TEXT(capi_store_openssl_engine_dll)
    TVL_CFG_TEXT(capi_store_cert_store_name)
    TVL_CFG_TEXT(priv_key_name)
    TVL_CFG_TEXT(cert_name)
    TVL_CFG_NUMBER(kuse_filter_type)
    TVL_CFG_NUMBER(kuse_filter)
    TVL_CFG_NUMBER(xkuse_filter_type)
    TVL_CFG_TEXT(xkuse_nid_filter)
    TVL_CFG_TEXT(logfile)
    TVL_CFG_NUMBER(logfile_severity)
#undef TVL_CFG_TEXT
#undef TVL_CFG_NUMBER
    void set_logfile_append() override { logfile_append_ = true; }
    void clear_logfile_append() override { logfile_append_ = false; }
    bool get_logfile_append() const override { return logfile_append_; }
    char* get_crypto_if_text(CryptoIf value, char* buffer, size_t size) const override;
    char* dump(char* buffer, size_t size) const override;
    int select_crypto_if_from_console(CryptoIf* value) override;

    void assign(const OsslScardCfg& other);
    void read_env(const std::string& prefix);
    std::string dump_text() const;
    std::string crypto_if_text(CryptoIf value) const;
    static const char* crypto_if_name(int32_t value);

    // Defaults of the engine modules: ours beside the library, libp11's in OpenSSL's engines folder.
    static std::string default_capi_engine();
    static std::string default_pkcs11_engine();

private:
    CryptoIf crypto_if_;
    std::string capi_openssl_engine_dll_;
    std::string capi_csp_name_ = "Microsoft Base Smart Card Crypto Provider";
    uint32_t capi_key_type_ = 2;
    std::string pkcs11_openssl_engine_dll_;
    std::string pkcs11_module_dll_ = "opensc-pkcs11.so";
    std::string capi_store_openssl_engine_dll_;
    std::string capi_store_cert_store_name_ = "MY";
    std::string priv_key_name_;
    std::string cert_name_;
    uint32_t kuse_filter_type_ = 0;
    uint32_t kuse_filter_ = 0;
    uint32_t xkuse_filter_type_ = 0;
    std::string xkuse_nid_filter_;
    std::string logfile_ = "ossl_scard.log";
    uint32_t logfile_severity_ = 60;
    bool logfile_append_ = false;
};

}  // namespace Tvl
