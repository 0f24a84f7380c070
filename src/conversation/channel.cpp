#include "conversation/channel.h"

#include "conversation/wire.h"

#include <chrono>

namespace channel {

void HandshakeWatch::Attach(std::function<QByteArray()> read)
{
    std::lock_guard guard(m_lock);
    m_read = std::move(read);
}

void HandshakeWatch::Detach() { Attach({}); }

QByteArray HandshakeWatch::State() const
{
    std::lock_guard guard(m_lock);
    return m_read ? m_read() : QByteArray();
}

namespace {

struct Item {
    QByteArray record;
    bool endOfTurn = false;
};

// One direction of the pair, plus the stop signal that travels against it.
struct Queue {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<Item> items;
    bool closed = false;
    bool stop = false;
};

struct Shared {
    Queue toServer;
    Queue toClient;
};

}  // namespace

class MemoryEnd : public Channel {
public:
    MemoryEnd(std::shared_ptr<Shared> shared, bool client, int timeoutMs)
        : m_shared(std::move(shared)),
          m_out(client ? m_shared->toServer : m_shared->toClient),
          m_in(client ? m_shared->toClient : m_shared->toServer),
          m_timeoutMs(timeoutMs)
    {
    }
    ~MemoryEnd() override { Shutdown(); }

    int Send(const QByteArray& record, bool endOfTurn) override
    {
        std::lock_guard guard(m_out.lock);
        if (m_out.closed)
            return kPeerEnded;
        m_out.items.push_back({record, endOfTurn});
        m_out.ready.notify_all();
        return kOk;
    }

    int Receive(QByteArray& record, bool& turnEnded) override
    {
        record.clear();
        turnEnded = false;
        if (m_turnBack) {
            m_turnBack = false;
            turnEnded = true;
            return kOk;
        }
        std::unique_lock guard(m_in.lock);
        auto ready = [&] { return !m_in.items.empty() || m_in.closed; };
        if (m_timeoutMs > 0) {
            if (!m_in.ready.wait_for(guard, std::chrono::milliseconds(m_timeoutMs), ready))
                return kTimeout;
        } else {
            m_in.ready.wait(guard, ready);
        }
        if (m_in.items.empty())
            return kPeerEnded;
        Item item = std::move(m_in.items.front());
        m_in.items.pop_front();
        record = std::move(item.record);
        // The turn comes back after the last record, as one more receive.
        m_turnBack = item.endOfTurn;
        if (record.isNull() && item.endOfTurn) {
            m_turnBack = false;
            turnEnded = true;
        }
        return kOk;
    }

    int Stop() override
    {
        {
            std::lock_guard guard(m_out.lock);
            m_out.stop = true;
        }
        // Drain to the end marker; it ends the turn.
        for (;;) {
            QByteArray record;
            bool turnEnded = false;
            int rc = Receive(record, turnEnded);
            if (rc != kOk)
                return rc;
            if (turnEnded || record == wire::kEndMarker) {
                if (!turnEnded) {
                    Receive(record, turnEnded);
                }
                return kOk;
            }
        }
    }

    void Shutdown() override
    {
        for (Queue* queue : {&m_out, &m_in}) {
            std::lock_guard guard(queue->lock);
            queue->closed = true;
            queue->ready.notify_all();
        }
    }

    bool StopRequested() override
    {
        // The client's stop arrives on the queue it sends to, which is this end's input.
        std::lock_guard guard(m_in.lock);
        bool stop = m_in.stop;
        m_in.stop = false;
        return stop;
    }

private:
    std::shared_ptr<Shared> m_shared;
    Queue& m_out;
    Queue& m_in;
    int m_timeoutMs;
    bool m_turnBack = false;
};

MemoryPair MakeMemoryPair(int timeoutMs)
{
    auto shared = std::make_shared<Shared>();
    return {std::make_unique<MemoryEnd>(shared, true, timeoutMs), std::make_unique<MemoryEnd>(shared, false, 0)};
}

}  // namespace channel
