// The engine module "capi" of the folder back-ends. It takes the controls that the library sends to a CAPI
// engine and loads keys from the provider and store folders: lookup_method 3 finds a key by container name
// in the provider named by csp_name, 1 by certificate (thumbprint, or subject text) in the store named by
// store_name. The key itself is an ordinary OpenSSL key read from its PEM file.

#include "libcardauth/card_folders.h"

#include "foundation/basekit/helper.h"

#include <openssl/engine.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fstream>
#include <string>

namespace {

namespace folders = Tvl::CardFolders;

const char* const engine_id = "capi";
const char* const engine_name = "folder key containers and certificate stores";

enum Command : int {
    cmd_debug_level = ENGINE_CMD_BASE,
    cmd_debug_file,
    cmd_csp_name,
    cmd_store_name,
    cmd_lookup_method,
    cmd_key_type,
};

const ENGINE_CMD_DEFN commands[] = {
    {cmd_debug_level, "debug_level", "debug level (0 none, 1 errors, 2 trace)", ENGINE_CMD_FLAG_NUMERIC},
    {cmd_debug_file, "debug_file", "file for the debug output", ENGINE_CMD_FLAG_STRING},
    {cmd_csp_name, "csp_name", "provider of the key containers", ENGINE_CMD_FLAG_STRING},
    {cmd_store_name, "store_name", "certificate store", ENGINE_CMD_FLAG_STRING},
    {cmd_lookup_method, "lookup_method", "1 store certificate, 3 key container", ENGINE_CMD_FLAG_NUMERIC},
    {cmd_key_type, "key_type", "1 KEYEXCHANGE, 2 SIGNATURE", ENGINE_CMD_FLAG_NUMERIC},
    {0, nullptr, nullptr, 0},
};

struct Settings {
    long debug_level = 0;
    std::string debug_file;
    std::string csp_name;
    std::string store_name = "MY";
    long lookup_method = 1;
    long key_type = 2;
};

// One engine per process (the library keeps it loaded), so its settings are the module's.
Settings settings;

void debug(const std::string& line)
{
    if (settings.debug_level < 2 || settings.debug_file.empty())
        return;
    std::ofstream out(settings.debug_file, std::ios::app);
    out << line << "\n";
}

void fail(int reason, const std::string& detail)
{
    ERR_raise_data(ERR_LIB_ENGINE, reason, "%s", detail.c_str());
    debug("error: " + detail);
}

int control(ENGINE*, int command, long number, void* pointer, void (*)(void))
{
    const char* text = static_cast<const char*>(pointer);
    switch (command) {
    case cmd_debug_level:
        settings.debug_level = number;
        return 1;
    case cmd_debug_file:
        settings.debug_file = text ? text : "";
        return 1;
    case cmd_csp_name:
        settings.csp_name = text ? text : "";
        return 1;
    case cmd_store_name:
        settings.store_name = text ? text : "";
        return 1;
    case cmd_lookup_method:
        if (number != 1 && number != 3) {
            fail(ENGINE_R_INVALID_ARGUMENT, "lookup_method must be 1 or 3");
            return 0;
        }
        settings.lookup_method = number;
        return 1;
    case cmd_key_type:
        if (number != 1 && number != 2) {
            fail(ENGINE_R_INVALID_ARGUMENT, "key_type must be 1 or 2");
            return 0;
        }
        settings.key_type = number;
        return 1;
    default:
        ERR_raise(ERR_LIB_ENGINE, ENGINE_R_CTRL_COMMAND_NOT_IMPLEMENTED);
        return 0;
    }
}

std::string read_text(const std::string& path)
{
    try {
        return Tvl::Helper::read_file(path, 1 << 20);
    } catch (const std::exception&) {
        return {};
    }
}

// The PEM text that holds the key of that name, by the lookup method.
std::string key_pem(const char* name, std::string& source)
{
    std::string wanted = name ? name : "";
    if (settings.lookup_method == 3) {
        std::string stem = folders::key_file_stem(static_cast<uint32_t>(settings.key_type));
        if (!folders::is_plain_name(settings.csp_name) || !folders::is_plain_name(wanted) || stem.empty())
            return {};
        source = folders::container_dir(settings.csp_name, wanted) + "/" + stem;
        return read_text(source + ".key") + read_text(source + ".crt");
    }
    if (!folders::is_plain_name(settings.store_name))
        return {};
    auto entries = folders::read_store(settings.store_name);
    const folders::StoreEntry* entry = folders::find_in_store(entries, wanted);
    if (!entry)
        return {};
    source = entry->file;
    return entry->pem;
}

EVP_PKEY* load_private(ENGINE*, const char* name, UI_METHOD*, void*)
{
    std::string source;
    std::string pem = key_pem(name, source);
    folders::PkeyPtr key = folders::read_pem_key(pem);
    if (!key) {
        fail(ENGINE_R_FAILED_LOADING_PRIVATE_KEY, std::string("no private key for '") + (name ? name : "") + "'");
        return nullptr;
    }
    debug("loaded private key from " + source);
    return key.release();
}

EVP_PKEY* load_public(ENGINE*, const char* name, UI_METHOD*, void*)
{
    std::string source;
    std::string pem = key_pem(name, source);
    if (folders::X509Ptr cert = folders::read_pem_cert(pem))
        if (EVP_PKEY* key = X509_get_pubkey(cert.get()))
            return key;
    folders::PkeyPtr key = folders::read_pem_key(pem);
    if (!key) {
        fail(ENGINE_R_FAILED_LOADING_PUBLIC_KEY, std::string("no public key for '") + (name ? name : "") + "'");
        return nullptr;
    }
    // Hand out the public half only.
    unsigned char* der = nullptr;
    int length = i2d_PUBKEY(key.get(), &der);
    const unsigned char* in = der;
    EVP_PKEY* public_key = length > 0 ? d2i_PUBKEY(nullptr, &in, length) : nullptr;
    OPENSSL_free(der);
    return public_key;
}

int bind(ENGINE* engine, const char* id)
{
    if (id && std::string(id) != engine_id)
        return 0;
    if (!ENGINE_set_id(engine, engine_id) || !ENGINE_set_name(engine, engine_name) ||
        !ENGINE_set_cmd_defns(engine, commands) || !ENGINE_set_ctrl_function(engine, control) ||
        !ENGINE_set_load_privkey_function(engine, load_private) ||
        !ENGINE_set_load_pubkey_function(engine, load_public))
        return 0;
    return 1;
}

}  // namespace

#pragma GCC visibility push(default)
extern "C" {
IMPLEMENT_DYNAMIC_CHECK_FN()
IMPLEMENT_DYNAMIC_BIND_FN(bind)
}
#pragma GCC visibility pop
