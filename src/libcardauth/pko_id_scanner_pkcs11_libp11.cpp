#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/libp11_helper.h"
#include "libcardauth/pko_id_scanners.h"

#include <cctype>
#include <string_view>

namespace Tvl {

namespace {
const char* const location = "pko_id_scanner_pkcs11_libp11";

const char* type_word(uint32_t type)
{
    switch (type) {
    case PkoId::private_key:
        return "private";
    case PkoId::public_key:
        return "public";
    case PkoId::certificate:
        return "cert";
    default:
        return "unknown";
    }
}
}  // namespace

Pkcs11Libp11PkoIdScanner::Pkcs11Libp11PkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter, Libp11Init* context)
    : PkoIdScanner(std::move(filter)), context_(context)
{
    TVL_LOG(trace_trace) << "created Pkcs11Libp11PkoIdScanner object" << std::endl;
}

Pkcs11Libp11PkoIdScanner::~Pkcs11Libp11PkoIdScanner()
{
    TVL_LOG(trace_trace) << "destroyed Pkcs11Libp11PkoIdScanner object" << std::endl;
}

std::string Pkcs11Libp11PkoIdScanner::id_text(const unsigned char* id, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += '%';
        text += digits[id[i] >> 4];
        text += digits[id[i] & 15];
    }
    return text;
}

std::string Pkcs11Libp11PkoIdScanner::encode_label(const std::string& label)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : label) {
        bool plain = std::isalnum(c) ||
            std::string_view("-._~:[]@!$'()*+,&= ").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain && c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += digits[c >> 4];
            text += digits[c & 15];
        }
    }
    return text;
}

std::string Pkcs11Libp11PkoIdScanner::make_uri(
    const std::string& token_label, const std::string& id_text, const std::string& object_label, const char* type_word)
{
    std::string uri = "pkcs11:token=" + encode_label(token_label) + ";";
    uri += id_text.empty() ? "object=" + encode_label(object_label) : "id=" + id_text;
    return uri + ";type=" + type_word;
}

std::unique_ptr<PkoId> Pkcs11Libp11PkoIdScanner::make_pko_id(
    const char* label, const unsigned char* id, size_t id_len, uint32_t type, std::unique_ptr<CertKeyUsage> key_usage)
{
    std::string token_label = context_->token()->label ? context_->token()->label : "";
    std::string object_label = label ? label : "";
    std::string id_str = id_text(id, id_len);
    std::string name = make_uri(token_label, id_str, object_label, type_word(type));
    // Objects without id belong together by their label.
    std::string cluster = id_str.empty() ? "object=" + encode_label(object_label) : id_str;
    auto object = list->create(type, 0, name, cluster, token_label + ": " + object_label, std::move(key_usage));
    TVL_LOG(trace_info) << "handling " << object->description() << std::flush;
    return object;
}

void Pkcs11Libp11PkoIdScanner::add_certificates()
{
    PKCS11_CERT* certs = nullptr;
    unsigned int count = 0;
    if (int rc = PKCS11_enumerate_certs(context_->token(), &certs, &count); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_certs() failed",
            TVL_LOCATION(location, "Tvl::Pkcs11Libp11PkoIdScanner::scan"));
    for (unsigned int i = 0; i < count; ++i) {
        std::unique_ptr<CertKeyUsage> usage;
        try {
            usage = std::make_unique<CertKeyUsage>(certs[i].x509);
        } catch (const ErrorBase& e) {
            TVL_LOG(trace_warn) << e.what() << std::endl;
            TVL_LOG(trace_warn) << "creating dummy CertKeyUsage()" << std::endl;
            usage = std::make_unique<CertKeyUsage>();
        }
        list->append(make_pko_id(certs[i].label, certs[i].id, certs[i].id_len, PkoId::certificate, std::move(usage)));
    }
}

void Pkcs11Libp11PkoIdScanner::scan(const std::string& pin)
{
    begin_scan("started scanning of PKCS#11 objects", TVL_LOCATION(location, "Tvl::Pkcs11Libp11PkoIdScanner::scan"));
    if (!context_)
        throw Error(ErrorCode(null_pointer), "no PKCS#11 context",
            TVL_LOCATION(location, "Tvl::Pkcs11Libp11PkoIdScanner::scan"));
    context_->authenticate(pin);
    add_certificates();

    PKCS11_KEY* keys = nullptr;
    unsigned int count = 0;
    if (int rc = PKCS11_enumerate_keys(context_->token(), &keys, &count); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_keys() failed",
            TVL_LOCATION(location, "Tvl::Pkcs11Libp11PkoIdScanner::scan"));
    for (unsigned int i = 0; i < count; ++i) {
        auto key = make_pko_id(keys[i].label, keys[i].id, keys[i].id_len, PkoId::private_key, nullptr);
        PkoId* cert = list->find(PkoId::certificate, *key);
        if (!cert) {
            TVL_LOG(trace_warn) << "corresponding cert not found; skipping private key: " << key->description()
                                << std::flush;
            continue;
        }
        TVL_LOG(trace_info) << "  corresponding cert:" << std::endl;
        TVL_LOG(trace_info) << cert->description() << std::flush;
        const CertKeyUsage empty_usage;
        const CertKeyUsage& usage = cert->key_usage ? *cert->key_usage : empty_usage;
        TVL_LOG(trace_info) << usage << std::flush;
        if (filter->check(usage))
            list->append(std::move(key));
    }

    PKCS11_KEY* public_keys = nullptr;
    count = 0;
    if (int rc = PKCS11_enumerate_public_keys(context_->token(), &public_keys, &count); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_public_keys() failed",
            TVL_LOCATION(location, "Tvl::Pkcs11Libp11PkoIdScanner::scan"));
    for (unsigned int i = 0; i < count; ++i)
        list->append(
            make_pko_id(public_keys[i].label, public_keys[i].id, public_keys[i].id_len, PkoId::public_key, nullptr));
    TVL_LOG(trace_info) << "finished scanning of PKCS#11 objects" << std::endl;
}

}  // namespace Tvl
