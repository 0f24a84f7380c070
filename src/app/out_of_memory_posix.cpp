#include "app/qorin_app.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>
#include <unistd.h>

namespace {

std::terminate_handler g_runtimeEnd = nullptr;

// Nothing here may allocate: the memory is gone.
[[noreturn]] void EndUncaught()
{
    if (CQorinApp::IsOutOfMemory(std::current_exception())) {
        (void)!::write(STDERR_FILENO, CQorinApp::kOutOfMemory, sizeof CQorinApp::kOutOfMemory - 1);
        ::_exit(8);
    }
    if (g_runtimeEnd)
        g_runtimeEnd();
    std::abort();
}

}  // namespace

void CQorinApp::EndOnUncaughtOutOfMemory() { g_runtimeEnd = std::set_terminate(&EndUncaught); }

bool CQorinApp::IsOutOfMemory(const std::exception_ptr& failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::system_error& e) {
        return e.code() == std::errc::resource_unavailable_try_again;
    } catch (...) {
    }
    return false;
}
