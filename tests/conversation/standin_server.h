#pragma once
// ulmix-standin as a process of its own on a folder of the test, with libnetcomm as the client's transport.

#include "conversation/netcomm_channel.h"
#include "conversation/requests.h"
#include "conversation/settings.h"
#include "libnetcomm/netcomm.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <iostream>

class StandinServerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CTcp::SetConnector({});
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished(5000);
    }

    // Starts the stand-in on the sample site and points the client at its folder.
    void Start(const QStringList& extra = {}, const QProcessEnvironment& added = {})
    {
        ASSERT_TRUE(
            qorin::test::StartStandin(server_, QString::fromStdString(dir_.path()), password_, extra, output_, added))
            << output_.toStdString();
        ConversationConfig() = ConversationSettings();
        ConversationConfig().configDirectory = QString::fromStdString(dir_.path());
        channel::InstallNetcommConnector();
        // The client translates with the host code page that the stand-in names, as a user who chose it would.
        static const QRegularExpression codePage("<codepage value=\"([^\"]*)\"");
        const QString name = codePage.match(QString::fromStdString(dir_.read("qorin_setting.xml"))).captured(1);
        const int32_t table = cm_trnslt_get_table_idx_by_name(name.toLatin1().constData());
        ASSERT_GE(table, 0) << name.toStdString();
        ASSERT_EQ(cm_trnslt_setTable(uint32_t(table)), 0);
    }

    // Everything the stand-in wrote so far.
    QByteArray Output()
    {
        server_.waitForReadyRead(200);
        output_ += server_.readAll();
        return output_;
    }

    // The process that serves the last client that logged on, from its log line.
    pid_t LastServer()
    {
        static const QRegularExpression line(R"(ulmix-standin\[(\d+)\]: .* logged on)");
        pid_t pid = 0;
        for (auto it = line.globalMatch(QString::fromLatin1(Output())); it.hasNext();)
            pid = it.next().captured(1).toInt();
        return pid;
    }

    ERequestStatus Connect(requests::Connection& connection, const QString& file = "standin",
        const CTcp::LogonData& logon = {"OPERATOR", "s3cret pass", {}, {}})
    {
        RequestContext context;
        ERequestStatus status = requests::Connect(file, logon, connection, context);
        if (status != StatusOk)
            std::cerr << connection.answers.messages.Joined().toStdString() << "\n" << Output().toStdString() << "\n";
        return status;
    }

    // Sends one SQL statement as the console does and reads its whole answer.
    static ERequestStatus RunSql(CTcp& tcp, const QString& statement, protocol::Answers& answers)
    {
        CSearchRequest sql;
        sql.m_strSql = statement;
        sql.m_nFreeSql = 1;
        RequestContext context;
        return requests::GetResult(tcp, 0, sql, 0, answers, context);
    }

    // Sets one key of a .tcp file that the stand-in wrote.
    void SetTcpKey(const std::string& file, const std::string& key, const std::string& value)
    {
        std::string text = dir_.read(file);
        size_t at = text.find(key + "=");
        if (at == std::string::npos)
            text += key + "=" + value + "\r\n";
        else
            text.replace(at, text.find('\r', at) - at, key + "=" + value);
        dir_.write(file, text);
    }

    qorin::test::TempDir dir_;
    QProcess server_;
    QByteArray output_;
    QString password_ = "s3cret pass";
};
