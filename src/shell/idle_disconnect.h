#pragma once
// The idle rule of the main window's once-a-second timer. Idle time is measured on the monotonic clock from
// the connection's last activity, so a change of the wall clock or of summer time drops nothing.

#include <cstdint>

namespace idle {

struct Check {
    bool connected = false;
    bool requestRunning = false;
    int64_t idleMilliseconds = 0;
    int timeoutMinutes = 0;  // inactivity_timeout; 0 or less: never
};

// True when the connection has been idle strictly longer than the timeout and no request runs.
bool ShouldDisconnect(const Check& check);

}  // namespace idle
