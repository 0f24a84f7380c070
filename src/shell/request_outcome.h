#pragma once
// How the main window reads a finished request dialog, shared by the display road, free SQL and the reloads:
// success or failure, whether the connection must be tried again silently first (a worker that was ended by
// force leaves a broken conversation), and what a failure tells the user.

#include "conversation/request_state.h"

namespace outcome {

struct Finished {
    bool accepted = false;  // the dialog ended with OK
    bool hasErrors = false;  // a server error message was collected
    int status = StatusOk;
    bool messagesShown = false;  // the dialog showed the server's messages itself
    bool tryAgain = false;  // and the user pressed "Try again" there
    int lastRc = 0;  // the connection's last return code; -2: closed for a too complex answer
};

bool IsSuccess(const Finished& finished);
// A success whose worker was ended by force: reconnect silently before the result is used.
bool NeedsReconnect(const Finished& finished);

enum class Failure {
    Silent,  // the user stopped it, or the dialog said all
    LogoffAnd661,  // the server closed the connection: log off, box 661
    TryAgain,  // back to the dialog that made the request
    Stop,  // the dialog has shown the server's messages
    Box370,  // a connection problem nobody has told yet
};
// What a failed request leads to (writes nothing itself). tryAgainAllowed: the road can go back a step.
Failure Classify(const Finished& finished, bool tryAgainAllowed);

enum class Empty {
    Again,  // the user answered "Try again" in the box of the server's messages: no second box
    NoticeThenAgain,  // "No data have been found.", then back to the dialog (keepfilter)
    Ask,  // "No data have been found." with "Try again"
};
// What a successful request without rows leads to on a road that can go back a step.
Empty OnEmptyAnswer(const Finished& finished, bool keepFilter);

}  // namespace outcome
