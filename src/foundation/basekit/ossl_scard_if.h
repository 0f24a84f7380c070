#pragma once
// The smart-card interface that libcardauth hands out and that libnetcomm and the program call. Hosts in the
// other deliverables call both classes by the position of their virtual functions, so the declaration order
// is fixed and nothing may be inserted. Everything handed out stays owned by the library.

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>

namespace Tvl {

constexpr uint32_t ossl_scard_if_version = 4;

class OsslScardCfg {
public:
    enum CryptoIf : int32_t { none = 0, capi = 1, pkcs11 = 2, capi_store = 3 };

    virtual ~OsslScardCfg() = default;
    virtual OsslScardCfg* clone() const = 0;
    virtual void set_crypto_if(const CryptoIf& value) = 0;
    virtual const CryptoIf& get_crypto_if() const = 0;
    virtual void set_capi_openssl_engine_dll(const char* value) = 0;
    virtual const char* get_capi_openssl_engine_dll() const = 0;
    virtual void set_capi_csp_name(const char* value) = 0;
    virtual const char* get_capi_csp_name() const = 0;
    virtual void set_capi_key_type(uint32_t value) = 0;
    virtual uint32_t get_capi_key_type() const = 0;
    virtual void set_pkcs11_openssl_engine_dll(const char* value) = 0;
    virtual const char* get_pkcs11_openssl_engine_dll() const = 0;
    virtual void set_pkcs11_module_dll(const char* value) = 0;
    virtual const char* get_pkcs11_module_dll() const = 0;
    virtual void set_capi_store_openssl_engine_dll(const char* value) = 0;
    virtual const char* get_capi_store_openssl_engine_dll() const = 0;
    virtual void set_capi_store_cert_store_name(const char* value) = 0;
    virtual const char* get_capi_store_cert_store_name() const = 0;
    virtual void set_priv_key_name(const char* value) = 0;
    virtual const char* get_priv_key_name() const = 0;
    virtual void set_cert_name(const char* value) = 0;
    virtual const char* get_cert_name() const = 0;
    virtual void set_kuse_filter_type(uint32_t value) = 0;
    virtual uint32_t get_kuse_filter_type() const = 0;
    virtual void set_kuse_filter(uint32_t value) = 0;
    virtual uint32_t get_kuse_filter() const = 0;
    virtual void set_xkuse_filter_type(uint32_t value) = 0;
    virtual uint32_t get_xkuse_filter_type() const = 0;
    virtual void set_xkuse_nid_filter(const char* value) = 0;
    virtual const char* get_xkuse_nid_filter() const = 0;
    virtual void set_logfile(const char* value) = 0;
    virtual const char* get_logfile() const = 0;
    virtual void set_logfile_severity(uint32_t value) = 0;
    virtual uint32_t get_logfile_severity() const = 0;
    virtual void set_logfile_append() = 0;
    virtual void clear_logfile_append() = 0;
    virtual bool get_logfile_append() const = 0;
    // Both copy at most size - 1 characters and a NUL into buffer and return it.
    virtual char* get_crypto_if_text(CryptoIf value, char* buffer, size_t size) const = 0;
    virtual char* dump(char* buffer, size_t size) const = 0;
    // 0 with the choice stored, 1 after an abort or failure, 255 after anything else.
    virtual int select_crypto_if_from_console(CryptoIf* value) = 0;
};

// Return codes: 0 success, 1 a failure whose text get_last_error_msg gives, 255 an unexpected failure.
class OsslScardIf {
public:
    static constexpr uint32_t interface_version = ossl_scard_if_version;

    virtual uint32_t version_check(uint32_t version) = 0;
    virtual OsslScardCfg* get_config_default() = 0;
    virtual OsslScardCfg* get_config_used() = 0;
    virtual uint32_t init(OsslScardCfg* cfg) = 0;
    virtual uint32_t read_scard() = 0;
    virtual bool is_pin_required() = 0;
    virtual uint32_t set_pin(const char* pin) = 0;
    virtual uint32_t discover_keys(size_t* num_keys) = 0;
    virtual const char* get_key_name(size_t key_num) = 0;
    virtual uint32_t set_key(uint32_t key_type, const char* key_id) = 0;
    virtual uint32_t set_key(size_t key_num) = 0;
    virtual uint32_t notify_config_done() = 0;
    virtual uint32_t ossl_load() = 0;
    virtual uint32_t ossl_unload() = 0;
    virtual uint32_t ossl_get_private_key(EVP_PKEY** key) = 0;
    virtual uint32_t ossl_get_certificate(X509** cert) = 0;
    virtual ~OsslScardIf() = default;
    virtual const char* get_version() = 0;
    virtual void destroy() = 0;
    virtual const char* get_last_error_msg() = 0;
    virtual uint32_t select_key_from_console(size_t* key_num) = 0;
};

}  // namespace Tvl

// The one export of libcardauth: the interface object of the process, made on the first call.
extern "C" __attribute__((visibility("default"))) Tvl::OsslScardIf* get_ossl_scard_if();
