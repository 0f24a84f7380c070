#include "conversation/tcp.h"

#include "conversation/request_state.h"
#include "conversation/settings.h"
#include "conversation/traffic_log.h"
#include "foundation/basekit/trace_log.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/secret_text.h"
#include "foundation/texts.h"
#include "foundation/whole_file.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <new>

std::atomic<int> g_bScriptRequest {0};

RequestState& Requests()
{
    static RequestState state;
    return state;
}

ERequestStatus CurrentStatus()
{
    std::lock_guard guard(Requests().lock);
    return Requests().status;
}

void SetStatus(ERequestStatus status)
{
    std::lock_guard guard(Requests().lock);
    Requests().status = status;
}

namespace {

// How far past a trace's cut a secret may reach: longer than any password a logon takes.
constexpr qsizetype kTracedSecretReach = 256;

CTcp::Connector& ConnectorSlot()
{
    static CTcp::Connector connector;
    return connector;
}

}  // namespace

void CTcp::SetConnector(Connector connector) { ConnectorSlot() = std::move(connector); }
const CTcp::Connector& CTcp::GetConnector() { return ConnectorSlot(); }

int CTcp::_TCP_FILE_INFO::CryptMode() const { return TCPCRYPT.value_or(ConversationConfig().defaultCryptMode); }

std::unique_ptr<CTcp::_TCP_FILE_INFO> CTcp::ParseFile(const QByteArray& text, QString& error)
{
    const ConversationSettings& config = ConversationConfig();
    auto info = std::make_unique<_TCP_FILE_INFO>();
    info->TCPPROTOCOL = config.defaultProtocol;
    info->TCPTLSSECLEVEL = config.defaultTlsSecLevel;
    info->TCPCOMMONNAME = config.defaultCommonName;
    info->TCPPEMCA = config.defaultPemCa;
    bool haveHost = false;
    bool havePort = false;
    // A byte-order mark is no part of the first key; CR LF, LF and a lone CR all end a line.
    const bool utf8 = text.startsWith("\xef\xbb\xbf");
    QByteArray lines = utf8 ? text.mid(3) : text;
    lines.replace('\r', '\n');
    for (const QByteArray& raw : lines.split('\n')) {
        QString line = (utf8 ? QString::fromUtf8(raw) : DecodeAnsi(raw)).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        QString key = line.left(equals).trimmed().toUpper();
        QString value = line.mid(equals + 1).trimmed();
        bool ok = true;
        auto number = [&](int low, int high) {
            int parsed = value.toInt(&ok);
            ok = ok && parsed >= low && parsed <= high;
            return parsed;
        };
        if (key == "IP_ADDR") {
            info->IP_ADDR = value;
            haveHost = !value.isEmpty();
        } else if (key == "HOST_PORT") {
            info->HOST_PORT = number(1, 65535);
            havePort = ok;
        } else if (key == "PC_PORT") {
            info->PC_PORT = number(0, 65535);
        } else if (key == "TCPCRYPT") {
            info->TCPCRYPT = number(-1, 4);
        } else if (key == "TCPPROTOCOL") {
            info->TCPPROTOCOL = number(-1, 1);
        } else if (key == "TCPTLSSECLEVEL") {
            info->TCPTLSSECLEVEL = number(0, 5);
        } else if (key == "TCPCOMMONNAME") {
            info->TCPCOMMONNAME = value.left(255);
        } else if (key == "TCPPEMCA") {
            info->TCPPEMCA = value.left(255);
        } else if (key == "SYMDEST") {
            info->SYMDEST = value;
            ok = !value.isEmpty() && value.size() <= 19;
        } else if (key == "TAG") {
            info->TAG = value;
            ok = value.size() <= 8;
        } else if (key == "CONNECT_TIMEOUT") {
            info->CONNECT_TIMEOUT = number(0, 86400);
        } else if (key == "RCV_TIMEOUT") {
            info->RCV_TIMEOUT = number(-1, 86400);
        } else if (key == "MULTI_CLIENT_VALUES") {
            info->MULTI_CLIENT_VALUES = value.split(';');
            ok = info->MULTI_CLIENT_VALUES.size() <= 3;
        }
        if (!ok) {
            error = "Invalid value of " + key + ": " + value.left(64);
            return nullptr;
        }
    }
    if (!haveHost || !havePort) {
        error = "IP_ADDR and HOST_PORT are required";
        return nullptr;
    }
    if (info->TCPCRYPT && (*info->TCPCRYPT == 0 || *info->TCPCRYPT == 2))
        info->TCPCRYPT = 1;
    return info;
}

std::unique_ptr<CTcp::_TCP_FILE_INFO> CTcp::ReadFile(const QString& path, QString& error)
{
    // The whole file or nothing: a key cut off at a size limit would change the logon without a word. Found in
    // the configuration folder, it is read only where it is a regular file.
    constexpr qint64 kLongest = 1024 * 1024;
    QString reason;
    const std::optional<QByteArray> read = CQoTools::ReadWholeFile(path, CQoTools::FileOrigin::Found, reason, kLongest);
    if (!read) {
        error = "Cannot read " + path + " (" + reason + ")";
        return nullptr;
    }
    const QByteArray& text = *read;
    auto info = ParseFile(text, error);
    if (info)
        info->path = path;
    else
        error = path + ": " + error;
    return info;
}

