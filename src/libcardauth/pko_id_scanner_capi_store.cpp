#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/cert_store_folder.h"
#include "libcardauth/pko_id_scanners.h"

namespace Tvl {

CapiStorePkoIdScanner::CapiStorePkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter, const char* store)
    : PkoIdScanner(std::move(filter)), store_(store ? store : "")
{
    TVL_LOG(trace_trace) << "created CapiStorePkoIdScanner object" << std::endl;
}

CapiStorePkoIdScanner::~CapiStorePkoIdScanner()
{
    TVL_LOG(trace_trace) << "destroyed CapiStorePkoIdScanner object" << std::endl;
}

void CapiStorePkoIdScanner::scan(const std::string&)
{
    begin_scan("scanning CAPI store key containers",
        TVL_LOCATION("pko_id_scanner_capi_store", "Tvl::CapiStorePkoIdScanner::scan"));
    FolderCertStore store(store_);
    if (store.entries().empty()) {
        TVL_LOG(trace_warn) << "no certificate found in store " << store_ << std::endl;
        return;
    }
    for (const CardFolders::StoreEntry& entry : store.entries()) {
        TVL_LOG(trace_info) << FolderCertStore::describe(entry) << std::endl;
        CertKeyUsage usage(entry.x509.get());
        TVL_LOG(trace_info) << usage << std::flush;
        if (!filter->check(usage))
            continue;
        // Named by thumbprint so that the engine loads this very entry, not another of a similar subject; the
        // subject stays the key id that hosts name a key by.
        for (uint32_t type : {PkoId::private_key, PkoId::public_key, PkoId::certificate})
            list->add(type, 0, entry.thumbprint, entry.simple_subject, entry.simple_subject);
    }
    TVL_LOG(trace_info) << "found " << store.entries().size() << " certs in store " << store_ << std::endl;
}

}  // namespace Tvl
