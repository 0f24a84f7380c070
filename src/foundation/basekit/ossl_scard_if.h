#pragma once
// The smart-card interface object of the card library as the communication library sees it: the card's
// private key and certificate for a TLS client handshake. The slot order is the card library's contract.

#include <cstdint>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace Tvl {

class OsslScardIf {
public:
    virtual int version_check(uint32_t version) = 0;
    virtual void* get_config_default() = 0;
    virtual void* get_config_used() = 0;
    virtual int init(void* config) = 0;
    virtual int read_scard() = 0;
    virtual int is_pin_required(bool* required) = 0;
    virtual int set_pin(const char* pin) = 0;
    virtual int discover_keys() = 0;
    virtual int get_key_name(uint32_t number, const char** name) = 0;
    virtual int set_key(int type, const char* id) = 0;
    virtual int set_key(uint32_t number) = 0;
    virtual int notify_config_done() = 0;
    virtual int ossl_load() = 0;
    virtual int ossl_unload() = 0;
    // The key and certificate stay the card library's; a TLS context takes its own references.
    virtual int ossl_get_private_key(EVP_PKEY** key) = 0;
    virtual int ossl_get_certificate(X509** certificate) = 0;
    virtual ~OsslScardIf() = default;
    virtual const char* get_version() = 0;
    virtual void destroy() = 0;
    virtual const char* get_last_error_msg() = 0;
    virtual int select_key_from_console() = 0;

    static constexpr uint32_t interface_version = 4;
};

}  // namespace Tvl
