#pragma once
// The process-wide object behind the smart-card interface: configuration, PIN, PKCS#11 context, discovered
// keys, engine and the loaded key and certificate. A four-state machine enforces the order of the set-up;
// every operation refuses a state it does not allow.

#include "foundation/basekit/singleton.h"
#include "libcardauth/ossl_scard_cfg_imp.h"
#include "libcardauth/pko_id_list.h"

#include <memory>
#include <ostream>
#include <string>

namespace Tvl {

class Libp11Init;
class OsslEngine;

class OsslScardMgr : public PkoIdList, public Singleton<OsslScardMgr> {
public:
    enum CfgState : int32_t { uninitialized = 0, initialized = 1, configuring = 2, configured = 3 };

    OsslScardMgr();
    ~OsslScardMgr() override;

    OsslScardCfg* get_config_default();
    OsslScardCfg* get_config_used() { return cfg_used_.get(); }
    void init(const OsslScardCfg* cfg);
    void read_scard();
    void set_pin(const std::string& pin);
    void discover_keys();
    void set_key_type(const PkoId* key);
    void set_priv_key_name(const PkoId* key);
    void set_cert_name_from_priv_key(const PkoId* key);
    void set_cert_name(const std::string& name);
    void notify_config_done();
    void ossl_load();
    void ossl_unload();
    std::ostream& dump_settings(std::ostream& out) const;

    static const char* state_text(int32_t state);
    bool is_pin_required() const { return is_pin_required_; }
    EVP_PKEY* private_key() const { return private_key_; }
    X509* certificate() const { return certificate_; }
    const std::string& version() const { return version_; }
    int32_t cfg_state() const { return cfg_state_; }
    bool need_ossl_reload() const { return need_ossl_reload_; }

private:
    void check_state(std::initializer_list<CfgState> allowed) const;
    void check_key(const PkoId* key, bool private_only, const char* function) const;
    Libp11Init& pkcs11_context(const char* function) const;
    void wipe_pin();
    void free_loaded();
    void create_engine();
    void load_from_context();
    void log_certificate() const;
    OsslScardCfgImp& cfg() const;

    std::unique_ptr<OsslScardCfg> cfg_default_;
    std::unique_ptr<OsslScardCfg> cfg_used_;
    int32_t cfg_state_ = uninitialized;
    bool is_pin_required_ = false;
    std::string pin_;
    std::unique_ptr<Libp11Init> libp11_;
    std::unique_ptr<OsslEngine> engine_;
    EVP_PKEY* private_key_ = nullptr;
    X509* certificate_ = nullptr;
    bool need_ossl_reload_ = false;
    std::string name_ = "ossl_scard";
    std::string version_ = "4.3.0";
};

}  // namespace Tvl
