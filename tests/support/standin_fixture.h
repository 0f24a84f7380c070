#pragma once
// The stand-in on the sample site behind in-memory channels: each connect starts one server session on
// its own thread, so the client code runs exactly as against the real server.

#include "conversation/requests.h"
#include "conversation/settings.h"
#include "session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <thread>

class StandinFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        site_ = standin::Site::Open(STANDIN_SAMPLE_SITE, error).release();
        ASSERT_NE(site_, nullptr) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete site_;
        site_ = nullptr;
    }

    void SetUp() override
    {
        ConversationConfig() = ConversationSettings();
        ConversationConfig().configDirectory = QString::fromStdString(dir_.path());
        dir_.write("STANDIN.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=4711\nTCPCRYPT=1\n");
        CTcp::SetConnector([this](const CTcp::_TCP_FILE_INFO&, const CTcp::LogonData& logon,
                               std::unique_ptr<channel::Channel>& made, QString& error) {
            if (logon.user != "OPERATOR" || logon.password != "secret") {
                error = "Logon refused";
                return 720105;
            }
            auto pair = channel::MakeMemoryPair(receiveTimeoutMs_);
            made = std::move(pair.client);
            std::shared_ptr<channel::Channel> server(std::move(pair.server));
            servers_.push_back(server);
            threads_.emplace_back([server] {
                standin::Session session(*site_, *server, {"OPERATOR", "secret"});
                session.Run();
            });
            return 0;
        });
    }

    void TearDown() override
    {
        connection_.tcp.reset();
        for (auto& server : servers_)
            server->Shutdown();
        for (auto& thread : threads_)
            thread.join();
        CTcp::SetConnector({});
    }

    ERequestStatus Connect(const QString& password = "secret")
    {
        RequestContext context;
        return requests::Connect("standin", {"OPERATOR", password, {}, {}}, connection_, context);
    }

    static CSearchElement Row(const char* oper, const char* value, const char* link = " ")
    {
        CSearchElement element;
        element.m_strOperator = oper;
        element.m_strValue = value;
        element.m_strLink = link;
        return element;
    }

    static inline standin::Site* site_ = nullptr;
    qorin::test::TempDir dir_;
    int receiveTimeoutMs_ = 0;
    requests::Connection connection_;
    std::vector<std::shared_ptr<channel::Channel>> servers_;
    std::vector<std::thread> threads_;
};
