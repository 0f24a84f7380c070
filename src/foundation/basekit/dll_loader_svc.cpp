#include "foundation/basekit/dll_loader.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/trace_log.h"

namespace Tvl {

DllLoader::DllLoader(std::string filename) : filename_(std::move(filename))
{
    TVL_TRACE(trace_trace, "Tvl::DllLoader::DllLoader") << "created DllLoader" << std::endl;
}

DllLoader::~DllLoader() { TVL_TRACE(trace_trace, "Tvl::DllLoader::~DllLoader") << "destroyed DllLoader" << std::endl; }

void* DllLoader::get_sym(const std::string& name)
{
    std::lock_guard lock(mutex_);
    if (auto it = symbols_.find(name); it != symbols_.end() && it->second)
        return it->second;
    void* address = get_sym_impl(name);
    symbols_.emplace(name, address);
    return address;
}

void DllLoader::print(std::ostream& out) const { out << "dll_filename=" << filename_ << "\n"; }

DllLoaderSvc::DllLoaderSvc()
{
    TVL_TRACE(trace_trace, "Tvl::DllLoaderSvc::DllLoaderSvc") << "created DllLoaderSvc" << std::endl;
}

DllLoaderSvc& DllLoaderSvc::instance()
{
    // Never destroyed, so a library once loaded stays loaded until the process ends.
    static DllLoaderSvc* svc = new DllLoaderSvc;
    return *svc;
}

DllLoader& DllLoaderSvc::get_loader(const std::string& key, const void* beside)
{
    std::lock_guard lock(mutex_);
    if (auto it = loaders_.find(key); it != loaders_.end())
        return *it->second;
    loaders_.emplace(key, beside ? load_beside(key, beside, BesideOrder::last) : std::make_unique<PosixDllLoader>(key));
    auto it = loaders_.find(key);
    if (it == loaders_.end())
        throw Error(ErrorCode(not_found), "dll loader for key '" + key + "' not found",
            TVL_LOCATION("dll_loader_svc", "Tvl::DllLoaderSvc::get_loader"));
    return *it->second;
}

}  // namespace Tvl
