#include "libcardauth/ossl_scard_cfg_imp.h"

#include <dlfcn.h>

namespace Tvl {

std::string cardauth_library_dir()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&cardauth_library_dir), &info) == 0 || !info.dli_fname)
        return ".";
    std::string path = info.dli_fname;
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace Tvl