QString CTcp::FindFile(const QString& folder, const QString& name)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString wanted = name + ".tcp";
    if (dir.exists(wanted))
        return dir.filePath(wanted);
    for (const QString& entry : dir.entryList({"*"}, QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

namespace {
int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void CTcp::Touch()
{
    m_lastActivity = QDateTime::currentDateTime();
    m_lastActivityTicks = SteadyMilliseconds();
}

int64_t CTcp::IdleMilliseconds() const { return SteadyMilliseconds() - m_lastActivityTicks; }

CTcp::~CTcp()
{
    // Releasing the channel ends the conversation: the server gets its end record and a normal close. A
    // connection that must end at once without a word is shut down first (Shutdown, as a dropped one is).
    std::unique_ptr<channel::Channel> channel;
    {
        std::lock_guard guard(m_channelLock);
        channel = std::move(m_channel);
    }
}

int CTcp::Fail(int rc, const QString& text)
{
    m_nRc = rc;
    m_strError = text;
    return rc;
}

int CTcp::Drop(int rc, const QString& text)
{
    // A turn cut off in the middle leaves the rest of its answer on the line, which the next request would
    // take for its own: the conversation is over, and a new logon starts a clean one.
    std::unique_ptr<channel::Channel> channel;
    {
        std::lock_guard guard(m_channelLock);
        if (m_channel)
            m_channel->Shutdown();
        channel = std::move(m_channel);
    }
    return Fail(rc, text);
}

int CTcp::Connect(const _TCP_FILE_INFO& info, const LogonData& logon)
{
    m_info = info;
    // Kept for the reconnect, the password masked: the caller wipes its plain copy once this returns.
    m_logon = {logon.user, {}, {}, logon.pkiKey, logon.handshake};
    m_password = SecretText(logon.password);
    m_multiClientValues = info.MULTI_CLIENT_VALUES;
    const Connector& connector = GetConnector();
    if (!connector)
        return Fail(10061, "No transport is available");
    std::unique_ptr<channel::Channel> made;
    QString error;
    int rc = connector(info, logon, made, error);
    if (rc != 0 || !made)
        return Fail(rc ? rc : 10061, error);
    {
        std::lock_guard guard(m_channelLock);
        m_channel = std::move(made);
    }
    Touch();
    m_strError.clear();
    m_nRc = 0;
    return 0;
}

bool CTcp::SilentReconnect()
{
    Shutdown();
    {
        std::lock_guard guard(m_channelLock);
        m_channel.reset();
    }
    LogonData logon = m_logon;
    logon.password = m_password.Plain();
    const int rc = Connect(m_info, logon);
    CQoTools::WipeText(logon.password);
    if (rc != 0)
        return false;
    protocol::Answers answers;
    RequestContext context;
    return Exchange(protocol::Ready(), answers, context) == StatusOk;
}

void CTcp::Shutdown()
{
    std::lock_guard guard(m_channelLock);
    if (m_channel)
        m_channel->Shutdown();
}

void CTcp::Trace(const QByteArray& record, int direction)
{
    if (ConversationConfig().netLevel <= 0 && !m_trafficSink)
        return;
    wire::Record split = wire::Split(record);
    // The z/OS logon carries a password: only its name is traced. A secret is masked before the record is
    // cut, so that no beginning of one is left at the cut, and before control characters become blanks; an
    // answer may quote a piece of one.
    const qsizetype cut = split.name == "PHZOSLOGON" ? 10 : 200;
    // Read in the table page that typed texts are sent in, so that a secret is found in them.
    QString text = DecodeShownText(record.left(cut + kTracedSecretReach));
    QString shown = CQoTools::OneLogLine(direction ? TracedSecrets::Masked(text) : TracedSecrets::MaskedPieces(text));
    CQoTools::WipeText(text);
    shown.truncate(std::min(cut, qsizetype(record.size())));  // a character takes a byte or more
    const QString line = QString(direction ? "B %1 " : "K %1 ").arg(record.size()) + shown;
    if (m_trafficSink)
        m_trafficSink(line, direction);
    if (ConversationConfig().netLevel <= 0)
        return;
    const QString stamped = QDateTime::currentDateTime().toString("hh:mm:ss.zzz ") + line;
    // The output pane's protocol page: sent lines blue, received ones in the default colour.
    if (CLogSink* pane = CLog::Process().OutputWindow())
        pane->OutputLine(direction ? 'B' : 'K', 'N', stamped);
    ProcessTrafficLog().Write(ConversationConfig(), stamped);
}

namespace {

// Records drained after a malformed answer before the conversation is given up.
constexpr int64_t kDrainRecords = 100000;

// What one answer may hold, so that a server that keeps sending cannot grow the client without end: the
// rows the request asked for, a number of messages, and bytes in all.
class AnswerBudget {
public:
    static constexpr int64_t kMessages = 100000;
    static constexpr int64_t kRecordOverhead = 64;  // what keeping a row costs beside its bytes

    AnswerBudget(int rowLimit, int64_t bytes) : m_rowLimit(rowLimit), m_limit(bytes) { }

    bool Take(const QByteArray& record, QString& error)
    {
        // The bound is on what the client holds: a row keeps its bytes, every other answer becomes text of
        // two bytes a character.
        const bool row = record.startsWith("HPRESULTLINE");
        m_bytes += (row ? record.size() : 2 * int64_t(record.size())) + kRecordOverhead;
        if (m_bytes > m_limit) {
            error = QStringLiteral("The answer is larger than %1 MiB; the request was ended").arg(m_limit >> 20);
            return false;
        }
        if (row && m_rowLimit > 0 && ++m_rows > m_rowLimit) {
            error = QStringLiteral("The server sent more than the %1 rows asked for; the request was ended")
                        .arg(m_rowLimit);
            return false;
        }
        if (record.startsWith("HPMSG") && ++m_messages > kMessages) {
            error = QStringLiteral("The server sent more than %1 messages; the request was ended").arg(kMessages);
            return false;
        }
        return true;
    }

private:
    int m_rowLimit;
    int64_t m_limit;
    int64_t m_rows = 0;
    int64_t m_messages = 0;
    int64_t m_bytes = 0;
};

}  // namespace

int CTcp::Exchange(const protocol::Records& request, protocol::Answers& answers, RequestContext& context)
{
    channel::Channel* link = m_channel.get();
    if (!link) {
        Fail(10057, "No connection to the server is active.");
        return StatusNoConnection;
    }
    for (size_t at = 0; at < request.size(); ++at) {
        Trace(request[at], 1);
        int rc = link->Send(request[at], at + 1 == request.size());
        if (rc != channel::kOk) {
            Drop(rc, QString("TCP Error: send failed, rc %1").arg(rc));
            return StatusTcpError;
        }
    }
    Touch();
    bool malformed = false;
    bool staleTurn = false;  // the acknowledgement of an earlier stop, and the end of that turn
    AnswerBudget budget(m_nRowLimit, m_nAnswerBytes);
    int64_t drained = 0;
    for (;;) {
        if (context.stopWanted && !context.stopped) {
            context.stopped = true;
            int rc = link->Stop();
            Touch();
            if (rc != channel::kOk) {
                Drop(rc, QString("TCP Error: stop failed, rc %1").arg(rc));
                return StatusTcpError;
            }
            return answers.rows.empty() ? StatusStoppedByUser : StatusStoppedPartial;
        }
        QByteArray record;
        bool turnEnded = false;
        int rc = link->Receive(record, turnEnded);
        if (rc != channel::kOk) {
            // 720118: the server closed the conversation because the answer was too complex.
            Drop(rc == 720118 ? -2 : rc,
                rc == channel::kTimeout ? QString("TCP Error: no answer in time (rc %1)").arg(rc)
                                        : QString("TCP Error: the server ended the conversation (rc %1)").arg(rc));
            return StatusTcpError;
        }
        if (!turnEnded && record == wire::kEndMarker) {
            staleTurn = true;
            continue;
        }
        if (turnEnded && staleTurn) {
            staleTurn = false;
            continue;
        }
        if (turnEnded) {
            if (answers.zosLogonWanted && !malformed) {
                answers.zosLogonWanted = false;
                QString user;
                QByteArray password;
                bool given = context.zosLogon && context.zosLogon(user, password);
                protocol::Records logon = protocol::ZosLogon(given ? user : QString(), given ? password : QByteArray());
                Trace(logon.front(), 1);
                if (link->Send(logon.front(), true) != channel::kOk) {
                    Drop(channel::kPeerEnded, "TCP Error: send failed");
                    return StatusTcpError;
                }
                if (!given)
                    context.stopped = true;
                continue;
            }
            break;
        }
        bool row = record.startsWith("HPRESULTLINE");
        if (!row || ConversationConfig().netLevel >= 2)
            Trace(record, 0);
        if (malformed) {
            // The rest of the turn is drained so that the conversation stays in step, but not for ever.
            if (++drained > kDrainRecords) {
                Drop(1, m_strError + " (the server kept sending after it)");
                return StatusTcpError;
            }
            continue;
        }
        QString error;
        if (!budget.Take(record, error)) {
            Drop(1, error);
            return StatusTcpError;
        }
        bool added = false;
        try {
            added = protocol::AddAnswer(answers, record, error);
        } catch (const std::bad_alloc&) {
            Drop(1, QStringLiteral("The answer does not fit into memory"));
            return StatusTcpError;
        }
        if (!added) {
            malformed = true;
            Fail(1, error);
            continue;
        }
        if (row)
            context.received.fetch_add(1, std::memory_order_relaxed);
    }
    Touch();
    if (malformed)
        return StatusTcpError;
    if (context.stopped)
        return StatusStoppedByUser;
    return StatusOk;
}
