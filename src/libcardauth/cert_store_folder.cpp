#include "libcardauth/cert_store_folder.h"

#include "foundation/basekit/cert/cert.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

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
    return "subject='" + OsslHelper::cert_name_to_str(entry.x509.get(), true) + "'; issuer='" +
        OsslHelper::cert_name_to_str(entry.x509.get(), false) + "'";
}

}  // namespace Tvl
