// Qorin: the command line is read before Qt sees it, so that Qt takes none of its switches and a run without
// a display can still run a script.

#include "app/qorin_app.h"
#include "foundation/prompter.h"
#include "foundation/secret_text.h"
#include "foundation/thread_stack.h"
#include "toolkit/widget_prompter.h"
#include "toolkit/window_memory.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <new>
#include <system_error>

namespace {

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// No one answers a silent run: a box or a file choice says its text on the error stream as well as in the log,
// and takes its default answer.
class SilentPrompter : public LoggingPrompter {
public:
    int Ask(const MessageBoxRequest& request) override
    {
        Say(request.text);
        return LoggingPrompter::Ask(request);
    }
    QStringList ChooseOpenFiles(const FileChoice& choice) override
    {
        Say(choice.caption);
        return LoggingPrompter::ChooseOpenFiles(choice);
    }
    QString ChooseSaveFile(const FileChoice& choice) override
    {
        Say(choice.caption);
        return LoggingPrompter::ChooseSaveFile(choice);
    }
    QString ChooseFolder(const QString& caption, const QString& folder) override
    {
        Say(caption);
        return LoggingPrompter::ChooseFolder(caption, folder);
    }

private:
    static void Say(const QString& text)
    {
        std::fprintf(stderr, "Qorin: %s\n", TracedSecrets::Masked(text).toLocal8Bit().constData());
        std::fflush(stderr);
    }
};

void EndOnUncaughtOutOfMemory(int, char**, char**) { CQorinApp::EndOnUncaughtOutOfMemory(); }

// Before the libraries' own start-up, which is the first to run out when memory is short.
[[gnu::used, gnu::section(".preinit_array")]] void (*const g_endOnOutOfMemory)(
    int, char**, char**) = &EndOnUncaughtOutOfMemory;

int Run(int argc, char** argv)
{
    CQoTools::ReserveThreadStacks();
    CQorinApp::FailWritesPastFileSizeLimit();
    CQorinApp::WatchQtMessages();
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

    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    InstallScreenFit(application);
    // A silent run never waits for a click, whatever else its command line holds (an argument it rejected
    // makes it no batch run, and the window of a box would be one that nobody sees); only a main window that
    // /showclient asked for has someone to answer.
    WidgetPrompter windows;
    SilentPrompter silent;
    Prompter::SetProcess(commandLine.Unattended() ? static_cast<Prompter*>(&silent) : &windows);

    app.m_hooks = BuildStartupHooks(app);
    try {
        if (app.InitInstance(commandLine, messages))
            QApplication::exec();
    } catch (const std::bad_alloc&) {
        app.EndOutOfMemory();
    } catch (const std::system_error&) {
        // Caught by type: any other failure ends where it was thrown, with its stack for the core image.
        if (!CQorinApp::IsOutOfMemory(std::current_exception()))
            throw;
        app.EndOutOfMemory();
    }
    const int exitCode = app.ExitInstance();
    Prompter::SetProcess(nullptr);
    return exitCode;
}

}  // namespace

// Out of memory outside Run's own catch ends in the runtime's terminate handler, before anything is torn down.
int main(int argc, char** argv)
{
    const int exitCode = Run(argc, argv);
    CQorinApp::EndingOnItsOwn();
    return exitCode;
}
