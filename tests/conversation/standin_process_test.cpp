// The real road: ulmix-standin as its own process, libnetcomm's logon in crypt mode 3 against the CA it made,
// several clients, and the stop of a long answer.
#include "conversation/netcomm_channel.h"
#include "conversation/requests.h"
#include "conversation/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <thread>

namespace {

class StandinProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef QORIN_SANITIZE_BUILD
        GTEST_SKIP() << "libraries loaded by name do not load under the sanitizer's dlopen";
#endif
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("STANDIN_USER", "OPERATOR");
        environment.insert("STANDIN_PASSWORD", "s3cret pass");
        server_.setProcessEnvironment(environment);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(
            STANDIN_BINARY, {"--site", STANDIN_SAMPLE_SITE, "--config-out", QString::fromStdString(dir_.path())});
        ASSERT_TRUE(server_.waitForStarted(5000));
        QByteArray output;
        while (!output.contains("ready") && server_.waitForReadyRead(10000))
            output += server_.readAll();
        ASSERT_TRUE(output.contains("ready")) << output.toStdString();
        ConversationConfig() = ConversationSettings();
        ConversationConfig().configDirectory = QString::fromStdString(dir_.path());
        channel::InstallNetcommConnector();
    }
    void TearDown() override
    {
        CTcp::SetConnector({});
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished(5000);
    }
    ERequestStatus Connect(requests::Connection& connection, const QString& password = "s3cret pass")
    {
        RequestContext context;
        ERequestStatus status = requests::Connect("standin", {"OPERATOR", password, {}, {}}, connection, context);
        if (status != StatusOk)
            std::cerr << connection.answers.messages.Joined().toStdString() << "\n"
                      << (server_.waitForReadyRead(1000), server_.readAll().toStdString()) << "\n";
        return status;
    }

    qorin::test::TempDir dir_;
    QProcess server_;
};

// Crypt mode 1 (the key library) and mode 3 (TLS against the stand-in's CA, as its .tcp file says).
TEST_F(StandinProcess, LogsOnFetchesAndStopsInCryptModesOneAndThree)
{
    for (const char* mode : {"1", "3"}) {
        std::string tcp = dir_.read("STANDIN.tcp");
        size_t at = tcp.find("TCPCRYPT=");
        tcp.replace(at, 10, std::string("TCPCRYPT=") + mode);
        dir_.write("STANDIN.tcp", tcp);
        requests::Connection connection;
        ASSERT_EQ(Connect(connection), StatusOk) << "mode " << mode;
        ASSERT_TRUE(connection.answers.displays);
        EXPECT_EQ(connection.answers.displays->GetDisplayNames().at(300), "SMFHIST");

        RequestContext context;
        protocol::Answers result;
        std::thread stopper([&] {
            while (context.received < 3000)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            context.stopWanted = true;
        });
        EXPECT_EQ(
            requests::GetResult(*connection.tcp, 300, CSearchRequest(), -1, result, context), StatusStoppedPartial);
        stopper.join();
        EXPECT_GE(result.rows.size(), 3000u);

        RequestContext next;
        protocol::Answers again;
        ASSERT_EQ(requests::GetResult(*connection.tcp, 100, CSearchRequest(), 20, again, next), StatusOk)
            << connection.tcp->m_strError.toStdString();
        EXPECT_EQ(again.rows.size(), 20u);
        EXPECT_TRUE(again.moreLines);
    }
}

TEST_F(StandinProcess, RefusesAWrongPasswordAndServesSeveralClients)
{
    requests::Connection refused;
    EXPECT_EQ(Connect(refused, "wrong"), StatusLogonRefused);
    requests::Connection first;
    requests::Connection second;
    ASSERT_EQ(Connect(first), StatusOk);
    ASSERT_EQ(Connect(second), StatusOk);
    RequestContext context;
    protocol::Answers a;
    protocol::Answers b;
    ASSERT_EQ(requests::GetResult(*first.tcp, 110, CSearchRequest(), 5, a, context), StatusOk);
    ASSERT_EQ(requests::GetResult(*second.tcp, 120, CSearchRequest(), 7, b, context), StatusOk);
    EXPECT_EQ(a.rows.size(), 5u);
    EXPECT_EQ(b.rows.size(), 7u);
}

}  // namespace
