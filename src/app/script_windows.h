#pragma once
// The script windows as the program makes them: the batch window of a start with a script, and the script
// view of a .bif document with what it needs of the main frame (the ribbon's variable-set list, the output
// pane, the user's logon to lend a run) and of the user settings (the variable sets).

#include "app/startup_hooks.h"
#include "shell/documents.h"
#include "toolkit/view_host.h"

#include <map>
#include <memory>

class CCfg;
class CMainFrame;
class CQorinApp;
struct Session;

// Runs the script in the batch window; a run without a real display runs unattended.
int RunBatchInWindow(const BatchRun& run, CQorinApp& app);

// The variables of a script opened from the command line become the set "BIF_CMD_LINE_VARS". The user
// settings keep it without the variables that the script's logon uses as its password; the run has them all.
void SetCommandLineVariables(CCfg& cfg, const QString& script, const std::map<QString, QString>& variables);

std::unique_ptr<DocumentView> MakeScriptView(
    const documents::ScriptPayload& payload, ViewHost& host, CQorinApp& app, Session& session, CMainFrame& frame);
