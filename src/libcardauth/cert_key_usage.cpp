#include "libcardauth/cert_key_usage.h"

#include "foundation/basekit/cert/cert.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace Tvl {

namespace {

struct BitName {
    uint32_t bit;
    const char* name;
};

const BitName kuse_names[] = {
    {0x0001, "encipher_only"},
    {0x0002, "crl_sign"},
    {0x0004, "key_cert_sign"},
    {0x0008, "key_agreement"},
    {0x0010, "data_encipherment"},
    {0x0020, "key_encipherment"},
    {0x0040, "non_repudiation"},
    {0x0080, "digital_signature"},
    {0x8000, "decipher_only"},
};

const BitName xkuse_names[] = {
    {0x0001, "ssl_server"},
    {0x0002, "ssl_client"},
    {0x0004, "smime"},
    {0x0008, "code_sign"},
    {0x0010, "sgc"},
    {0x0020, "ocsp_sign"},
    {0x0040, "timestamp"},
    {0x0080, "dvcs"},
    {0x0100, "anyeku"},
};

template <size_t N> std::string mask_names(uint32_t mask, const BitName (&table)[N])
{
    if (mask == 0)
        return "none";
    std::string text;
    for (const BitName& entry : table) {
        if (mask & entry.bit) {
            if (!text.empty())
                text += "|";
            text += entry.name;
        }
    }
    return text;
}

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

}  // namespace

CertKeyUsage::CertKeyUsage(const X509* x509) { read(x509); }

CertKeyUsage::CertKeyUsage(const std::string& der)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<X509, decltype(&X509_free)> x509(
        d2i_X509(nullptr, &bytes, static_cast<long>(der.size())), X509_free);
    if (!x509)
        throw OsslError(OsslErrorCode(0), "error converting certificate from DER to X509 format",
            TVL_LOCATION("cert_key_usage", "Tvl::CertKeyUsage::CertKeyUsage"));
    read(x509.get());
}

CertKeyUsage::CertKeyUsage(const Cert& cert) : CertKeyUsage(cert.get_der_data()) { }

void CertKeyUsage::read(const X509* x509)
{
    if (!x509)
        throw Error(ErrorCode(bad_argument), "x509 is a null pointer",
            TVL_LOCATION("cert_key_usage", "Tvl::CertKeyUsage::CertKeyUsage"));
    auto* cert = const_cast<X509*>(x509);
    _kuse_mask = X509_get_key_usage(cert);
    if (_kuse_mask == UINT32_MAX)
        _kuse_mask = 0;
    _xkuse_mask = X509_get_extended_key_usage(cert);
    if (_xkuse_mask == UINT32_MAX)
        _xkuse_mask = 0;
    auto* oids = static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(cert, NID_ext_key_usage, nullptr, nullptr));
    if (!oids)
        return;
    for (int i = 0; i < sk_ASN1_OBJECT_num(oids); ++i) {
        char text[1024];
        if (OBJ_obj2txt(text, sizeof text, sk_ASN1_OBJECT_value(oids, i), 1) > 0)
            _xkuse_nid_list.emplace_back(text);
    }
    sk_ASN1_OBJECT_pop_free(oids, ASN1_OBJECT_free);
}

std::string CertKeyUsage::kuse_to_str(uint32_t mask) { return mask_names(mask, kuse_names); }

std::string CertKeyUsage::xkuse_to_str(uint32_t mask) { return mask_names(mask, xkuse_names); }

std::ostream& CertKeyUsage::print(std::ostream& out) const
{
    std::string oids;
    for (const std::string& oid : _xkuse_nid_list)
        oids += (oids.empty() ? "" : ",") + oid;
    out << "key usage:\n"
        << "  _kuse_mask=\"" << kuse_to_str(_kuse_mask) << "\" (0x" << hex(_kuse_mask) << ")\n"
        << "  _xkuse_mask=\"" << xkuse_to_str(_xkuse_mask) << "\" (0x" << hex(_xkuse_mask) << ")\n"
        << "  _xkuse_nid_list=\"" << oids << "\"\n";
    return out;
}

bool CertKeyUsage::has_kuse(uint32_t mask) const
{
    if (_kuse_mask == 0)
        return true;
    return mask != 0 && (_kuse_mask & mask) == mask;
}

bool CertKeyUsage::has_xkuse_nid(const std::string& oid) const
{
    if (_xkuse_nid_list.empty())
        return true;
    for (const std::string& entry : _xkuse_nid_list)
        if (entry == oid)
            return true;
    return false;
}

std::string CertKeyUsageFilter::type_to_str(uint32_t type)
{
    switch (type) {
    case all:
        return "all";
    case exact:
        return "exact";
    case exact_none:
        return "exact_none";
    default:
        return "";
    }
}

bool CertKeyUsageFilter::check(const CertKeyUsage& usage) const
{
    bool passed;
    if (kuse_filter_type == all)
        passed = true;
    else if (usage._kuse_mask == 0)
        passed = kuse_filter_type == exact_none;
    else
        passed = usage.has_kuse(kuse_filter);
    TVL_LOG(trace_info) << "key usage check returned: " << std::boolalpha << passed << std::endl;
    if (!passed)
        return false;
    if (xkuse_filter_type == all)
        passed = true;
    else if (usage._xkuse_nid_list.empty())
        passed = xkuse_filter_type == exact_none;
    else
        passed = usage.has_xkuse_nid(xkuse_nid_filter);
    TVL_LOG(trace_info) << "extended key usage check returned: " << std::boolalpha << passed << std::endl;
    return passed;
}

}  // namespace Tvl
