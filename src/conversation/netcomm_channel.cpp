#include "conversation/netcomm_channel.h"

#include "conversation/answers.h"
#include "conversation/requests.h"
#include "conversation/wire.h"
#include "foundation/basekit/trace_log.h"
#include "foundation/secret_text.h"
#include "libnetcomm/netcomm.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace channel {

namespace {

constexpr uint32_t kPurging = 22;  // a send refused because the partner stopped the answer

bool CarriesTracedSecret(const QByteArray& record)
{
    if (!TracedSecrets::Active())
        return false;
    // Read as the trace reads it: in the table page, a secret's own letters are not the Windows-1252 ones.
    QString text = DecodeShownText(record);
    const bool carries = TracedSecrets::Masked(text) != text;
    CQoTools::WipeText(text);
    return carries;
}

class Netcomm : public Channel {
public:
    Netcomm(void* handle, bool server) : m_handle(handle), m_server(server), m_buffer(wire::kMaxPayload + 16) { }
    ~Netcomm() override
    {
        uint32_t rc = 0;
        cm_deal(&m_handle, &rc);
        if (rc != 0 && rc != 18)
            TVL_TRACE(Tvl::trace_error, "CTcp") << "TCP Error: " << cm_rc2str(static_cast<int32_t>(rc)) << '\n';
    }

    int Send(const QByteArray& record, bool endOfTurn) override
    {
        bool marker = record == wire::kEndMarker;
        if (m_stopSeen && !marker)
            return kOk;  // the rest of a stopped answer is dropped; the end marker acknowledges the stop
        m_stopSeen = false;
        uint32_t length = static_cast<uint32_t>(record.size());
        uint32_t rc = 0;
        // The library's debug log shows a payload unless it is filtered: the logon, and a request that carries
        // a secret of the thread's traced ones.
        const bool filter = record.startsWith("PHZOSLOGON") || CarriesTracedSecret(record);
        cm_send_bin_filter(
            &m_handle, record.constData(), &length, length, nullptr, &rc, endOfTurn ? 1 : 0, filter ? 1 : 0);
        if (m_server && rc == kPurging) {
            m_stopSeen = true;
            m_stopWanted = true;
            return kOk;
        }
        return static_cast<int>(rc);
    }

    int Receive(QByteArray& record, bool& turnEnded) override
    {
        m_stopSeen = false;
        uint32_t rc = 0;
        // An answer to such a request may quote a piece of the secret, which is only known once it is read.
        int32_t length = cm_rcv_bin(&m_handle, m_buffer.data(), -1, &rc, TracedSecrets::Active() ? 1 : 0, 0);
        if (rc != 0)
            return static_cast<int>(rc);
        turnEnded = length == 0;
        // A record of 32001 to 32006 bytes states its full length, but only 32000 bytes reach the buffer.
        record = length > 0 ? QByteArray(m_buffer.data(), std::min(length, int32_t(wire::kMaxPayload))) : QByteArray();
        return kOk;
    }

    int Stop() override
    {
        uint32_t rc = 0;
        cm_stop(&m_handle, &rc);
        return static_cast<int>(rc);
    }

    void Shutdown() override { cm_shutdown(&m_handle); }

    bool StopRequested() override { return m_stopWanted.exchange(false); }

private:
    void* m_handle;
    bool m_server;
    std::vector<char> m_buffer;
    std::atomic<bool> m_stopWanted {false};
    bool m_stopSeen = false;
};

QByteArray Local(const QString& text) { return EncodeAnsi(text); }

}  // namespace

std::unique_ptr<Channel> NetcommChannel(void* handle, bool server) { return std::make_unique<Netcomm>(handle, server); }

int NetcommConnect(
    const CTcp::_TCP_FILE_INFO& info, const CTcp::LogonData& logon, std::unique_ptr<Channel>& made, QString& error)
{
    int mode = info.CryptMode();
    cm_set_crypt_mode(mode);
    cm_set_protocol(info.TCPPROTOCOL);
    cm_set_security_level(info.TCPTLSSECLEVEL);
    cm_set_common_name(Local(info.TCPCOMMONNAME).constData());
    // Always: a file without a CA must not be checked against the CA of the connection before it.
    cm_set_pem_ca(Local(info.TCPPEMCA).constData());
    if (mode == 1 && !cm_has_kvl_dll()) {
        error = "The key library of crypt mode 1 is missing";
        return requests::kKeyLibraryMissing;
    }
    void* handle = nullptr;
    uint32_t rc = 0;
    cm_init(&handle, Local(info.SYMDEST).constData(), &rc);
    auto fail = [&](const char* step) {
        error = QString("%1: %2").arg(step, QString::fromLatin1(cm_rc2str(static_cast<int32_t>(rc))));
        uint32_t ignored = 0;
        if (handle)
            cm_deal(&handle, &ignored);
        return static_cast<int>(rc);
    };
    if (rc)
        return fail("cm_init");
    cm_scsu(&handle, Local(logon.user).constData(), &rc);
    if (rc)
        return fail("cm_scsu");
    QByteArray password = Local(logon.password);
    cm_scsp(&handle, password.constData(), &rc);
    CQoTools::WipeText(password);
    if (rc)
        return fail("cm_scsp");
    if (!logon.newPassword.isEmpty()) {
        QByteArray newPassword = Local(logon.newPassword);
        cm_scsn(&handle, newPassword.constData(), &rc);
        CQoTools::WipeText(newPassword);
        if (rc)
            return fail("cm_scsn");
    }
    if (!info.TAG.isEmpty()) {
        cm_set_tag(&handle, Local(info.TAG).constData(), &rc);
        if (rc)
            return fail("cm_set_tag");
    }
    // The one call that another thread may make on the conversation: its TLS state, during the handshake.
    if (logon.handshake)
        logon.handshake->Attach([handle]() mutable {
            uint32_t ignored = 0;
            return QByteArray(cm_get_tls_state_str(&handle, &ignored));
        });
    cm_allc(&handle, Local(info.IP_ADDR).constData(), static_cast<uint16_t>(info.HOST_PORT),
        static_cast<uint16_t>(info.PC_PORT), static_cast<uint16_t>(info.CONNECT_TIMEOUT ? info.CONNECT_TIMEOUT : 60), 1,
        &rc);
    if (logon.handshake)
        logon.handshake->Detach();
    if (rc)
        return fail("cm_allc");
    // After the logon, which then asks the scheduler for no wait of its own (no WAITCON); the library bounds
    // the logon's waits by the connect time-out.
    cm_set_rcv_timeout(&handle, info.RCV_TIMEOUT < 1 ? -1 : info.RCV_TIMEOUT);
    made = NetcommChannel(handle, false);
    return 0;
}

void InstallNetcommConnector() { CTcp::SetConnector(NetcommConnect); }

}  // namespace channel
