// Certificates as OpenSSL X509 objects and the OpenSSL store they are added to.

#include "foundation/basekit/cert/cert.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/trace_log.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace Tvl {

void Cert::write_der_file(const std::string& path) const { Helper::write_file(path, get_der_data()); }

std::string Cert::to_str() const { return "subject='" + get_subject_name() + "'; issuer='" + get_issuer_name() + "'"; }

std::ostream& Cert::print(std::ostream& out) const
{
    out << to_str() << "\n";
    return out.flush();
}

std::string OsslHelper::cert_name_to_str(X509* cert, bool subject)
{
    if (!cert)
        throw Error(ErrorCode(bad_argument), "cert is a null pointer",
            TVL_LOCATION("cert_ossl", "Tvl::OsslHelper::cert_name_to_str"));
    BIO* out = BIO_new(BIO_s_mem());
    const int result =
        X509_NAME_print_ex(out, subject ? X509_get_subject_name(cert) : X509_get_issuer_name(cert), 2, 0);
    if (result != 1) {
        BIO_free(out);
        throw OsslError(OsslErrorCode(result), "X509_NAME_print_ex() failed",
            TVL_LOCATION("cert_ossl", "Tvl::OsslHelper::cert_name_to_str"));
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(out, &data);
    std::string text(data, static_cast<size_t>(length > 0 ? length : 0));
    BIO_free(out);
    return text;
}

OsslCert::OsslCert(const std::string& der)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    cert_ = d2i_X509(nullptr, &bytes, static_cast<long>(der.size()));
    if (!cert_)
        throw OsslError(OsslErrorCode(0), "error converting certificate from DER to X509 format",
            TVL_LOCATION("cert_ossl", "Tvl::OsslCert::OsslCert"));
    TVL_TRACE(trace_trace, "Tvl::OsslCert::OsslCert") << "created OsslCert [x509=0x" << cert_ << "]" << std::endl;
}

OsslCert::~OsslCert()
{
    TVL_TRACE(trace_trace, "Tvl::OsslCert::~OsslCert") << "destroyed OsslCert [x509=0x" << cert_ << "]" << std::endl;
    if (owned_)
        X509_free(cert_);
}

std::string OsslCert::get_der_data() const
{
    // i2d sizes its own buffer, so a certificate of any length converts.
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(cert_, &bytes);
    if (length < 0)
        throw OsslError(OsslErrorCode(length), "error converting certificate to DER format",
            TVL_LOCATION("cert_ossl", "Tvl::OsslCert::get_der_data"));
    std::string der(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    CRYPTO_free(bytes, OPENSSL_FILE, OPENSSL_LINE);
    return der;
}

std::string OsslCert::get_subject_name() const { return OsslHelper::cert_name_to_str(cert_, true); }

std::string OsslCert::get_issuer_name() const { return OsslHelper::cert_name_to_str(cert_, false); }

OsslCertStoreImp::OsslCertStoreImp(const std::string& name, SSL_CTX* context, const std::string& file)
    : name_(name), context_(context)
{
    if (context) {
        store_ = SSL_CTX_get_cert_store(context);
        if (!store_)
            throw OsslError(OsslErrorCode(0), "error getting ctx store",
                TVL_LOCATION("certstore_ossl", "Tvl::OsslCertStoreImp::OsslCertStoreImp"));
        if (!file.empty()) {
            const int result = SSL_CTX_load_verify_locations(context, file.c_str(), nullptr);
            if (result != 1)
                throw OsslError(OsslErrorCode(result), "SSL_CTX_load_verify_locations() failed",
                    TVL_LOCATION("certstore_ossl", "Tvl::OsslCertStoreImp::OsslCertStoreImp"));
            const std::string queue = OsslErrorCode(0).detail();
            if (!queue.empty())
                TVL_TRACE(trace_info, "Tvl::OsslCertStoreImp::OsslCertStoreImp") << queue << std::endl;
            TVL_TRACE(trace_info, "Tvl::OsslCertStoreImp::OsslCertStoreImp")
                << "pre-loaded certs from file '" << file << "'" << std::endl;
        }
    } else {
        store_ = X509_STORE_new();
        if (!store_)
            throw OsslError(OsslErrorCode(0), "error creating new X509 store",
                TVL_LOCATION("certstore_ossl", "Tvl::OsslCertStoreImp::OsslCertStoreImp"));
    }
    TVL_TRACE(trace_trace, "Tvl::OsslCertStoreImp::OsslCertStoreImp")
        << "created OsslCertStoreImp [" << name_ << "]" << std::endl;
}

OsslCertStoreImp::~OsslCertStoreImp()
{
    if (!context_)
        X509_STORE_free(store_);
    TVL_TRACE(trace_trace, "Tvl::OsslCertStoreImp::~OsslCertStoreImp")
        << "destroyed OsslCertStoreImp [" << name_ << "]" << std::endl;
}

void OsslCertStoreImp::add_cert(const OsslCert& cert)
{
    const int result = X509_STORE_add_cert(store_, cert.x509());
    if (result != 1)
        throw OsslError(OsslErrorCode(result), "error adding cert " + cert.to_str() + " to store",
            TVL_LOCATION("certstore_ossl", "Tvl::OsslCertStoreImp::add_cert"));
    TVL_TRACE(trace_trace, "Tvl::OsslCertStoreImp::add_cert") << "added cert" << std::endl;
}

CertStore<OsslCert, OsslCertStoreImp>::CertStore(const std::string& name, SSL_CTX* context, const std::string& file)
    : name_(name)
{
    TVL_TRACE(trace_trace, "Tvl::CertStore::CertStore") << "created CertStore [" << name_ << "]" << std::endl;
    imp_ = std::make_unique<OsslCertStoreImp>(name_, context, file);
}

CertStore<OsslCert, OsslCertStoreImp>::~CertStore()
{
    imp_.reset();
    TVL_TRACE(trace_trace, "Tvl::CertStore::~CertStore") << "destroyed CertStore [" << name_ << "]" << std::endl;
}

unsigned CertStore<OsslCert, OsslCertStoreImp>::convert(CertStore<WinCert, WinCertStoreImp>* other)
{
    if (!other)
        throw Error(ErrorCode(bad_argument), "other_store is a null pointer",
            TVL_LOCATION("certstore_ossl", "Tvl::CertStore::convert"));
    std::unique_ptr<WinCert> cert = other->imp().get_first_cert();
    if (!cert)
        throw Error(ErrorCode(not_found), "no certificate found in store '" + other->name() + "'",
            TVL_LOCATION("certstore_ossl", "Tvl::CertStore::convert"));
    unsigned count = 0;
    while (cert) {
        try {
            OsslCert copy(cert->get_der_data());
            imp_->add_cert(copy);
            ++count;
        } catch (const ErrorBase& e) {
            TVL_TRACE(trace_error, "Tvl::CertStore::convert") << e.what() << "\n" << std::endl;
        }
        cert = other->imp().get_next_cert(*cert);
    }
    TVL_TRACE(trace_info, "Tvl::CertStore::convert") << "converted " << count << " certs from store '" << other->name()
                                                     << "' to store '" << name_ << "'" << std::endl;
    return count;
}

}  // namespace Tvl
