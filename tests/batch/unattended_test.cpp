// The unattended road as a user starts it: the program with a script, /silent, /ini=, /log= and variables, no
// display, against the stand-in process over TLS. Every run ends by itself with its exit code and a log line
// that says why, and no log holds the password.
#include "conversation/standin_server.h"
#include "support/program_run.h"

#include <QFile>
#include <QProcess>

namespace {

class Unattended : public StandinServerTest {
protected:
    void SetUp() override { Start(); }

    QString Folder() const { return QString::fromStdString(dir_.path()) + "/"; }
    int Run(const std::string& script, QString& log)
    {
        dir_.write("s.bif", script);
        QFile::remove(Folder() + "s.log");
        const qorin::test::ProgramRun run = qorin::test::RunProgram(QORIN_PROGRAM, Folder(),
            {"s.bif", "/silent", "/ini=" + Folder() + "qorin.ini", "/log=" + Folder() + "s.log", "USER=OPERATOR",
                "PASS=" + password_, "OUT=" + Folder()});
        QFile file(Folder() + "s.log");
        log = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        return run.code;
    }
};

TEST_F(Unattended, EndsWithZeroOrEightAndSaysWhy)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    struct Case {
        const char* script;
        int code;
        const char* line;
        bool password = true;  // the logon takes ^PASS^ as its password: the log must not show it
    };
    const Case cases[] = {
        {"logon = 'STANDIN;^USER^;^PASS^'\nset_title = 'Jobs'\nsql = 'select JOBNAME, PRIORITY from v_jobs'\n"
         "create_csv_file = '^OUT^out/jobs.csv'\nexit\n",
            0, "message (line 003): document created (Jobs), records: "},
        {"logon = 'STANDIN;^USER^;wrong'\n", 8, "error   (line 001): invalid user name or password", false},
        {"logon = 'STANDIN;^USER^;^PASS^'\nscan = ''\n", 8, "error   (line 002): missing matching end-scan"},
        {"a:\ngoto a\n", 8, "error   (line 002): too many nested goto runs", false},
        {"logon = 'STANDIN;^USER^;^PASS^'\nsql = 'select JOBNAME from v_jobs'\ncreate_csv_file = '/dev/full'\n", 8,
            "error   (line 003): failed to write CSV data"},
    };
    for (const Case& c : cases) {
        QString log;
        EXPECT_EQ(Run(c.script, log), c.code) << c.script << log.toStdString();
        EXPECT_TRUE(log.contains(c.line)) << c.script << log.toStdString();
        EXPECT_TRUE(log.contains(QString(" Ended with RC=%1").arg(c.code))) << log.toStdString();
        if (c.password) {
            EXPECT_TRUE(log.contains("Using variable: PASS = ***")) << log.toStdString();
            EXPECT_FALSE(log.contains(password_)) << log.toStdString();
        }
    }
    EXPECT_EQ(dir_.read("out/jobs.csv").substr(0, 22), "\"JOBNAME\";\"PRIORITY\"\r\n");
}

// The connection library's debug log shows what it sends and receives, but not a request that carries a
// secret, nor the answers to it, which may quote a piece of one.
TEST_F(Unattended, TheDebugLogShowsNoPayloadThatCarriesASecret)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    dir_.write("qorin.ini", "debug_mode=y\r\n" + dir_.read("qorin.ini"));
    QString log;
    EXPECT_EQ(Run("logon = 'STANDIN;^USER^;^PASS^'\nsql = 'select JOBNAME from v_jobs where JOBNAME <> ''^PASS^'''\n"
                  "exit\n",
                  log),
        0)
        << log.toStdString();
    const std::string debug = dir_.read("state/qorin/Debug.log");
    EXPECT_NE(debug.find("PAYLOAD SEND: <PHGETVERSION>"), std::string::npos) << debug.substr(0, 2000);
    EXPECT_NE(debug.find("PAYLOAD SEND: <filtered>"), std::string::npos);
    EXPECT_EQ(debug.find("s3cret"), std::string::npos);
}

TEST_F(Unattended, AServerThatIsGoneEndsTheRunWithEight)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    SetTcpKey("STANDIN.tcp", "CONNECT_TIMEOUT", "2");  // a refused connection is tried until then
    server_.kill();
    server_.waitForFinished(5000);
    QString log;
    EXPECT_EQ(Run("logon = 'STANDIN;^USER^;^PASS^'\nexit\n", log), 8);
    EXPECT_TRUE(log.contains("error   (line 001): logon failed")) << log.toStdString();
}

}  // namespace
