// The process-wide settings: read from the environment once, overridden by the cm_set_* calls, copied into
// each new conversation. Also the smart-card interface, the key-library test and the INI look-up.

#include "foundation/basekit/dll_loader.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/ossl_scard_if.h"
#include "libnetcomm/codepage_list.h"
#include "libnetcomm/crypt_mode_checker.h"
#include "libnetcomm/crypter.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/logger.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int env_number(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

void env_text(const char* name, String& target)
{
    if (const char* value = std::getenv(name))
        target = value;
}

int valid_mode(int mode, const char* method)
{
    if (mode == 1 || mode == 3 || mode == 4)
        return mode;
    KV_WARN(method, "specified crypt mode %d is not supported - using default %d\n", mode, 1);
    return 1;
}

}  // namespace

void Karvex::init_crypt_mode()
{
    KarvexSettings& s = karvex_settings();
    if (s.crypt_mode != 0)
        return;
    s.crypt_mode = std::getenv("TCPCRYPT") ? valid_mode(env_number("TCPCRYPT", 1), "Karvex::init_crypt_mode") : 1;
    KV_TRACE("Karvex::init_crypt_mode", "Default crypt_mode %d\n", s.crypt_mode);
    if (s.crypt_mode == 1) {
        env_text("TCPCRYPTKEY", s.crypt_key);
        KV_TRACE("Karvex::init_crypt_mode", "Default crypt_key %s\n", s.crypt_key.str());
        return;
    }
    env_text("TCPPEMCA", s.pem_ca);
    env_text("TCPPEMCHAIN", s.pem_chain);
    env_text("TCPPEMKEY", s.pem_key);
    env_text("TCPCOMMONNAME", s.common_name);
    s.tls_version_max = env_number("TLS_VERSION_MAX", -1);
    s.security_level = env_number("TCPTLSSECLEVEL", -1);
    KV_TRACE("Karvex::init_crypt_mode", "Default pem_ca %s\n", s.pem_ca.str());
    KV_TRACE("Karvex::init_crypt_mode", "Default pem_chain %s\n", s.pem_chain.str());
    KV_TRACE("Karvex::init_crypt_mode", "Default pem_key %s\n", s.pem_key.str());
    KV_TRACE("Karvex::init_crypt_mode", "Default common_name %s\n", s.common_name.str());
    KV_TRACE("Karvex::init_crypt_mode", "Default tls_version_max %d\n", s.tls_version_max);
    KV_TRACE("Karvex::init_crypt_mode", "Default security level %d\n", s.security_level);
}

void Karvex::init_protocol()
{
    KarvexSettings& s = karvex_settings();
    if (s.protocol != -1)
        return;
    s.protocol = env_number("PROTOCOL", -1);
    KV_TRACE("Karvex::init_protocol", "Default protocol %d\n", s.protocol);
}

void Karvex::set_crypt_mode(int mode)
{
    init_crypt_mode();
    karvex_settings().crypt_mode = valid_mode(mode, "Karvex::set_crypt_mode");
    KV_TRACE("Karvex::set_crypt_mode", "Actual crypt_mode %d\n", karvex_settings().crypt_mode);
}

