// The program's logon over libnetcomm as a scheduler of the older protocol sees it: the receive time-out
// is set after the logon, so the logon record asks for no wait of its own.
#include "conversation/netcomm_channel.h"
#include "libnetcomm/netcomm.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(NetcommLogon, ProtocolZeroLogonRecordCarriesNoWaitAndTheReceiveTimeOutFollows)
{
    const uint16_t port = qorin::test::FreeLoopbackPort();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(cm_has_kvl_dll());
    cm_set_crypt_mode(1);
    cm_set_protocol(0);
    void* listener = nullptr;
    uint32_t rc = 0;
    cm_initserver(&listener, &rc, port);
    ASSERT_EQ(rc, 0u) << cm_rc2str(static_cast<int32_t>(rc));

    // Greets as the older scheduler, takes the logon record and the two credentials, and refuses them.
    QByteArray logonRecord;
    std::atomic<bool> accepted {false};
    std::thread scheduler([&] {
        void* connection = nullptr;
        uint32_t code = 0;
        cm_accept(&listener, &connection, &code);
        accepted = true;
        if (code || !connection)
            return;
        cm_set_rcv_timeout(&connection, 10);
        const char greeting[] = "ZEPSV3R0 LONGVER=03.01.00 PWDCHGOK";
        uint32_t length = sizeof greeting - 1;
        cm_send(&connection, greeting, &length, nullptr, &code, 1);
        static char buffer[32016];
        // Without the look-ahead: the client sends no end of turn after its credentials.
        for (int record = 0; record < 3; ++record) {
            const int32_t got = cm_rcv_bin(&connection, buffer, -1, &code, 0, 1);
            if (got <= 0 || code)
                break;
            if (record == 0)
                logonRecord = QByteArray(buffer, got);
        }
        const char verdict[] = "NOT OK";
        length = sizeof verdict - 1;
        cm_send(&connection, verdict, &length, nullptr, &code, 1);
        cm_rcv_bin(&connection, buffer, -1, &code, 0, 0);  // the client's end
        cm_deal(&connection, &code);
    });

    CTcp::_TCP_FILE_INFO info;
    info.IP_ADDR = "127.0.0.1";
    info.HOST_PORT = port;
    info.TCPCRYPT = 1;
    info.TCPPROTOCOL = 0;
    info.CONNECT_TIMEOUT = 10;
    info.RCV_TIMEOUT = 5;
    std::unique_ptr<channel::Channel> made;
    QString error;
    EXPECT_EQ(channel::NetcommConnect(info, {"OPERATOR", "secret", {}, {}, {}}, made, error), 6);
    if (!accepted)
        qorin::test::KnockLoopback(port);
    scheduler.join();
    cm_deal(&listener, &rc);
    cm_set_protocol(-1);
    EXPECT_EQ(logonRecord.toStdString(),
        "PASCHK=YES;SYMDEST=QORIN;PCPORT=0;FIRSTCHK=NO;VERNUM=23;;USESNDBLK=Y;SENDCONF=Y;PWDCHGWANTED=N");
}

}  // namespace
