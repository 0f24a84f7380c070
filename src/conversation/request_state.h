#pragma once
// The process-wide state of the one running request: its status, whether a worker runs, and the script
// switch. The window thread and the worker read and write it under one lock.

#include <atomic>
#include <mutex>

enum ERequestStatus : int {
    StatusOk = 0,
    StatusTcpError = 1,
    StatusStoppedPartial = 2,  // the user stopped it; the rows received so far are kept
    StatusStoppedByUser = 3,
    StatusConnectFailed = 4,
    StatusLogonRefused = 5,
    StatusNoConnection = 6,
    StatusEndedByForce = 7,
    StatusKeyLibraryMissing = 8,
    StatusCaFileMissing = 9,
};

struct RequestState {
    std::mutex lock;
    ERequestStatus status = StatusOk;
    int running = 0;  // workers that have not ended
};
RequestState& Requests();

ERequestStatus CurrentStatus();
void SetStatus(ERequestStatus status);

// Set by script statements after building a dialog and before running it; a stop that ends normally
// then reads as status 3.
extern std::atomic<int> g_bScriptRequest;
