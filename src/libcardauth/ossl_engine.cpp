#include "libcardauth/ossl_engine.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

#include <openssl/crypto.h>
#include <openssl/engine.h>
#include <openssl/ui.h>
#include <openssl/x509.h>

#include <map>

namespace Tvl {

namespace {

// Structural references kept for the process, one per module path.
std::map<std::string, ENGINE*>& loaded_modules()
{
    static auto* modules = new std::map<std::string, ENGINE*>;
    return *modules;
}

// Whether an engine of loaded_modules() is in OpenSSL's engine list: unloading removes it, reuse adds it back,
// so that every unload has an engine to remove.
std::map<ENGINE*, bool>& listed_engines()
{
    static auto* listed = new std::map<ENGINE*, bool>;
    return *listed;
}

}  // namespace

OsslEngine::OsslEngine(bool can_load_public_key) : can_load_public_key(can_load_public_key)
{
    ui_method_ = const_cast<UI_METHOD*>(UI_OpenSSL());
    OPENSSL_init_crypto(OPENSSL_INIT_ENGINE_DYNAMIC, nullptr);
}

OsslEngine::~OsslEngine()
{
    // The structural reference stays with loaded_modules(); see the header.
}

void OsslEngine::load_module(const std::string& module_path, const char* location)
{
    auto& modules = loaded_modules();
    if (auto it = modules.find(module_path); it != modules.end()) {
        engine_ = it->second;
        if (bool& listed = listed_engines()[engine_]; !listed)
            listed = ENGINE_add(engine_) == 1;
        return;
    }
    ENGINE* dynamic = ENGINE_by_id("dynamic");
    if (!dynamic)
        throw Error(ErrorCode(null_pointer), "dynamic engine not available",
            TVL_LOCATION("ossl_engine", "Tvl::OsslEngine::OsslEngine"));
    engine_ = dynamic;
    try {
        command("SO_PATH", module_path.c_str(), location);
        command("LIST_ADD", "1", location);
        command("LOAD", nullptr, location);
    } catch (...) {
        ENGINE_free(dynamic);
        engine_ = nullptr;
        throw;
    }
    modules.emplace(module_path, engine_);
    listed_engines()[engine_] = true;
}

void OsslEngine::command(const char* name, const char* value, const char* location)
{
    if (int rc = ENGINE_ctrl_cmd_string(engine_, name, value, 0); rc != 1) {
        if (initialised_) {
            ENGINE_finish(engine_);
            initialised_ = false;
        }
        throw OsslError(OsslErrorCode(rc), std::string("ENGINE_ctrl_cmd_string(") + name + ") failed", location);
    }
}

void OsslEngine::start_capi(const std::string& module_path, const std::string& debug_file, const char* location)
{
    load_module(module_path, location);
    init(location);
    command("debug_level", "2", location);
    if (!debug_file.empty())
        command("debug_file", debug_file.c_str(), location);
}

void OsslEngine::init(const char* location)
{
    if (int rc = ENGINE_init(engine_); rc != 1)
        throw OsslError(OsslErrorCode(rc), "ENGINE_init() failed", location);
    initialised_ = true;
}

void OsslEngine::set_default(const char* location)
{
    if (int rc = ENGINE_set_default(engine_, ENGINE_METHOD_ALL); rc != 1) {
        OsslErrorCode code(rc);
        ENGINE_finish(engine_);
        initialised_ = false;
        throw OsslError(code, "ENGINE_set_default() failed", location);
    }
}

void OsslEngine::unload()
{
    if (!engine_ || !initialised_)
        return;
    TVL_LOG(trace_info) << "unloading engine: id=" << ENGINE_get_id(engine_) << std::endl;
    ENGINE_unregister_RSA(engine_);
    ENGINE_unregister_DSA(engine_);
    ENGINE_unregister_EC(engine_);
    ENGINE_unregister_DH(engine_);
    ENGINE_unregister_RAND(engine_);
    ENGINE_unregister_ciphers(engine_);
    ENGINE_unregister_digests(engine_);
    ENGINE_unregister_pkey_meths(engine_);
    ENGINE_unregister_pkey_asn1_meths(engine_);
    if (ENGINE_remove(engine_) != 1)
        TVL_LOG(trace_warn) << "ENGINE_remove() returned error" << std::endl;
    listed_engines()[engine_] = false;
    if (ENGINE_finish(engine_) != 1)
        TVL_LOG(trace_warn) << "ENGINE_finish() returned error" << std::endl;
    initialised_ = false;
}

EVP_PKEY* OsslEngine::read_private_key(const char* name)
{
    EVP_PKEY* key = ENGINE_load_private_key(engine_, name, ui_method_, nullptr);
    if (!key)
        throw OsslError(OsslErrorCode(0), "ENGINE_load_private_key() failed",
            TVL_LOCATION("ossl_engine", "Tvl::OsslEngine::read_private_key"));
    TVL_LOG(trace_info) << "read private key: " << name << std::endl;
    return key;
}

EVP_PKEY* OsslEngine::read_public_key(const char* name)
{
    const std::string location_text =
        ::Tvl::error_location("ossl_engine", __LINE__, "Tvl::OsslEngine::read_public_key");
    const char* location = location_text.c_str();
    if (!can_load_public_key)
        throw Error(ErrorCode(unsupported), "engine function not supported", location);
    EVP_PKEY* key = ENGINE_load_public_key(engine_, name, ui_method_, nullptr);
    if (!key)
        throw OsslError(OsslErrorCode(0), "ENGINE_load_public_key() failed", location);
    TVL_LOG(trace_info) << "read public key: " << name << std::endl;
    return key;
}

EVP_PKEY* OsslEngine::read_public_key_by_certificate(const char* name)
{
    X509* cert = read_certificate(name);
    EVP_PKEY* key = X509_get_pubkey(cert);
    X509_free(cert);
    if (!key)
        throw Error(ErrorCode(not_found), "error getting public key from certificate",
            TVL_LOCATION("ossl_engine", "Tvl::OsslEngine::read_public_key_by_certificate"));
    TVL_LOG(trace_info) << "read public key from certificate: " << name << std::endl;
    return key;
}

X509* OsslEngine::read_certificate(const char*)
{
    throw Error(ErrorCode(unsupported), "engine function not supported",
        TVL_LOCATION("ossl_engine", "Tvl::OsslEngine::read_certificate"));
}

void OsslEngine::set_key_type(uint32_t) { }

void OsslEngine::set_pin(const char*) { }

void OsslEngine::free_key(EVP_PKEY* key)
{
    if (!key)
        return;
    EVP_PKEY_free(key);
    TVL_LOG(trace_info) << "freed key" << std::endl;
}

void OsslEngine::free_certificate(X509* cert)
{
    if (!cert)
        return;
    X509_free(cert);
    TVL_LOG(trace_info) << "freed certificate" << std::endl;
}

}  // namespace Tvl
