#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/cert_store_folder.h"
#include "libcardauth/ossl_engine.h"

#include <openssl/engine.h>
#include <openssl/x509.h>

namespace Tvl {

CapiStoreOsslEngine::CapiStoreOsslEngine(
    const std::string& module_path, const std::string& store, const std::string& debug_file)
    : OsslEngine(true), store_(store)
{
    const std::string where_text =
        ::Tvl::error_location("ossl_engine_capi_store", __LINE__, "Tvl::CapiStoreOsslEngine::CapiStoreOsslEngine");
    const char* where = where_text.c_str();
    start_capi(module_path, debug_file, where);
    command("store_name", store_.c_str(), where);
    command("lookup_method", "1", where);
    set_default(where);
    TVL_LOG(trace_info) << "loaded engine: id=" << ENGINE_get_id(engine_) << std::endl;
}

CapiStoreOsslEngine::~CapiStoreOsslEngine() { unload(); }

X509* CapiStoreOsslEngine::read_certificate(const char* name)
{
    const std::string where_text =
        ::Tvl::error_location("ossl_engine_capi_store", __LINE__, "Tvl::CapiStoreOsslEngine::read_certificate");
    const char* where = where_text.c_str();
    std::string wanted = name ? name : "";
    FolderCertStore store(store_);
    const CardFolders::StoreEntry* entry = store.find(wanted);
    if (!entry)
        throw OsslError(OsslErrorCode(0), "error finding certificate with subject name='" + wanted + "'", where);
    TVL_LOG(trace_info) << "read certificate: " << wanted << std::endl;
    X509* cert = X509_dup(entry->x509.get());
    if (!cert)
        throw OsslError(OsslErrorCode(0), "error duplicating x509 certificate", where);
    return cert;
}

}  // namespace Tvl
