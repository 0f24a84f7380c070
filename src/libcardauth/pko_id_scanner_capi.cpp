#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/capi_helper.h"
#include "libcardauth/pko_id_scanners.h"

namespace Tvl {

CapiPkoIdScanner::CapiPkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter, const char* provider)
    : PkoIdScanner(std::move(filter)), provider_(provider ? provider : "")
{
    TVL_LOG(trace_trace) << "created CapiPkoIdScanner object" << std::endl;
}

CapiPkoIdScanner::~CapiPkoIdScanner() { TVL_LOG(trace_trace) << "destroyed CapiPkoIdScanner object" << std::endl; }

void CapiPkoIdScanner::scan(const std::string&)
{
    begin_scan("scanning CAPI key containers", TVL_LOCATION("pko_id_scanner_capi", "Tvl::CapiPkoIdScanner::scan"));
    CapiInit verify(provider_.c_str(), nullptr, 0);
    CapiKeySpecs specs = CapiHelper::get_keyspecs(verify);
    TVL_LOG(trace_info) << "capi keyspec_mask=" << specs.mask << std::endl;
    for (const std::string& container : CapiHelper::enum_containers(verify)) {
        try {
            CapiInit context(provider_.c_str(), container.c_str(), 0);
            for (uint32_t key_type : specs.key_types) {
                // A key that fails hides only itself, not the container's other key.
                try {
                    if (!context.has_key(key_type))
                        continue;
                    context.fetch_key(key_type);
                    CertKeyUsage usage(CapiHelper::get_key_certificate(context));
                    TVL_LOG(trace_info) << usage << std::flush;
                    if (!filter->check(usage))
                        continue;
                    std::string display = container + " (" + CapiInit::key_type_to_str(key_type) + ")";
                    for (uint32_t type : {PkoId::private_key, PkoId::public_key, PkoId::certificate})
                        list->add(type, key_type, container, container, display);
                } catch (const SysError& e) {
                    TVL_LOG(trace_debug) << e.what() << std::endl;
                }
            }
        } catch (const SysError& e) {
            TVL_LOG(trace_debug) << e.what() << std::endl;
        }
    }
}

}  // namespace Tvl
