#include "shell/request_outcome.h"

namespace outcome {

bool IsSuccess(const Finished& f)
{
    if (f.hasErrors)
        return false;
    if (f.accepted)
        return f.status == StatusOk || f.status == StatusStoppedPartial;
    return f.status == StatusEndedByForce;
}

bool NeedsReconnect(const Finished& f) { return IsSuccess(f) && f.status == StatusEndedByForce; }

Failure Classify(const Finished& f, bool tryAgainAllowed)
{
    if (!f.hasErrors && f.status != StatusTcpError)
        return Failure::Silent;
    if (f.lastRc == -2)
        return Failure::LogoffAnd661;
    if (f.tryAgain && tryAgainAllowed)
        return Failure::TryAgain;
    if (f.messagesShown)
        return Failure::Stop;
    return Failure::Box370;
}

Empty OnEmptyAnswer(const Finished& f, bool keepFilter)
{
    if (f.tryAgain)
        return Empty::Again;
    return keepFilter ? Empty::NoticeThenAgain : Empty::Ask;
}

}  // namespace outcome
