#pragma once
// What the server statements share: the connection check, running a request through the host, the failure
// lines of a request, and storing a finished request's answers as the run's newest snapshot.

#include "batch/script_host.h"

class CBifCmd;
class CBifDataManager;
class CBifOptionManager;

// The application's connection of the run, or none after the error "not connected".
CTcp* ScriptConnection(CBifCmd& statement);
// Runs the request; true when it ended with OK and status 0.
bool RunScriptRequest(
    CBifCmd& statement, const ScriptHost::Job& job, protocol::Answers& answers, ERequestStatus& status);
// Status 2 or 3: the message "processing has been stopped"; otherwise "error while executing the command",
// as an error or (for the SQL statements) as a message.
void ReportRequestFailure(CBifCmd& statement, ERequestStatus status, bool asError);

struct StoredParts {
    int displayVersion = 0;
    bool withSql = true;  // the line commands store none
    bool withBrowse = false;  // only the line commands store it
    bool pivot = false;  // the Adabas activity displays are pivoted first (selection files)
};
// Moves the answers into a new snapshot titled by the title option or the table's header, resets the title,
// reports "document created"; false when stop_on_empty stops the run or a pivot fails.
bool StoreResult(CBifCmd& statement, CBifDataManager& data, CBifOptionManager& options, protocol::Answers& answers,
    const StoredParts& parts);
