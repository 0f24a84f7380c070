#include "libcardauth/cert_store_folder.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

#include <openssl/bio.h>
#include <openssl/x509.h>

#include <cerrno>

namespace Tvl {

FolderCertStore::FolderCertStore(std::string name) : name_(std::move(name))
{
    if (!CardFolders::is_plain_name(name_) || !CardFolders::is_dir(CardFolders::store_dir(name_)))
        throw SysError(SysErrorCode(ENOENT), "CertOpenStore() with name=" + name_ + " failed",
            TVL_LOCATION("cert_store_folder", "Tvl::FolderCertStore::FolderCertStore"));
    entries_ = CardFolders::read_store(name_);
    TVL_LOG(trace_trace) << "created CertStore [" << name_ << "]" << std::endl;
}

FolderCertStore::~FolderCertStore() { TVL_LOG(trace_trace) << "destroyed CertStore [" << name_ << "]" << std::endl; }

std::string FolderCertStore::describe(const CardFolders::StoreEntry& entry)
{
    return "subject='" + cert_name_text(entry.x509.get(), true) + "'; issuer='" +
        cert_name_text(entry.x509.get(), false) + "'";
}

std::string cert_name_text(const X509* x509, bool subject)
{
    if (!x509)
        throw Error(ErrorCode(bad_argument), "cert is a null pointer",
            TVL_LOCATION("cert_store_folder", "Tvl::OsslHelper::cert_name_to_str"));
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio)
        throw OsslError(OsslErrorCode(0), "BIO_new() failed",
            TVL_LOCATION("cert_store_folder", "Tvl::OsslHelper::cert_name_to_str"));
    const X509_NAME* name = subject ? X509_get_subject_name(x509) : X509_get_issuer_name(x509);
    int rc = X509_NAME_print_ex(bio, name, 2, 0);
    if (rc < 0) {
        BIO_free(bio);
        throw OsslError(OsslErrorCode(rc), "X509_NAME_print_ex() failed",
            TVL_LOCATION("cert_store_folder", "Tvl::OsslHelper::cert_name_to_str"));
    }
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string text = size > 0 && data ? std::string(data, static_cast<size_t>(size)) : std::string();
    BIO_free(bio);
    return text;
}

}  // namespace Tvl
