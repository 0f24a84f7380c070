// The system's CA store in place of the platform's certificate store: the PEM bundle read once per store.

#include "foundation/basekit/cert/cert.h"

#include "foundation/basekit/base64.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/trace_log.h"

#include <algorithm>
#include <cstdlib>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/x509.h>

namespace Tvl {

namespace {

std::string name_text(X509_NAME* name, unsigned long flags)
{
    BIO* out = BIO_new(BIO_s_mem());
    if (!out)
        return {};
    std::string text;
    if (X509_NAME_print_ex(out, name, 0, flags) >= 0) {
        char* data = nullptr;
        const long length = BIO_get_mem_data(out, &data);
        text.assign(data, static_cast<size_t>(length > 0 ? length : 0));
    }
    BIO_free(out);
    return text;
}

std::string simple_name(X509_NAME* name)
{
    char common[256] = {};
    if (X509_NAME_get_text_by_NID(name, NID_commonName, common, sizeof common) > 0)
        return common;
    const std::string full = name_text(name, XN_FLAG_RFC2253);
    const size_t equal = full.find('=');
    const size_t comma = full.find(',');
    return equal == std::string::npos ? full
                                      : full.substr(equal + 1, comma == std::string::npos ? comma : comma - equal - 1);
}

// The bytes of every certificate block of a PEM text, in order. Each block is read on its own, so one that is
// damaged does not hide those after it; its bytes are kept as far as they decode.
std::vector<std::string> pem_certificates(const std::string& pem)
{
    static const char* const labels[] = {"CERTIFICATE", "X509 CERTIFICATE", "TRUSTED CERTIFICATE"};
    std::vector<std::string> ders;
    size_t at = 0;
    while ((at = pem.find("-----BEGIN ", at)) != std::string::npos) {
        const size_t labelStart = at + 11;
        const size_t labelEnd = pem.find("-----", labelStart);
        if (labelEnd == std::string::npos)
            break;
        const std::string label = pem.substr(labelStart, labelEnd - labelStart);
        const size_t body = labelEnd + 5;
        const size_t end = pem.find("-----END " + label + "-----", body);
        at = end == std::string::npos ? body : end;
        if (end == std::string::npos || std::find(std::begin(labels), std::end(labels), label) == std::end(labels))
            continue;
        const std::string_view text(pem.data() + body, end - body);
        std::string der = Base64::decode(text).value_or(Base64::decode_lenient(text));
        if (der.empty())
            der.assign(1, '\0');
        ders.push_back(std::move(der));
    }
    return ders;
}

}  // namespace

WinCert::WinCert(std::string der) : der_(std::move(der))
{
    if (der_.empty())
        throw Error(
            ErrorCode(bad_argument), "cert_ctx is a null pointer", TVL_LOCATION("cert_win", "Tvl::WinCert::WinCert"));
    const auto* bytes = reinterpret_cast<const unsigned char*>(der_.data());
    cert_ = d2i_X509(nullptr, &bytes, static_cast<long>(der_.size()));
    if (!cert_)
        ERR_clear_error();
    TVL_TRACE(trace_trace, "Tvl::WinCert::WinCert")
        << "created WinCert [ctx=0x" << static_cast<const void*>(der_.data()) << "]" << std::endl;
}

WinCert::~WinCert()
{
    TVL_TRACE(trace_trace, "Tvl::WinCert::~WinCert")
        << "destroyed WinCert [ctx=0x" << static_cast<const void*>(der_.data()) << "]" << std::endl;
    if (cert_)
        X509_free(cert_);
}

std::string WinCert::get_subject_name() const
{
    return cert_ ? name_text(X509_get_subject_name(cert_), XN_FLAG_RFC2253) : std::string();
}
std::string WinCert::get_issuer_name() const
{
    return cert_ ? name_text(X509_get_issuer_name(cert_), XN_FLAG_RFC2253) : std::string();
}
std::string WinCert::get_subject_simple_name() const
{
    return cert_ ? simple_name(X509_get_subject_name(cert_)) : std::string();
}
std::string WinCert::get_issuer_simple_name() const
{
    return cert_ ? simple_name(X509_get_issuer_name(cert_)) : std::string();
}

std::string WinCertStoreImp::root_bundle_path()
{
    const char* file = std::getenv("SSL_CERT_FILE");
    return file && *file ? file : "/etc/ssl/certs/ca-certificates.crt";
}

WinCertStoreImp::WinCertStoreImp(const std::string& name) : name_(name)
{
    const std::string path = name == "ROOT" ? root_bundle_path() : name;
    std::string pem;
    try {
        pem = Helper::read_file(path, 64u << 20);
    } catch (const ErrorBase& e) {
        throw SysError(SysErrorCode(2), "CertOpenStore() with name=" + name + " failed",
            TVL_LOCATION("certstore_win", "Tvl::WinCertStoreImp::WinCertStoreImp"));
    }
    ders_ = pem_certificates(pem);
    TVL_TRACE(trace_trace, "Tvl::WinCertStoreImp::WinCertStoreImp")
        << "created WinCertStoreImp [" << name_ << "]" << std::endl;
}

WinCertStoreImp::~WinCertStoreImp()
{
    TVL_TRACE(trace_trace, "Tvl::WinCertStoreImp::~WinCertStoreImp")
        << "destroyed WinCertStoreImp [" << name_ << "]" << std::endl;
}

std::unique_ptr<WinCert> WinCertStoreImp::get_first_cert()
{
    next_ = 0;
    return get_next_cert_at();
}

std::unique_ptr<WinCert> WinCertStoreImp::get_next_cert(const WinCert&) { return get_next_cert_at(); }

std::unique_ptr<WinCert> WinCertStoreImp::get_next_cert_at()
{
    if (next_ >= ders_.size())
        return nullptr;
    return std::make_unique<WinCert>(ders_[next_++]);
}

CertStore<WinCert, WinCertStoreImp>::CertStore(const std::string& name) : name_(name)
{
    TVL_TRACE(trace_trace, "Tvl::CertStore::CertStore") << "created CertStore [" << name_ << "]" << std::endl;
    imp_ = std::make_unique<WinCertStoreImp>(name_);
}

CertStore<WinCert, WinCertStoreImp>::~CertStore()
{
    imp_.reset();
    TVL_TRACE(trace_trace, "Tvl::CertStore::~CertStore") << "destroyed CertStore [" << name_ << "]" << std::endl;
}

}  // namespace Tvl
