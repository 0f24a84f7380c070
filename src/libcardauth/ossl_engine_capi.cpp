#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/capi_helper.h"
#include "libcardauth/ossl_engine.h"

#include <openssl/engine.h>
#include <openssl/x509.h>

namespace Tvl {

namespace {
const char* const location = "ossl_engine_capi";
}

CapiOsslEngine::CapiOsslEngine(
    const std::string& module_path, const std::string& provider, uint32_t key_type, const std::string& debug_file)
    : OsslEngine(true), provider_(provider), key_type_(key_type)
{
    const std::string where_text = ::Tvl::error_location(location, __LINE__, "Tvl::CapiOsslEngine::CapiOsslEngine");
    const char* where = where_text.c_str();
    start_capi(module_path, debug_file, where);
    command("csp_name", provider_.c_str(), where);
    command("lookup_method", "3", where);
    try {
        set_key_type(key_type);
    } catch (...) {
        ENGINE_finish(engine_);
        initialised_ = false;
        throw;
    }
    set_default(where);
    TVL_LOG(trace_info) << "loaded engine: id=" << ENGINE_get_id(engine_) << ", csp='" << provider_ << "'" << std::endl;
}

CapiOsslEngine::~CapiOsslEngine() { unload(); }

void CapiOsslEngine::set_key_type(uint32_t key_type)
{
    std::string value = std::to_string(key_type);
    if (int rc = ENGINE_ctrl_cmd_string(engine_, "key_type", value.c_str(), 0); rc != 1)
        throw OsslError(OsslErrorCode(rc), "ENGINE_ctrl_cmd_string(key_type) failed",
            TVL_LOCATION(location, "Tvl::CapiOsslEngine::set_key_type"));
    key_type_ = key_type;
    TVL_LOG(trace_debug) << "capi engine is using key_type=" << CapiInit::key_type_to_str(key_type) << std::endl;
}

X509* CapiOsslEngine::read_certificate(const char* name)
{
    CapiInit context(provider_.c_str(), name, 0);
    context.fetch_key(key_type_);
    std::string der = CapiHelper::get_key_certificate(context);
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    X509* cert = d2i_X509(nullptr, &bytes, static_cast<long>(der.size()));
    if (!cert)
        throw OsslError(OsslErrorCode(0), "error converting certificate from DER to X509 format",
            TVL_LOCATION(location, "Tvl::CapiOsslEngine::read_certificate"));
    TVL_LOG(trace_info) << "read certificate: " << name << std::endl;
    return cert;
}

EVP_PKEY* CapiOsslEngine::read_public_key(const char* name)
{
    CapiInit context(provider_.c_str(), name, 0);
    context.fetch_key(key_type_);
    CapiPubKey public_key(context, key_type_);
    const auto* bytes = reinterpret_cast<const unsigned char*>(public_key.der.data());
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &bytes, static_cast<long>(public_key.der.size()));
    if (!key)
        throw OsslError(OsslErrorCode(0), "error converting public key from DER to EVP_PKEY format",
            TVL_LOCATION(location, "Tvl::CapiOsslEngine::read_public_key"));
    TVL_LOG(trace_info) << "read public key: " << name << std::endl;
    return key;
}

}  // namespace Tvl
