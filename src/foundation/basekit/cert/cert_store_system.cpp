// The system's CA store in place of the platform's certificate store: the PEM bundle read once per store.

#include "foundation/basekit/cert/cert.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/trace_log.h"

#include <cstdlib>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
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

}  // namespace

WinCert::WinCert(X509* cert, bool owned) : cert_(cert), owned_(owned)
{
    if (!cert)
        throw Error(
            ErrorCode(bad_argument), "cert_ctx is a null pointer", TVL_LOCATION("cert_win", "Tvl::WinCert::WinCert"));
    TVL_TRACE(trace_trace, "Tvl::WinCert::WinCert") << "created WinCert [ctx=0x" << cert_ << "]" << std::endl;
}

WinCert::~WinCert()
{
    TVL_TRACE(trace_trace, "Tvl::WinCert::~WinCert") << "destroyed WinCert [ctx=0x" << cert_ << "]" << std::endl;
    if (owned_)
        X509_free(cert_);
}

std::string WinCert::get_der_data() const
{
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(cert_, &bytes);
    if (length < 0)
        throw OsslError(OsslErrorCode(length), "error converting certificate to DER format",
            TVL_LOCATION("cert_win", "Tvl::WinCert::get_der_data"));
    std::string der(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    CRYPTO_free(bytes, OPENSSL_FILE, OPENSSL_LINE);
    return der;
}

std::string WinCert::get_subject_name() const { return name_text(X509_get_subject_name(cert_), XN_FLAG_RFC2253); }
std::string WinCert::get_issuer_name() const { return name_text(X509_get_issuer_name(cert_), XN_FLAG_RFC2253); }
std::string WinCert::get_subject_simple_name() const { return simple_name(X509_get_subject_name(cert_)); }
std::string WinCert::get_issuer_simple_name() const { return simple_name(X509_get_issuer_name(cert_)); }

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
    BIO* in = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    while (X509* cert = in ? PEM_read_bio_X509(in, nullptr, nullptr, nullptr) : nullptr) {
        unsigned char* bytes = nullptr;
        const int length = i2d_X509(cert, &bytes);
        if (length > 0)
            ders_.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
        CRYPTO_free(bytes, OPENSSL_FILE, OPENSSL_LINE);
        X509_free(cert);
    }
    if (in)
        BIO_free(in);
    // The reader ends with "no start line" on the queue.
    ERR_clear_error();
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
    while (next_ < ders_.size()) {
        const std::string& der = ders_[next_++];
        const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
        if (X509* cert = d2i_X509(nullptr, &bytes, static_cast<long>(der.size())))
            return std::make_unique<WinCert>(cert, true);
    }
    return nullptr;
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
