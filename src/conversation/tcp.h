#pragma once
// One connection to the server: the .tcp file it came from, the transport channel, the traffic trace and
// the exchange of one request for its answers. The exchange runs on the request worker; it checks the stop
// wish between receives, so the library is only ever called from that one thread.

#include "conversation/channel.h"
#include "conversation/protocol.h"
#include "foundation/secret_text.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct RequestContext;

class CTcp {
public:
    // The contents of one .tcp file. Keys absent from the file take the INI's values.
    struct _TCP_FILE_INFO {
        QString path;
        QString IP_ADDR;
        int HOST_PORT = 0;
        int PC_PORT = 0;
        std::optional<int> TCPCRYPT;  // -1 to 4; absent when the file does not set it
        int TCPPROTOCOL = -1;
        int TCPTLSSECLEVEL = 1;
        QString TCPCOMMONNAME;
        QString TCPPEMCA;
        QString SYMDEST = "QORIN";
        QString TAG;
        int CONNECT_TIMEOUT = 0;  // seconds, 0: 60
        int RCV_TIMEOUT = 0;  // seconds, below 1: none
        QStringList MULTI_CLIENT_VALUES;  // at most three
        int CryptMode() const;
    };

    struct LogonData {
        QString user;
        QString password;  // plain: the library enciphers it
        QString newPassword;
        QString pkiKey;  // smart-card key name, empty without a card
        // Shown the logon's handshake state when the caller watches it (a card logon); shared by copies.
        std::shared_ptr<channel::HandshakeWatch> handshake;
    };

    // Makes the transport of a connection: connects and logs on. Returns the library's code (0 ok).
    using Connector =
        std::function<int(const _TCP_FILE_INFO&, const LogonData&, std::unique_ptr<channel::Channel>&, QString& error)>;
    static void SetConnector(Connector connector);
    static const Connector& GetConnector();

    // Reads and checks a .tcp file: trimmed KEY=value lines, unknown keys ignored, IP_ADDR and HOST_PORT
    // required. Nothing (with the reason) when it cannot be read or is invalid.
    static std::unique_ptr<_TCP_FILE_INFO> ReadFile(const QString& path, QString& error);
    static std::unique_ptr<_TCP_FILE_INFO> ParseFile(const QByteArray& text, QString& error);
    // The file "name.tcp" in the folder, found without regard to case; empty when there is none.
    static QString FindFile(const QString& folder, const QString& name);

    CTcp() = default;
    virtual ~CTcp();
    CTcp(const CTcp&) = delete;
    CTcp& operator=(const CTcp&) = delete;

    int Connect(const _TCP_FILE_INFO& info, const LogonData& logon);
    // Reconnects with the logon data it keeps and exchanges PHREADY; true on success.
    bool SilentReconnect();
    bool IsConnected() const { return m_channel != nullptr; }

    // Sends one request and collects the answers of its turn into answers. Returns the request status.
    int Exchange(const protocol::Records& request, protocol::Answers& answers, RequestContext& context);
    // The one call allowed from another thread: ends the conversation so that a blocked receive returns.
    void Shutdown();

    // Records activity now: the local time that is shown, and a monotonic stamp that idle checks measure
    // against, so that a clock or summer-time change cannot make a live connection look idle.
    void Touch();
    // Milliseconds since the last activity on the monotonic clock.
    int64_t IdleMilliseconds() const;

    QDateTime m_lastActivity;
    std::atomic<int64_t> m_lastActivityTicks {0};  // steady_clock milliseconds
    QString m_strError;
    int m_nRc = 0;  // -2: closed because an answer was too complex
    _TCP_FILE_INFO m_info;
    QStringList m_multiClientValues;
    // The rows the last options request asked for (0: no limit); an answer with more is refused.
    int m_nRowLimit = 0;
    // The bytes one answer may hold; beyond them the request fails and the conversation ends.
    int64_t m_nAnswerBytes = int64_t(768) << 20;
    // Traffic lines (direction 1 sent, 0 received), besides the protocol trace's file.
    std::function<void(const QString&, int)> m_trafficSink;

private:
    void Trace(const QByteArray& record, int direction);
    int Fail(int rc, const QString& text);
    // Fails and ends the conversation, whose turns are out of step after a cut-off answer.
    int Drop(int rc, const QString& text);
    std::unique_ptr<channel::Channel> m_channel;
    std::mutex m_channelLock;  // guards the pointer for Shutdown from the window thread
    LogonData m_logon;  // without its passwords
    SecretText m_password;  // for the reconnect
};

// What a running request shares with its dialog.
struct RequestContext {
    std::atomic<bool> stopWanted {false};
    std::atomic<int> received {0};
    bool stopped = false;
    // Asks for the z/OS logon on the window thread; false when the user cancels.
    std::function<bool(QString& user, QByteArray& password)> zosLogon;
};
