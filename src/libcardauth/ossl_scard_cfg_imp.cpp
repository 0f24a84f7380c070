#include "libcardauth/ossl_scard_cfg_imp.h"

#include "foundation/basekit/cons_select_menu.h"
#include "foundation/basekit/dll_loader.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/capi_helper.h"
#include "libcardauth/cert_key_usage.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Tvl {

namespace {

// The C library's unsigned conversion with automatic base at 32 bits: a minus sign negates modulo 2^32, and a
// value beyond 32 bits saturates.
uint32_t env_number(const std::string& text)
{
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    errno = 0;
    unsigned long long value = std::strtoull(p, nullptr, 0);
    if (errno == ERANGE || value > UINT32_MAX)
        return UINT32_MAX;
    uint32_t result = static_cast<uint32_t>(value);
    return negative ? 0u - result : result;
}

char* copy_into(const std::string& text, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return buffer;
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return buffer;
}

}  // namespace

OsslScardCfgImp::OsslScardCfgImp(CryptoIf crypto_if)
    : crypto_if_(crypto_if),
      capi_openssl_engine_dll_(default_capi_engine()),
      pkcs11_openssl_engine_dll_(default_pkcs11_engine()),
      capi_store_openssl_engine_dll_(default_capi_engine())
{
}

void OsslScardCfgImp::assign(const OsslScardCfg& o)
{
    crypto_if_ = o.get_crypto_if();
    set_capi_openssl_engine_dll(o.get_capi_openssl_engine_dll());
    set_capi_csp_name(o.get_capi_csp_name());
    capi_key_type_ = o.get_capi_key_type();
    set_pkcs11_openssl_engine_dll(o.get_pkcs11_openssl_engine_dll());
    set_pkcs11_module_dll(o.get_pkcs11_module_dll());
    set_capi_store_openssl_engine_dll(o.get_capi_store_openssl_engine_dll());
    set_capi_store_cert_store_name(o.get_capi_store_cert_store_name());
    set_priv_key_name(o.get_priv_key_name());
    set_cert_name(o.get_cert_name());
    kuse_filter_type_ = o.get_kuse_filter_type();
    kuse_filter_ = o.get_kuse_filter();
    xkuse_filter_type_ = o.get_xkuse_filter_type();
    set_xkuse_nid_filter(o.get_xkuse_nid_filter());
    set_logfile(o.get_logfile());
    logfile_severity_ = o.get_logfile_severity();
    logfile_append_ = o.get_logfile_append();
}

// The engine module is installed beside this library.
std::string OsslScardCfgImp::default_capi_engine()
{
    static const char here = 0;
    return module_folder(&here) + "/capi.so";
}

std::string OsslScardCfgImp::default_pkcs11_engine() { return QORIN_OPENSSL_ENGINES_DIR "/pkcs11.so"; }

const char* OsslScardCfgImp::crypto_if_name(int32_t value)
{
    switch (value) {
    case capi:
        return "capi";
    case pkcs11:
        return "pkcs11";
    case capi_store:
        return "capi_store";
    default:
        return "unknown";
    }
}

std::string OsslScardCfgImp::crypto_if_text(CryptoIf value) const
{
    switch (value) {
    case capi:
        return "capi (MS CryptoAPI with csp '" + capi_csp_name_ + "')";
    case pkcs11:
        return "pkcs11 (PKCS#11 with module '" + pkcs11_module_dll_ + "')";
    case capi_store:
        return "capi_store (MS CryptoAPI using Windows Cert Store)";
    default:
        return "";
    }
}

char* OsslScardCfgImp::get_crypto_if_text(CryptoIf value, char* buffer, size_t size) const
{
    return copy_into(crypto_if_text(value), buffer, size);
}

std::string OsslScardCfgImp::dump_text() const
{
    std::string text = "configuration settings:\n";
    auto line = [&](const char* key, const std::string& value) {
        text += std::string("  ") + key + "=" + value + "\n";
    };
    line("crypto_if", crypto_if_name(crypto_if_));
    line("capi_openssl_engine_dll", capi_openssl_engine_dll_);
    line("capi_csp_name", capi_csp_name_);
    line("capi_key_type", CapiInit::key_type_to_str(capi_key_type_));
    line("pkcs11_openssl_engine_dll", pkcs11_openssl_engine_dll_);
    line("pkcs11_module_dll", pkcs11_module_dll_);
    line("capi_store_openssl_engine_dll", capi_store_openssl_engine_dll_);
    line("capi_store_cert_store_name", capi_store_cert_store_name_);
    line("priv_key_name", priv_key_name_);
    line("cert_name", cert_name_);
    line("kuse_filter_type", CertKeyUsageFilter::type_to_str(kuse_filter_type_));
    line("kuse_filter", CertKeyUsage::kuse_to_str(kuse_filter_));
    line("xkuse_filter_type", CertKeyUsageFilter::type_to_str(xkuse_filter_type_));
    line("xkuse_nid_filter", xkuse_nid_filter_);
    line("logfile", logfile_);
    line("logfile_severity", Logger::severity_text(logfile_severity_));
    line("logfile_append", logfile_append_ ? "true" : "false");
    return text;
}

