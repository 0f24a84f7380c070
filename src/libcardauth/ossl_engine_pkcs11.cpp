#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/ossl_engine.h"

#include <openssl/engine.h>

namespace Tvl {

namespace {
const char* const location = "ossl_engine_pkcs11";
}

Pkcs11OsslEngine::Pkcs11OsslEngine(
    const std::string& module_path, const std::string& pkcs11_module, const char* pin, bool verbose)
    : OsslEngine(true)
{
    const std::string where_text = ::Tvl::error_location(location, __LINE__, "Tvl::Pkcs11OsslEngine::Pkcs11OsslEngine");
    const char* where = where_text.c_str();
    load_module(module_path, where);
    command("MODULE_PATH", pkcs11_module.c_str(), where);
    init(where);
    if (verbose)
        command("VERBOSE", nullptr, where);
    if (pin) {
        try {
            set_pin(pin);
        } catch (...) {
            ENGINE_finish(engine_);
            initialised_ = false;
            throw;
        }
    }
    set_default(where);
    TVL_LOG(trace_info) << "loaded engine: id=" << ENGINE_get_id(engine_) << std::endl;
}

Pkcs11OsslEngine::~Pkcs11OsslEngine() { unload(); }

void Pkcs11OsslEngine::set_pin(const char* pin)
{
    if (int rc = ENGINE_ctrl_cmd_string(engine_, "PIN", pin ? pin : "", 0); rc != 1)
        throw OsslError(OsslErrorCode(rc), "ENGINE_ctrl_cmd_string(PIN) failed",
            TVL_LOCATION(location, "Tvl::Pkcs11OsslEngine::set_pin"));
}

X509* Pkcs11OsslEngine::read_certificate(const char* name)
{
    const std::string where_text = ::Tvl::error_location(location, __LINE__, "Tvl::Pkcs11OsslEngine::read_certificate");
    const char* where = where_text.c_str();
    if (!name)
        throw Error(ErrorCode(bad_argument), "name is a null pointer", where);
    struct {
        const char* id;
        X509* cert;
    } params {name, nullptr};
    if (int rc = ENGINE_ctrl_cmd(engine_, "LOAD_CERT_CTRL", 0, &params, nullptr, 0); rc != 1)
        throw OsslError(OsslErrorCode(rc), "ENGINE_ctrl_cmd() failed", where);
    if (!params.cert)
        throw Error(ErrorCode(not_found), "error reading certificate", where);
    TVL_LOG(trace_info) << "read certificate: " << name << std::endl;
    return params.cert;
}

}  // namespace Tvl
