#pragma once
// The script view of a .bif document as the program makes it: what only the main frame knows (the ribbon's
// variable-set list, the output pane, the user's logon to lend a run, the card key dialog) comes filled in
// by the frame's side; the variable sets of the user settings, help and new documents come from the program.

#include "tables/document_payload.h"
#include "toolkit/view_host.h"

#include <QStringList>

#include <map>
#include <memory>

class CCfg;
class ProgramServices;
struct ScriptViewServices;

// The script variables of the command line, kept as the set "BIF_CMD_LINE_VARS", once for the whole command
// line. The user settings keep it without the variables that any of the scripts uses as a secret; the run has
// them all.
void KeepCommandLineSet(CCfg& cfg, const QStringList& scripts, const std::map<QString, QString>& set);

std::unique_ptr<DocumentView> MakeScriptView(
    const documents::ScriptPayload& payload, ViewHost& host, ProgramServices& program, ScriptViewServices frameParts);
