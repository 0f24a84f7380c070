#pragma once
// The CryptoAPI calls that key discovery and the capi engine need, over the provider folders of
// card_folders.h: a provider context on one key container, its user keys of type KEYEXCHANGE (1) or
// SIGNATURE (2), the certificate stored with a key and the public key as DER. Failures are SysError with the
// system error number, as the platform reports them.

#include <cstdint>
#include <string>
#include <vector>

namespace Tvl {

constexpr uint32_t crypt_verifycontext = 0xF0000000;

struct CapiKeySpecs {
    uint32_t mask = 0;
    std::vector<uint32_t> key_types;
};

class CapiInit {
public:
    // A missing container name with flags 0 opens a verify context (no container access).
    CapiInit(const char* provider, const char* container, uint32_t flags);
    ~CapiInit();
    CapiInit(const CapiInit&) = delete;
    CapiInit& operator=(const CapiInit&) = delete;

    void fetch_key(uint32_t key_type);
    bool has_key(uint32_t key_type) const;
    static std::string key_type_to_str(uint32_t key_type);

    const std::string& provider_name() const { return provider_name_; }
    const std::string& container_name() const { return container_name_; }
    uint32_t key_type() const { return key_type_; }
    bool key_held() const { return key_held_; }
    // The folder of the container, or of the provider for a verify context.
    const std::string& folder() const { return folder_; }

private:
    std::string key_file(uint32_t key_type) const;
    std::string provider_name_;
    std::string container_name_;
    std::string folder_;
    uint32_t key_type_ = 2;
    bool key_held_ = false;
};

struct CapiHelper {
    static std::string get_prov_name(const CapiInit& context) { return context.provider_name(); }
    static std::string get_container_name(const CapiInit& context);
    static std::vector<std::string> enum_containers(const CapiInit& context);
    static CapiKeySpecs get_keyspecs(const CapiInit& context);
    // DER certificate stored with the held user key.
    static std::string get_key_certificate(const CapiInit& context);
};

// DER SubjectPublicKeyInfo of the container's key of a type.
struct CapiPubKey {
    CapiPubKey(const CapiInit& context, uint32_t key_type);
    std::string der;
};

}  // namespace Tvl
