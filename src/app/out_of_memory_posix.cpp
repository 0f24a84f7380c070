#include "app/qorin_app.h"
#include "foundation/allocation_failures.h"

#include <QtGlobal>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace {

std::terminate_handler g_runtimeEnd = nullptr;

void WriteOutOfMemory() { (void)!::write(STDERR_FILENO, CQorinApp::kOutOfMemory, sizeof CQorinApp::kOutOfMemory - 1); }

// Nothing here may allocate: the memory is gone.
[[noreturn]] void EndUncaught()
{
    if (CQorinApp::IsOutOfMemory(std::current_exception())) {
        WriteOutOfMemory();
        ::_exit(8);
    }
    if (g_runtimeEnd)
        g_runtimeEnd();
    std::abort();
}

// Whether memory is short now: a failed allocation shows in a fault only by its circumstances. The probe is
// larger than any one mapping of start-up (a library, a font cache) that can have failed, and no bound of a
// healthy process refuses it; writable, so that a strict overcommit counts it.
bool MemoryIsShort()
{
    constexpr size_t kProbe = size_t(64) << 20;
    void* probe = ::mmap(nullptr, kProbe, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return true;
    ::munmap(probe, kProbe);
    return false;
}

// Set once Qt ends the process for a fault of its own that is no failed allocation: the abort that follows
// keeps its end, however little memory is left.
std::atomic<bool> g_qtFatalOfItsOwn = false;
QtMessageHandler g_qtHandler = nullptr;

void WatchQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool allocation = CQoTools::NamesAllocationFailure(message);
    if (allocation)
        CQoTools::NoteAllocationFailure();
    if (type == QtFatalMsg) {
        // Also the fatal error that follows a failed allocation Qt only warned of: no platform plugin could be
        // loaded, since none could be mapped.
        if (allocation || (CQoTools::AllocationFailuresSoFar() != 0 && MemoryIsShort())) {
            WriteOutOfMemory();
            ::_exit(8);
        }
        g_qtFatalOfItsOwn = true;
    }
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}

// Another process's kill, sigqueue or tgkill; the process's own abort and raise carry its own id.
bool SentByAnotherProcess(const siginfo_t* info) { return info && info->si_code <= 0 && info->si_pid != ::getpid(); }

// A library that goes on after its own allocation failed dies of it later, by a signal. With memory short
// that is the end of an out of memory; any other fault keeps its default action and its core image. Its own
// stack: the one that faulted may be the one that is gone.
alignas(16) char g_faultStack[64 << 10];

void EndFault(int signal, siginfo_t* info, void*)
{
    if (!SentByAnotherProcess(info) && !g_qtFatalOfItsOwn && MemoryIsShort()) {
        WriteOutOfMemory();
        ::_exit(8);
    }
    // Ends by the signal as the handler returns, where it is no longer blocked: also one that another process
    // sent, which a return alone would let pass.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

[[maybe_unused]] void EndFaultsOfShortMemory()  // unused where the address sanitizer reports faults
{
    const stack_t stack {g_faultStack, 0, sizeof g_faultStack};
    ::sigaltstack(&stack, nullptr);
    struct sigaction action { };
    action.sa_sigaction = &EndFault;
    action.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT})
        ::sigaction(signal, &action, nullptr);
}

// A library that ends the process itself when its allocation fails (the OpenMP runtime's start-up calls
// exit(1)) ends an out of memory too; the program's own end keeps its exit code.
std::atomic<bool> g_ownEnd = false;

void EndExitOfShortMemory()
{
    if (!g_ownEnd && MemoryIsShort()) {
        WriteOutOfMemory();
        ::_exit(8);
    }
}

}  // namespace

void CQorinApp::EndOnUncaughtOutOfMemory()
{
    g_runtimeEnd = std::set_terminate(&EndUncaught);
    std::atexit(&EndExitOfShortMemory);
#if !defined(__SANITIZE_ADDRESS__)
    EndFaultsOfShortMemory();  // the address sanitizer reports faults itself
#endif
}

void CQorinApp::EndingOnItsOwn() { g_ownEnd = true; }

void CQorinApp::WatchQtMessages() { g_qtHandler = qInstallMessageHandler(&WatchQtMessage); }

void CQorinApp::EndOutOfMemory()
{
    WriteOutOfMemory();
    try {
        m_exitCode = 8;
        ExitInstance();
    } catch (...) {
        // the log's end found no memory either
    }
    std::fflush(nullptr);
    ::_exit(8);
}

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
