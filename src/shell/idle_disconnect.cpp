#include "shell/idle_disconnect.h"

namespace idle {

bool ShouldDisconnect(const Check& check)
{
    if (!check.connected || check.requestRunning || check.timeoutMinutes <= 0)
        return false;
    return check.idleMilliseconds > int64_t(check.timeoutMinutes) * 60 * 1000;
}

}  // namespace idle
