#pragma once
// Scripts at start-up: the batch window of a start with a script, the command line's variables, and the card
// key dialog that a script's pkilogon takes, in the batch window or in a script view.

#include "app/startup_hooks.h"

#include <map>

class CCfg;
class CQorinApp;
class QWidget;
struct PkiSettings;
struct Session;

// Runs the script in the batch window; a run without a real display runs unattended.
int RunBatchInWindow(const BatchRun& run, CQorinApp& app);

// The variables of a script opened from the command line become the set "BIF_CMD_LINE_VARS". The user
// settings keep it without the variables that any of the command line's scripts uses as a secret; the run
// has them all.
void SetCommandLineVariables(CCfg& cfg, const QStringList& scripts, const std::map<QString, QString>& variables);

// pkilogon's key, taken as the interactive logon takes it. Without windows the PIN and the key list cannot
// be asked: those fail with a log line.
bool ChooseScriptKey(CQorinApp& app, Session* session, const PkiSettings& settings, QWidget* parent, bool windows,
    int keyType, const QString& keyName, QString& key);
