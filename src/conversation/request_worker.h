#pragma once
// The one worker thread of a request. Only one runs at a time (the running count says whether one does).
// Cancelling first asks the sequence to stop, which it does between receives; when that takes longer than
// the kill time the socket is shut so that the blocked receive returns. The thread is always joined, never
// killed.

#include "conversation/request_state.h"
#include "conversation/tcp.h"

#include <functional>
#include <thread>

class RequestWorker {
public:
    using Job = std::function<ERequestStatus(RequestContext&)>;
    RequestWorker() = default;
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;
    ~RequestWorker();

    // False when another request is running.
    bool Start(Job job, std::function<void()> onFinished = {});
    void Stop() { m_context.stopWanted = true; }
    // Shuts the connection so that the worker ends; the status becomes 7 and the rows stay.
    void EndByForce(CTcp* tcp);
    bool Finished() const { return m_finished; }
    void Join();
    // Blocks until the worker ends; false when it was still running after timeoutMs.
    bool WaitFor(int timeoutMs);
    RequestContext& Context() { return m_context; }
    ERequestStatus Status() const { return m_status; }

    static bool AnyRunning();

private:
    RequestContext m_context;
    std::thread m_thread;
    std::atomic<bool> m_finished {false};
    std::atomic<bool> m_forced {false};
    ERequestStatus m_status = StatusOk;
    std::mutex m_doneLock;
    std::condition_variable m_done;
};
