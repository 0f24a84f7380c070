// Qorin: the command line is read before Qt sees it, so that Qt takes none of its switches and a run without
// a display can still run a script.

#include "app/qorin_app.h"
#include "foundation/thread_stack.h"
#include "toolkit/widget_prompter.h"
#include "toolkit/window_memory.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <new>
#include <system_error>
#include <unistd.h>

namespace {

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// In a catch (...): true, with the program's message on standard error, when memory ran out.
bool ReportOutOfMemory()
{
    if (!CQorinApp::IsOutOfMemory(std::current_exception()))
        return false;
    std::fputs(CQorinApp::kOutOfMemory, stderr);
    return true;
}

void EndOnUncaughtOutOfMemory(int, char**, char**) { CQorinApp::EndOnUncaughtOutOfMemory(); }

// Before the libraries' own start-up, which is the first to run out when memory is short.
[[gnu::used, gnu::section(".preinit_array")]] void (*const g_endOnOutOfMemory)(
    int, char**, char**) = &EndOnUncaughtOutOfMemory;

QtMessageHandler g_qtMessages = nullptr;

// Qt ends the program on a fatal error (no platform plugin can be mapped when memory is short, say) with an
// abort; the program ends with its own line and 8 instead, as every other failure of a run does.
void EndOnQtFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_qtMessages)
        g_qtMessages(type, context, message);
    if (type != QtFatalMsg)
        return;
    static constexpr char kEnded[] = "Qorin: ended on the error above\n";
    (void)!::write(STDERR_FILENO, kEnded, sizeof kEnded - 1);
    ::_exit(8);
}

int Run(int argc, char** argv)
{
    CQoTools::ReserveThreadStacks();
    CQorinApp::FailWritesPastFileSizeLimit();
    CQorinApp app;
    StartupMessages messages;
    QStringList arguments = CommandLineArguments(argc, argv);
    CQorinCommandLineInfo commandLine = ParseCommandLine(arguments, &messages);
    WipeVariableValues(argc, argv, arguments);

    if (!HasDisplay()) {
        if (!commandLine.IsBatch()) {
            std::fputs("Qorin needs a display (DISPLAY or WAYLAND_DISPLAY is not set); only a script runs without "
                       "one: Qorin FILE.bif /silent\n",
                stderr);
            return 8;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        commandLine.variables[kBifSilent] = QString();
    }

    g_qtMessages = qInstallMessageHandler(&EndOnQtFatal);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    InstallScreenFit(application);
    // A silent run must never wait for a click: its boxes go to the log.
    WidgetPrompter prompter;
    if (!(commandLine.IsBatch() && commandLine.Silent()))
        Prompter::SetProcess(&prompter);

    app.m_hooks = BuildStartupHooks(app);
    try {
        if (app.InitInstance(commandLine, messages))
            QApplication::exec();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        app.m_exitCode = 8;  // the log still gets its end with the exit code
    } catch (const std::system_error&) {
        // Caught by type: any other failure ends where it was thrown, with its stack for the core image.
        if (!ReportOutOfMemory())
            throw;
        app.m_exitCode = 8;
    }
    const int exitCode = app.ExitInstance();
    Prompter::SetProcess(nullptr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 8;
    } catch (const std::system_error&) {
        if (!ReportOutOfMemory())
            throw;
        return 8;
    }
}
