#include "foundation/basekit/dll_loader.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/trace_log.h"

#include <cerrno>
#include <dlfcn.h>

namespace Tvl {

namespace {
std::string last_dl_error()
{
    const char* text = ::dlerror();
    return text ? text : "";
}
}  // namespace

std::string module_folder(const void* address)
{
    Dl_info info {};
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return ".";
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::unique_ptr<PosixDllLoader> load_beside(const std::string& filename, const void* beside, BesideOrder order)
{
    if (filename.find('/') != std::string::npos)
        return std::make_unique<PosixDllLoader>(filename);
    const std::string there = module_folder(beside) + "/" + filename;
    const std::string& first = order == BesideOrder::first ? there : filename;
    try {
        return std::make_unique<PosixDllLoader>(first);
    } catch (const SysError&) {
    }
    return std::make_unique<PosixDllLoader>(order == BesideOrder::first ? filename : there);
}

PosixDllLoader::PosixDllLoader(const std::string& filename) : DllLoader(filename)
{
    TVL_TRACE(trace_trace, "Tvl::PosixDllLoader::PosixDllLoader") << "created PosixDllLoader" << std::endl;
    errno = 0;
    handle_ = ::dlopen(filename.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        unsigned long code = errno ? static_cast<unsigned long>(errno) : ENOENT;
        throw SysError(SysErrorCode(code, last_dl_error()), "dlopen() failed; error loading dll '" + filename + "'",
            TVL_LOCATION("dll_loader_posix", "Tvl::PosixDllLoader::PosixDllLoader"));
    }
    TVL_TRACE(trace_info, "Tvl::PosixDllLoader::PosixDllLoader") << "loaded dll '" << filename << "'" << std::endl;
}

PosixDllLoader::~PosixDllLoader()
{
    if (::dlclose(handle_) != 0) {
        SysError error(SysErrorCode(0, last_dl_error()), "dlclose() failed",
            TVL_LOCATION("dll_loader_posix", "Tvl::PosixDllLoader::~PosixDllLoader"));
        TVL_TRACE(trace_error, "Tvl::PosixDllLoader::~PosixDllLoader") << error.what() << std::endl;
    } else {
        TVL_TRACE(trace_info, "Tvl::PosixDllLoader::~PosixDllLoader")
            << "unloaded dll '" << filename() << "'" << std::endl;
    }
    TVL_TRACE(trace_trace, "Tvl::PosixDllLoader::~PosixDllLoader") << "destroyed PosixDllLoader" << std::endl;
}

void* PosixDllLoader::get_sym_impl(const std::string& name)
{
    ::dlerror();
    void* address = ::dlsym(handle_, name.c_str());
    if (!address)
        throw SysError(SysErrorCode(ENOENT, last_dl_error()),
            "dlsym() failed; error getting symbol '" + name + "' from dll '" + filename() + "'",
            TVL_LOCATION("dll_loader_posix", "Tvl::PosixDllLoader::get_sym_impl"));
    return address;
}

}  // namespace Tvl
