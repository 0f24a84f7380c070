// Built into the test programs under the sanitizers only. Qt unloads its image plugins at exit, and with the
// JPEG plugin goes libjpeg, whose thread-local data the leak checker still has on record: scanning it, the
// checker dies and fails a test that passed. Loaded here first and never unloaded, it stays.
#include <dlfcn.h>

namespace {

[[maybe_unused]] const bool g_pinned = [] {
    const char* const names[] = {"libjpeg.so.62", "libjpeg.so.8"};
    for (const char* name : names)
        if (::dlopen(name, RTLD_NOW | RTLD_NODELETE))
            return true;
    return false;
}();

}  // namespace
