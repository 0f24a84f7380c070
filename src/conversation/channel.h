#pragma once
// One conversation's records, as the client and the stand-in see the transport: send records, end the turn,
// receive until the turn comes back. The libnetcomm channel is the real one; the in-memory pair lets the
// codec, the request sequences and the stand-in be driven without sockets. Return codes are the library's:
// 0 ok, 18 peer ended, 10060 time-out.

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace channel {

constexpr int kOk = 0;
constexpr int kPeerEnded = 18;
constexpr int kTimeout = 10060;

class Channel {
public:
    virtual ~Channel() = default;
    // One record; the last of a turn hands the turn over.
    virtual int Send(const QByteArray& record, bool endOfTurn) = 0;
    // The next record of the peer's turn; turnEnded with an empty record when the turn came back.
    virtual int Receive(QByteArray& record, bool& turnEnded) = 0;
    // Asks the peer to stop its answer and drains what it still sends up to the end marker. On the worker.
    virtual int Stop() = 0;
    // Ends the conversation so that a blocked Receive returns; the one call allowed from another thread.
    virtual void Shutdown() = 0;
    // Server side: whether the client asked to stop the running answer.
    virtual bool StopRequested() { return false; }
};

// The TLS state of a logon's handshake while the worker runs it ("TWCKE" while the client key exchange is
// written, which is when a card signs and may ask for its PIN; "SSLOK" when done). The connector attaches its
// reader for the time of the connect; the window thread polls State.
class HandshakeWatch {
public:
    void Attach(std::function<QByteArray()> read);
    void Detach();
    // Empty when no handshake is watched.
    QByteArray State() const;

private:
    mutable std::mutex m_lock;
    std::function<QByteArray()> m_read;
};

// Two connected ends in memory; records pass through a queue in each direction.
class MemoryEnd;
struct MemoryPair {
    std::unique_ptr<Channel> client;
    std::unique_ptr<Channel> server;
};
// Receive waits at most timeoutMs (0: for ever) before it gives kTimeout.
MemoryPair MakeMemoryPair(int timeoutMs = 0);

}  // namespace channel
