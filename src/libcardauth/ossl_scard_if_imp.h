#pragma once
// The interface object of the process: each operation logs its call, forwards to the manager and turns every
// exception into a return code and a remembered text, so that nothing is thrown across the library's edge.

#include "foundation/basekit/ossl_scard_if.h"
#include "foundation/basekit/singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace Tvl {

class PkoId;

class OsslScardIfImp : public OsslScardIf, public Singleton<OsslScardIfImp> {
public:
    OsslScardIfImp();
    ~OsslScardIfImp() override;

    uint32_t version_check(uint32_t version) override;
    OsslScardCfg* get_config_default() override;
    OsslScardCfg* get_config_used() override;
    uint32_t init(OsslScardCfg* cfg) override;
    uint32_t read_scard() override;
    bool is_pin_required() override;
    uint32_t set_pin(const char* pin) override;
    uint32_t discover_keys(size_t* num_keys) override;
    const char* get_key_name(size_t key_num) override;
    uint32_t set_key(uint32_t key_type, const char* key_id) override;
    uint32_t set_key(size_t key_num) override;
    uint32_t notify_config_done() override;
    uint32_t ossl_load() override;
    uint32_t ossl_unload() override;
    uint32_t ossl_get_private_key(EVP_PKEY** key) override;
    uint32_t ossl_get_certificate(X509** cert) override;
    const char* get_version() override;
    void destroy() override;
    const char* get_last_error_msg() override;
    uint32_t select_key_from_console(size_t* key_num) override;

private:
    // The common frame: call line, reset, the manager unless not needed, the work, the exception mapping.
    uint32_t run(const char* operation, const char* arguments, bool needs_manager, const std::function<void()>& work);
    void short_frame(const char* operation);
    const PkoId* key_at(size_t key_num) const;

    std::vector<const PkoId*> key_list_;
    uint32_t last_rc_ = 0;
    std::string last_error_msg_;
    uint32_t if_version_ = ossl_scard_if_version;
};

}  // namespace Tvl
