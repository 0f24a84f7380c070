#pragma once
// The steps of start-up that belong to windows built elsewhere: the first-start dialog, the batch window that
// runs a script, and the main frame with what it does once it is shown. Start-up calls each where its step
// comes and takes the defined way out where one is missing (a script without the batch engine, a run
// without the main frame). The layers that build these windows fill the hooks in app/startup_hooks.cpp.

#include "config/command_line.h"
#include "config/site_files.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class CQorinApp;
class StartupMessages;

struct BatchRun {
    QString script;
    std::map<QString, QString> variables;  // with #BIF_SILENT# for a silent run
    const StartupMessages* messages = nullptr;  // the batch window shows them when it opens
    std::function<void()> writeStartLines;  // the log's start banner and those messages
};

struct StartupHooks {
    // The first-start dialog; true when the user confirmed it.
    std::function<bool()> runFirstStart;
    // Runs the script modally in the batch window; its result is the exit code.
    std::function<int(const BatchRun&)> runBatch;
    // Creates the main frame and makes its output pane the log's window; false when it cannot be made.
    std::function<bool()> createMainFrame;
    // Shows the frame with its caption bar hidden.
    std::function<void()> showMainFrame;
    // Gives the shown frame the INI's size, keeping its place.
    std::function<void(int width, int height)> resizeMainFrame;
    // The administrator's information, shown when it changed.
    std::function<void()> showAdminInfo;
    // The main frame's logon command, with nothing filled in.
    std::function<void()> logon;
    // Logs on with a logon file's entries (the password still scrambled).
    std::function<void(const cfg::LogonFile&)> logonWithFile;
    // Keeps the command line's variables as the set "BIF_CMD_LINE_VARS", once for the whole command line and
    // without what any of the scripts it names uses as a secret.
    std::function<void(const QStringList& scripts, const std::map<QString, QString>& variables)> keepVariables;
    // Opens documents and scripts as the main frame does with dropped files.
    std::function<void(const QStringList& files, const std::map<QString, QString>& variables)> openFiles;
};

// The hooks of this build, over the application's state.
StartupHooks BuildStartupHooks(CQorinApp& app);
