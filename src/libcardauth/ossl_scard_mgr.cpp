#include "libcardauth/ossl_scard_mgr.h"

#include "foundation/basekit/cert/cert.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/capi_helper.h"
#include "libcardauth/cert_store_folder.h"
#include "libcardauth/libp11_helper.h"
#include "libcardauth/ossl_engine.h"
#include "libcardauth/pko_id_scanners.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <vector>

namespace Tvl {

namespace {
const char* const env_prefix = "ossl_scard_cfg_";
}  // namespace

OsslScardMgr::OsslScardMgr() : cfg_used_(std::make_unique<OsslScardCfgImp>(OsslScardCfg::capi))
{
    TVL_LOG(trace_info) << name_ << " " << version_ << "\n"
                        << "  built " << __DATE__ << " " << __TIME__ << ", " << sizeof(void*) * 8 << " bit, "
                        << "gcc " << __VERSION__ << std::endl;
    TVL_LOG(trace_info) << "OpenSSL smart card manager started." << std::endl;
}

OsslScardMgr::~OsslScardMgr()
{
    free_loaded();
    engine_.reset();
    libp11_.reset();
    wipe_pin();
    cfg_used_.reset();
    cfg_default_.reset();
    TVL_LOG(trace_info) << "OpenSSL smart card manager stopped." << std::endl;
}

const char* OsslScardMgr::state_text(int32_t state)
{
    switch (state) {
    case initialized:
        return "initialized";
    case configuring:
        return "configuring";
    case configured:
        return "configured";
    default:
        return "uninitialized";
    }
}

OsslScardCfgImp& OsslScardMgr::cfg() const { return static_cast<OsslScardCfgImp&>(*cfg_used_); }

void OsslScardMgr::check_state(std::initializer_list<CfgState> allowed) const
{
    for (CfgState state : allowed)
        if (state == cfg_state_)
            return;
    throw Error(ErrorCode(invalid_state),
        std::string("operation not allowed in current state (cfg_state=") + state_text(cfg_state_) + ")", "");
}

void OsslScardMgr::wipe_pin()
{
    for (char& c : pin_)
        c = 'x';
    // Keep the overwrite from being dropped as a dead store.
    asm volatile("" : : "r"(pin_.data()) : "memory");
    pin_.clear();
}

OsslScardCfg* OsslScardMgr::get_config_default()
{
    cfg_default_ = std::make_unique<OsslScardCfgImp>(OsslScardCfg::capi);
    return cfg_default_.get();
}

void OsslScardMgr::init(const OsslScardCfg* cfg_in)
{
    check_state({uninitialized});
    if (!cfg_in)
        throw Error(ErrorCode(bad_argument), "cfg is a null pointer",
            TVL_LOCATION("ossl_scard_mgr", "Tvl::OsslScardMgr::init"));
    // Copied through the interface, so that a host's own configuration class serves as well.
    auto copy = std::make_unique<OsslScardCfgImp>(OsslScardCfg::capi);
    copy->assign(*cfg_in);
    cfg_used_ = std::move(copy);
    cfg().read_env(env_prefix);
    if (cfg_used_->get_crypto_if() == OsslScardCfg::pkcs11)
        libp11_ = std::make_unique<Libp11Init>(cfg_used_->get_pkcs11_module_dll());
    cfg_state_ = initialized;
    dump_settings(TVL_LOG(trace_info)) << std::flush;
    TVL_LOG(trace_info) << "init done." << std::endl;
}

void OsslScardMgr::read_scard()
{
    check_state({initialized, configuring, configured});
    clear();
    is_pin_required_ = false;
    switch (cfg_used_->get_crypto_if()) {
    case OsslScardCfg::capi: {
        CapiInit probe(cfg_used_->get_capi_csp_name(), nullptr, 0);
        break;
    }
    case OsslScardCfg::pkcs11:
        pkcs11_context("Tvl::OsslScardMgr::read_scard").read_scard();
        is_pin_required_ = libp11_->pin_required();
        break;
    default:
        break;
    }
    if (!is_pin_required_)
        wipe_pin();
    cfg_state_ = configuring;
}

void OsslScardMgr::set_pin(const std::string& pin)
{
    check_state({configuring});
    wipe_pin();
    pin_ = pin;
    TVL_LOG(trace_info) << "setting pin" << std::endl;
}

void OsslScardMgr::discover_keys()
{
    check_state({configuring});
    auto filter = std::make_unique<CertKeyUsageFilter>(cfg_used_->get_kuse_filter_type(), cfg_used_->get_kuse_filter(),
        cfg_used_->get_xkuse_filter_type(), cfg_used_->get_xkuse_nid_filter());
    switch (cfg_used_->get_crypto_if()) {
    case OsslScardCfg::capi:
        register_scanner(std::make_unique<CapiPkoIdScanner>(std::move(filter), cfg_used_->get_capi_csp_name()));
        break;
    case OsslScardCfg::pkcs11:
        register_scanner(std::make_unique<Pkcs11Libp11PkoIdScanner>(
            std::move(filter), &pkcs11_context("Tvl::OsslScardMgr::discover_keys")));
        break;
    case OsslScardCfg::capi_store:
        register_scanner(
            std::make_unique<CapiStorePkoIdScanner>(std::move(filter), cfg_used_->get_capi_store_cert_store_name()));
        break;
    default:
        break;
    }
    clear();
    scan(pin_);
    print(TVL_LOG(trace_info)) << std::flush;
}

// The PKCS#11 context is made at init only; a crypto API switched to pkcs11 later has none.
Libp11Init& OsslScardMgr::pkcs11_context(const char* function) const
{
    if (!libp11_)
        throw Error(ErrorCode(invalid_state), "crypto_if changed to pkcs11 after init",
            TVL_LOCATION("ossl_scard_mgr", function));
    return *libp11_;
}

void OsslScardMgr::check_key(const PkoId* key, bool private_only, const char* function) const
{
    if (!key)
        throw Error(ErrorCode(bad_argument), "pko_id is a null pointer", TVL_LOCATION("ossl_scard_mgr", function));
    if (private_only && key->type != PkoId::private_key)
        throw Error(ErrorCode(bad_argument), "pko_id is not a private key", TVL_LOCATION("ossl_scard_mgr", function));
}

void OsslScardMgr::set_key_type(const PkoId* key)
{
    check_state({configuring});
    check_key(key, false, "Tvl::OsslScardMgr::set_key_type");
    cfg_used_->set_capi_key_type(key->key_type);
    TVL_LOG(trace_info) << "setting key type: " << cfg_used_->get_capi_key_type() << std::endl;
}

void OsslScardMgr::set_priv_key_name(const PkoId* key)
{
    check_state({configuring});
    check_key(key, true, "Tvl::OsslScardMgr::set_priv_key_name");
    cfg_used_->set_priv_key_name(key->name.c_str());
    TVL_LOG(trace_info) << "setting private key name: " << cfg_used_->get_priv_key_name() << std::endl;
}

void OsslScardMgr::set_cert_name_from_priv_key(const PkoId* key)
{
    check_state({configuring});
    check_key(key, true, "Tvl::OsslScardMgr::set_cert_name_from_priv_key");
    // Store entries of one subject share a cluster name; the certificate of the very entry has the key's name.
    const PkoId* cert = find(PkoId::certificate, *key);
    for (const PkoId* other = cert; other; other = find_next(PkoId::certificate, other))
        if (other->name == key->name && other->key_type == key->key_type && other->cluster_name == key->cluster_name) {
            cert = other;
            break;
        }
    if (!cert)
        throw Error(ErrorCode(not_found), "no certificate for private key found",
            TVL_LOCATION("ossl_scard_mgr", "Tvl::OsslScardMgr::set_cert_name_from_priv_key"));
    set_cert_name(cert->name);
}

void OsslScardMgr::set_cert_name(const std::string& name)
{
    check_state({configuring});
    cfg_used_->set_cert_name(name.c_str());
    TVL_LOG(trace_info) << "setting certificate name: " << cfg_used_->get_cert_name() << std::endl;
}

void OsslScardMgr::notify_config_done()
{
    check_state({initialized, configuring});
    cfg().read_env(env_prefix);
    need_ossl_reload_ = true;
    cfg_state_ = configured;
    dump_settings(TVL_LOG(trace_info)) << std::flush;
    TVL_LOG(trace_info) << "configuration done." << std::endl;
}

void OsslScardMgr::free_loaded()
{
    if (certificate_) {
        X509_free(certificate_);
        TVL_LOG(trace_info) << "freed certificate" << std::endl;
    }
    if (private_key_) {
        EVP_PKEY_free(private_key_);
        TVL_LOG(trace_info) << "freed key" << std::endl;
    }
    certificate_ = nullptr;
    private_key_ = nullptr;
}

void OsslScardMgr::create_engine()
{
    const OsslScardCfg& c = *cfg_used_;
    switch (c.get_crypto_if()) {
    case OsslScardCfg::capi:
        engine_ = std::make_unique<CapiOsslEngine>(
            c.get_capi_openssl_engine_dll(), c.get_capi_csp_name(), c.get_capi_key_type(), "");
        break;
    case OsslScardCfg::capi_store:
        engine_ = std::make_unique<CapiStoreOsslEngine>(
            c.get_capi_store_openssl_engine_dll(), c.get_capi_store_cert_store_name(), "");
        break;
    default:
        throw Error(ErrorCode(invalid_state), "openssl engine not created",
            TVL_LOCATION("ossl_scard_mgr", "Tvl::OsslScardMgr::ossl_load"));
    }
}

void OsslScardMgr::ossl_load()
{
    check_state({configured});
    if (!need_ossl_reload_)
        return;
    free_loaded();
    if (cfg_used_->get_crypto_if() == OsslScardCfg::pkcs11) {
        load_from_context();
        need_ossl_reload_ = false;
        return;
    }
    if (!engine_)
        create_engine();
    try {
        engine_->set_key_type(cfg_used_->get_capi_key_type());
        engine_->set_pin(pin_.c_str());
        private_key_ = engine_->read_private_key(cfg_used_->get_priv_key_name());
        certificate_ = engine_->read_certificate(cfg_used_->get_cert_name());
        log_certificate();
    } catch (const ErrorBase&) {
        free_loaded();
        throw;
    }
    need_ossl_reload_ = false;
}

// PKCS#11 keys come from the interface's own context, logged in with the PIN; see libp11_helper.h.
void OsslScardMgr::load_from_context()
{
    Libp11Init& context = pkcs11_context("Tvl::OsslScardMgr::ossl_load");
    context.authenticate(pin_);
    private_key_ = context.read_private_key(cfg_used_->get_priv_key_name());
    try {
        certificate_ = context.read_certificate(cfg_used_->get_cert_name());
    } catch (const ErrorBase&) {
        free_loaded();
        throw;
    }
    log_certificate();
}

void OsslScardMgr::log_certificate() const
{
    TVL_LOG(trace_info) << "certificate info:" << std::endl;
    TVL_LOG(trace_info) << "  subject: " << OsslHelper::cert_name_to_str(certificate_, true) << std::endl;
    TVL_LOG(trace_info) << "  issuer:  " << OsslHelper::cert_name_to_str(certificate_, false) << std::endl;
}

void OsslScardMgr::ossl_unload()
{
    check_state({configured});
    free_loaded();
    // A later ossl_load must load again rather than report success with nothing loaded.
    need_ossl_reload_ = true;
}

std::ostream& OsslScardMgr::dump_settings(std::ostream& out) const
{
    std::vector<char> buffer(4096);
    out << "OpenSSL smart card manager settings:\n"
        << cfg_used_->dump(buffer.data(), buffer.size()) << "additional settings:\n"
        << "  cfg_state=" << state_text(cfg_state_) << "\n"
        << "  is_pin_required=" << (is_pin_required_ ? "true" : "false") << "\n"
        << "  pin specified=" << (pin_.empty() ? "false" : "true") << "\n"
        << "  need_ossl_reload=" << (need_ossl_reload_ ? "true" : "false") << "\n";
    return out;
}

}  // namespace Tvl
