#include "config/site_files.h"
#include "config/tcp_security.h"
#include "foundation/log_file.h"
#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using cfg::TcpSecurityPlan;

TEST(TcpSecurity, PlansWhatTheLibraryIsTold)
{
    qorin::test::TempDir dir;
    dir.write("ca.pem", "-----BEGIN CERTIFICATE-----\n");
    const QString program = QString::fromStdString(dir.path()) + "/";
    QDir(program).mkdir("folder.pem");
    struct Case {
        int crypt;
        QString ca;
        bool configDirectory;
        TcpSecurityPlan::Ca expected;
        QString path;
        int result;
    };
    const Case cases[] = {
        {3, "", false, TcpSecurityPlan::Ca::Clear, "", 0},
        {3, "ca.pem", true, TcpSecurityPlan::Ca::Set, program + "ca.pem", 0},
        {4, program + "ca.pem", false, TcpSecurityPlan::Ca::Set, program + "ca.pem", 0},
        {3, "ca.pem", false, TcpSecurityPlan::Ca::Leave, "", 9},  // relative to the current folder: not here
        {3, "missing.pem", true, TcpSecurityPlan::Ca::Leave, "", 9},
        {3, "folder.pem", true, TcpSecurityPlan::Ca::Leave, "", 9},
        {2, "missing.pem", true, TcpSecurityPlan::Ca::Leave, "", 0},  // below 3 nothing is checked or set
        {-1, "missing.pem", true, TcpSecurityPlan::Ca::Leave, "", 0},
    };
    for (const Case& c : cases) {
        CCfgTypes::_TCP_SECURITY security;
        security.tcpcrypt = c.crypt;
        security.tcppemca = c.ca;
        security.tcpcommonname = "host.example";
        const TcpSecurityPlan plan = cfg::PlanTcpSecurity(security, program, c.configDirectory);
        EXPECT_EQ(plan.ca, c.expected) << c.crypt << " " << c.ca.toStdString();
        EXPECT_EQ(plan.caPath, c.path) << c.ca.toStdString();
        EXPECT_EQ(plan.result, c.result) << c.crypt << " " << c.ca.toStdString();
        EXPECT_EQ(plan.cryptMode.has_value(), c.crypt >= 0);
        EXPECT_EQ(plan.commonName, "host.example");
        EXPECT_EQ(plan.protocol, -1);
    }
}

TEST(SiteFiles, TheFirstUrlLineOfTheFirstFileThatHasOne)
{
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/";
    dir.write("qorin.url", "  URL=  \r\nhome=x\r\n");  // "URL=" alone is too short
    dir.write("ulmix.url", "# site\r\n  url= http://intra/qorin  \r\nurl=http://second\r\n");
    dir.write("quarvix.url", "url=http://third\r\n");
    EXPECT_EQ(
        cfg::ReadUrlFile({folder + "qorin.url", folder + "ulmix.url", folder + "quarvix.url"}), " http://intra/qorin");
    EXPECT_EQ(cfg::ReadUrlFile({folder + "none.url"}), "");
}

TEST(SiteFiles, LogonFilesInBothEncodings)
{
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/";
    dir.write("a.lgn", " PROD \r\nU1\r\n\xe9scrambled\r\nignored\r\n");
    const QString utf16 = QString::fromUtf8("PROD\r\nU1\r\n\u00e9scrambled\r\n");
    std::string bytes = "\xff\xfe";
    bytes.append(reinterpret_cast<const char*>(utf16.utf16()), size_t(utf16.size()) * 2);
    dir.write("b.lgn", bytes);
    dir.write("short.lgn", "PROD\r\nU1\r\n");
    for (const char* name : {"a.lgn", "b.lgn"}) {
        cfg::LogonFile logon;
        ASSERT_TRUE(cfg::ReadLogonFile(cfg::LogonFilePath(name, folder), logon, CQoTools::FileOrigin::Named)) << name;
        EXPECT_EQ(logon.tcpFile, "PROD");
        EXPECT_EQ(logon.user, "U1");
        EXPECT_EQ(logon.password, QString::fromUtf8("\u00e9scrambled"));
    }
    cfg::LogonFile logon;
    EXPECT_FALSE(cfg::ReadLogonFile(folder + "short.lgn", logon, CQoTools::FileOrigin::Named));
    EXPECT_FALSE(cfg::ReadLogonFile(folder + "none.lgn", logon, CQoTools::FileOrigin::Named));
    // One found beside a connection file is not waited for when it is a pipe.
    ::mkfifo(dir.file("pipe.lgn").c_str(), 0600);
    EXPECT_FALSE(cfg::ReadLogonFile(folder + "pipe.lgn", logon, CQoTools::FileOrigin::Found));
    EXPECT_EQ(cfg::LogonFilePath("/abs/x.lgn", folder), "/abs/x.lgn");
}

TEST(SiteFiles, DebugLogNameAndConfiguration)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(RunLogName("Debug", 0, start, "42"), "Debug.log");
    EXPECT_EQ(RunLogName("Debug", 24, start, "42"), "Debug-2024-03-05-07-08-09-42.log");
    const QString config = cfg::DebugLoggerConfig("/var/log/it's & <x>/Debug.log");
    EXPECT_TRUE(config.contains("<file pathMask='/var/log/it&apos;s &amp; &lt;x&gt;/Debug.log'/>"));
    EXPECT_TRUE(config.startsWith("<talvora>   <ini path='' hook=':INI:'>"));
}

}  // namespace