#define KARVEX_TEXT_SETTER(name, field, trace)                                                                         \
    void Karvex::name(const char* text)                                                                                \
    {                                                                                                                  \
        init_crypt_mode();                                                                                             \
        karvex_settings().field = text;                                                                                \
        KV_TRACE("Karvex::" #name, trace, karvex_settings().field.str());                                              \
    }
KARVEX_TEXT_SETTER(set_crypt_key, crypt_key, "Actual crypt_key %s\n")
KARVEX_TEXT_SETTER(set_pem_ca, pem_ca, "Actual pem_ca %s\n")
KARVEX_TEXT_SETTER(set_pem_chain, pem_chain, "Actual pem_chain %s\n")
KARVEX_TEXT_SETTER(set_pem_key, pem_key, "Actual pem_key %s\n")
KARVEX_TEXT_SETTER(set_common_name, common_name, "Actual common_name %s\n")

void Karvex::set_security_level(int level)
{
    init_crypt_mode();
    karvex_settings().security_level = level;
    KV_TRACE("Karvex::set_security_level", "Actual security_level %d\n", level);
}

void Karvex::set_tls_version_max(int version)
{
    init_crypt_mode();
    karvex_settings().tls_version_max = version;
    KV_TRACE("Karvex::set_tls_version_max", "Actual tls_version_max %d\n", version);
}

void Karvex::set_protocol(int protocol)
{
    karvex_settings().protocol = protocol;
    KV_TRACE("Karvex::set_protocol", "Actual protocol %d\n", protocol);
}

void Karvex::set_autodetect_proto_trial_time_max(int seconds)
{
    karvex_settings().trial_time_max = seconds;
    KV_TRACE("Karvex::set_autodetect_proto_trial_time_max", "Actual autodetect_proto_trial_time_max=%d\n", seconds);
}

int Karvex::set_pki_if(Tvl::OsslScardIf* pki, uint32_t version)
{
    KarvexSettings& s = karvex_settings();
    s.pki_if = pki;
    s.pki_done = true;
    const char* method = "Karvex::set_pki_if";
    if (!pki) {
        KV_TRACE(method, "WITH_PKI: pki interface unregistered\n");
        return 0;
    }
    const uint32_t own = Tvl::OsslScardIf::interface_version;
    KV_TRACE(method, "WITH_PKI: karvex compiled with pki interface version: %u\n", own);
    if (version != own) {
        KV_TRACE(method, "WITH_PKI: pki interface version mismatch: specified=%u, karvex=%u\n", version, own);
        s.pki_if = nullptr;
        return 1;
    }
    if (pki->version_check(own) != 0) {
        KV_TRACE(method, "WITH_PKI: %s\n", pki->get_last_error_msg());
        s.pki_if = nullptr;
        return 1;
    }
    KV_TRACE(method, "WITH_PKI: pki interface registered (version=%s)\n", pki->get_version());
    return 0;
}

int Karvex::init_pki()
{
    const char* method = "Karvex::init_pki";
    KV_TRACE(method, "WITH_PKI: karvex compiled with pki interface version: %u\n", Tvl::OsslScardIf::interface_version);
    KV_TRACE(method, "WITH_PKI: karvex is initializing PKI\n");
    std::string name = "libcardauth.so";
    if (const char* value = std::getenv("KARVEX_PKI_DLL"))
        name.assign(value, strnlen(value, 255));
    Tvl::OsslScardIf* pki = nullptr;
    try {
        Tvl::DllLoader& library = Tvl::DllLoaderSvc::instance().get_loader(name);
        KV_TRACE(method, "WITH_PKI: dll '%s' loaded\n", name.c_str());
        using get_if_fn = Tvl::OsslScardIf* (*)();
        void* symbol = nullptr;
        try {
            symbol = library.get_sym("get_ossl_scard_if");
        } catch (const Tvl::SysError& e) {
            KV_TRACE(method, "WITH_PKI: error finding get_ossl_scard_if() in %s: GetLastError()=%d\n", name.c_str(),
                static_cast<int>(e.code().value()));
            return 1;
        }
        pki = reinterpret_cast<get_if_fn>(symbol)();
    } catch (const Tvl::SysError& e) {
        KV_TRACE(method, "WITH_PKI: error loading %s: GetLastError()=%d\n", name.c_str(),
            static_cast<int>(e.code().value()));
        return 1;
    }
    if (!pki)
        return 1;
    KarvexSettings& s = karvex_settings();
    s.pki_if = pki;
    KV_TRACE(method, "WITH_PKI: OpenSSL smart card interface implementation version %s\n", pki->get_version());
    if (pki->init(pki->get_config_default()) != 0 || pki->notify_config_done() != 0) {
        KV_TRACE(method, "WITH_PKI: %s\n", pki->get_last_error_msg());
        pki->destroy();
        s.pki_if = nullptr;
        return 1;
    }
    s.pki_done = true;
    KV_TRACE(method, "WITH_PKI: karvex has initialized PKI\n");
    return 0;
}

bool Karvex::has_kvl_dll()
{
    try {
        Crypter crypter(karvex_settings().kvl_dll.str());
    } catch (const Crypter::Error& e) {
        KV_ERROR("Karvex::has_kvl_dll", "cannot load required kvl library: %s\n", e.what());
        return false;
    }
    return true;
}

int Karvex::print_codepages(const char* name)
{
    if (!name)
        return -1;
    CodePageList& list = CodePageList::instance();
    KV_INFO("CodePageList::print", "supported codepages:\n");
    int found = -1;
    for (int i = 0; i < CodePageList::table_count; ++i) {
        KV_INFO("CodePageList::print", "  %02d: %s\n", i, list.table_name(i));
        if (found < 0 && std::strcmp(list.table_name(i), name) == 0)
            found = i;
    }
    return found;
}

int Karvex::get_ini_value(
    Ini& ini, const char* section, const char* key, String& value, const char* fallback, bool required)
{
    const char* method = "Karvex::get_ini_value";
    const Ini::Item* item = ini.find(section, key, true);
    const char* found = item ? item->value.str() : fallback;
    KV_ERROR(method, "Fetching [%s]%s from INI: found=%s, error=%s, default_value=%s\n", section, key,
        found ? found : "", ini.errorText() ? ini.errorText() : "", fallback ? fallback : "");
    if (ini.errorText()) {
        KV_ERROR(method, "Fetching [%s]%s from INI returned error: %s\n", section, key, ini.errorText());
        ini.clearError();
        value.clear();
        return 0;
    }
    if (found) {
        value = found;
        return 1;
    }
    if (std::strcmp(section, "GLOBAL") != 0) {
        item = ini.find("GLOBAL", key, true);
        KV_ERROR(method, "Fetching [GLOBAL]%s from INI: found=%s\n", key, item ? item->value.str() : "");
        if (item) {
            value = item->value.str();
            return 1;
        }
    }
    value.clear();
    if (!required)
        return 1;
    KV_ERROR(method, "Fetching [%s]%s from INI: %s\n", section, key, "Not found but required\n");
    return 0;
}