char* OsslScardCfgImp::dump(char* buffer, size_t size) const { return copy_into(dump_text(), buffer, size); }

void OsslScardCfgImp::read_env(const std::string& prefix)
{
    using Text = void (OsslScardCfgImp::*)(const char*);
    using TextGet = const char* (OsslScardCfgImp::*)() const;
    struct TextKey {
        const char* key;
        Text set;
        TextGet get;
    };
    auto text_key = [&](const TextKey& entry) {
        std::string value = Helper::get_env(prefix + entry.key);
        if (value.empty())
            return;
        (this->*entry.set)(value.c_str());
        TVL_LOG(trace_debug) << "env: " << entry.key << "=" << (this->*entry.get)() << std::endl;
    };
    auto number = [&](const char* key, auto apply) {
        std::string value = Helper::get_env(prefix + key);
        if (!value.empty())
            apply(env_number(value));
    };

    if (std::string value = Helper::get_env(prefix + "crypto_if"); !value.empty()) {
        crypto_if_ = value == "capi" ? capi : value == "pkcs11" ? pkcs11 : value == "capi_store" ? capi_store : none;
        TVL_LOG(trace_debug) << "env: crypto_if=" << crypto_if_name(crypto_if_) << std::endl;
    }
    text_key({"capi_openssl_engine_dll", &OsslScardCfgImp::set_capi_openssl_engine_dll,
        &OsslScardCfgImp::get_capi_openssl_engine_dll});
    text_key({"capi_csp_name", &OsslScardCfgImp::set_capi_csp_name, &OsslScardCfgImp::get_capi_csp_name});
    number("capi_key_type", [&](uint32_t v) {
        capi_key_type_ = v;
        TVL_LOG(trace_debug) << "env: capi_key_type=" << CapiInit::key_type_to_str(v) << std::endl;
    });
    text_key({"pkcs11_openssl_engine_dll", &OsslScardCfgImp::set_pkcs11_openssl_engine_dll,
        &OsslScardCfgImp::get_pkcs11_openssl_engine_dll});
    text_key({"pkcs11_module_dll", &OsslScardCfgImp::set_pkcs11_module_dll, &OsslScardCfgImp::get_pkcs11_module_dll});
    text_key({"capi_store_openssl_engine_dll", &OsslScardCfgImp::set_capi_store_openssl_engine_dll,
        &OsslScardCfgImp::get_capi_store_openssl_engine_dll});
    text_key({"capi_store_cert_store_name", &OsslScardCfgImp::set_capi_store_cert_store_name,
        &OsslScardCfgImp::get_capi_store_cert_store_name});
    text_key({"priv_key_name", &OsslScardCfgImp::set_priv_key_name, &OsslScardCfgImp::get_priv_key_name});
    text_key({"cert_name", &OsslScardCfgImp::set_cert_name, &OsslScardCfgImp::get_cert_name});
    number("key_usage_filter_type", [&](uint32_t v) {
        kuse_filter_type_ = v;
        TVL_LOG(trace_debug) << "env: key_usage_filter_type=" << CertKeyUsageFilter::type_to_str(v) << std::endl;
    });
    number("key_usage_filter", [&](uint32_t v) {
        kuse_filter_ = v;
        TVL_LOG(trace_debug) << "env: key_usage_filter=" << CertKeyUsage::kuse_to_str(v) << std::endl;
    });
    number("ext_key_usage_filter_type", [&](uint32_t v) {
        xkuse_filter_type_ = v;
        TVL_LOG(trace_debug) << "env: ext_key_usage_filter_type=" << CertKeyUsageFilter::type_to_str(v) << std::endl;
    });
    text_key({"ext_key_usage_filter", &OsslScardCfgImp::set_xkuse_nid_filter, &OsslScardCfgImp::get_xkuse_nid_filter});
    text_key({"logfile", &OsslScardCfgImp::set_logfile, &OsslScardCfgImp::get_logfile});
    number("logfile_severity", [&](uint32_t v) {
        logfile_severity_ = v;
        TVL_LOG(trace_debug) << "env: log_severity=" << Logger::severity_text(v) << std::endl;
    });
    number("logfile_append", [&](uint32_t v) {
        logfile_append_ = v != 0;
        TVL_LOG(trace_debug) << "env: log_append=" << (logfile_append_ ? "true" : "false") << std::endl;
    });
}

int OsslScardCfgImp::select_crypto_if_from_console(CryptoIf* value)
{
    try {
        using Menu = ConsSelectMenu<CryptoIf>;
        std::vector<Menu::Item> items = {
            {'c', capi, crypto_if_text(capi)},
            {'p', pkcs11, crypto_if_text(pkcs11)},
            {'s', capi_store, crypto_if_text(capi_store)},
            {'.', none, "exit"},
        };
        CryptoIf chosen = Menu::select("Please select cryptographic API interface:", items,
            [](const CryptoIf& v) { return std::string(crypto_if_name(v)); });
        if (value)
            *value = chosen;
        return 0;
    } catch (const std::exception& e) {
        TVL_LOG(trace_error) << e.what() << std::endl;
        return 1;
    } catch (...) {
        TVL_LOG(trace_error) << "unhandled exception" << std::endl;
        return 255;
    }
}

}  // namespace Tvl
