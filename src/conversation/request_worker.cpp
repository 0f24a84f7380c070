#include "conversation/request_worker.h"

#include <chrono>

RequestWorker::~RequestWorker() { Join(); }

bool RequestWorker::AnyRunning()
{
    std::lock_guard guard(Requests().lock);
    return Requests().running > 0;
}

bool RequestWorker::Start(Job job, std::function<void()> onFinished)
{
    {
        std::lock_guard guard(Requests().lock);
        if (Requests().running > 0)
            return false;
        ++Requests().running;
        Requests().status = StatusOk;
    }
    m_finished = false;
    m_thread = std::thread([this, job = std::move(job), onFinished = std::move(onFinished)] {
        ERequestStatus status = job(m_context);
        if (m_forced)
            status = StatusEndedByForce;
        {
            std::lock_guard guard(Requests().lock);
            Requests().status = status;
            --Requests().running;
        }
        {
            std::lock_guard guard(m_doneLock);
            m_status = status;
            m_finished = true;
        }
        m_done.notify_all();
        if (onFinished)
            onFinished();
    });
    return true;
}

void RequestWorker::EndByForce(CTcp* tcp)
{
    m_forced = true;
    m_context.stopWanted = true;
    if (tcp)
        tcp->Shutdown();
}

bool RequestWorker::WaitFor(int timeoutMs)
{
    std::unique_lock guard(m_doneLock);
    return m_done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_finished.load(); });
}

void RequestWorker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}
