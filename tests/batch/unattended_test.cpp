// The unattended road as a user starts it: the program with a script, /silent, /ini=, /log= and variables, no
// display, against the stand-in process over TLS. Every run ends by itself with its exit code and a log line
// that says why, and no log holds the password.
#include "conversation/standin_server.h"
#include "support/loopback.h"
#include "support/program_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

using qorin::test::ProgramRun;
using qorin::test::RunProgram;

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
    // The user's settings file with these elements of its global section, one line each.
    void WriteGlobalSettings(const std::string& elements)
    {
        QDir(Folder()).mkpath("config/qorin");
        dir_.write("config/qorin/qorin_setting.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qorin_setting version=\"0.9\">\n  <global>\n" + elements +
                "  </global>\n</qorin_setting>\n");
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

// The run with the trace and the network trace on (its rows too), the library's debug log too, and a password
// in the shapes a statement gives it on its way.
class UnattendedSecrets : public Unattended {
protected:
    static constexpr const char* kPassword = "Zq7#secretPW";
    void SetUp() override
    {
        password_ = kPassword;
        Start();
        WriteGlobalSettings("    <trclevel value=\"1\"/>\n    <netlevel value=\"2\"/>\n");
        dir_.write("qorin.ini", "debug_mode=y\r\n" + dir_.read("qorin.ini"));
        dir_.write("net.sel", "BATCHDEPENDENCIESJOBNET\r\nBATCHDEPENDENCIESJOBNET_Successor=EQPAYN00*\r\n");
    }
    // Everything the run wrote where a person could read it: its log, the terminal, Data.log and Debug.log.
    ProgramRun RunAndRead(
        const std::string& script, const QString& password, QString& everything, const QStringList& more = {})
    {
        dir_.write("s.bif", script);
        for (const char* old : {"s.log", "state/qorin/Data.log", "state/qorin/Debug.log"})
            QFile::remove(Folder() + old);
        const ProgramRun run = RunProgram(QORIN_PROGRAM, Folder(),
            QStringList {"s.bif", "/silent", "/ini=" + Folder() + "qorin.ini", "/log=" + Folder() + "s.log",
                "U=OPERATOR", "P=" + password, "OUT=" + Folder()} +
                more);
        everything = run.out + run.err;
        for (const char* file : {"s.log", "state/qorin/Data.log", "state/qorin/Debug.log"})
            everything += "\n---- " + QString(file) + "\n" + QString::fromLatin1(dir_.read(file));
        return run;
    }
};

TEST_F(UnattendedSecrets, NoFormOfASecretShowsInAnyLetterCase)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    const std::string logon = "logon = 'STANDIN;^U^;^P^'\n";
    const std::string script = "logon = 'STANDIN;^U^;^P^'\r\nexit\r\n";
    std::string utf32 = std::string("\xff\xfe\0\0", 4);
    for (char c : script)
        utf32 += std::string {c, '\0', '\0', '\0'};
    struct Case {
        const char* name;
        std::string script;
        int code;
        std::string line;  // what the log must hold, the program's words whole
        const char* password = kPassword;
    };
    const Case cases[] = {
        {"a picture named after it, annotated",
            logon +
                "selection_file = 'net.sel'\nannotation = 'Hello'\ncreate_png_file = '^OUT^^P^.png'\n"
                "create_jpg_file = '^OUT^^P^/n.jpg'\nexit\n",
            0, "Image opened successfully: " + Folder().toStdString() + "***.png"},
        {"a link column, lowered",
            logon +
                "sql = 'select JOBNAME from v_jobs'\nlink = 'j/%^P^%.htm'\n"
                "create_htm_file = '^OUT^r.htm'\n",
            8, "unknown field found in the link: ***"},
        {"a word of it in a condition",
            logon + "sql = 'select JOBNAME from v_jobs'\nscan = ''\nif ^P^ = 'x'\nend-if\nend-scan\n", 8,
            "invalid expression: an operator is expected after ***", "secretPW Zq7"},
        {"a logon without =", "logon STANDIN;^U^;^P^\nexit\n", 8, "= expected after logon command"},
        {"a logon in odd case", "LoGoN STANDIN;^U^;^P^\nexit\n", 8, "= expected after logon command"},
        {"a logon with a colon", "logon: STANDIN;^U^;^P^\nexit\n", 8, "Using variable: P = ***"},
        {"a logon two letters off", "pkilogn STANDIN;^U^;^P^\nexit\n", 0, "Using variable: P = ***"},
        {"UTF-32 after its mark", utf32, 8, "The script file is no text that can be read"},
        {"a UTF-16 mark before UTF-8", "\xff\xfe" + script + "set_title = '\xc3\xa9'\r\n", 8,
            "The script file is no text that can be read"},
        {"raised by the server", logon + "sql = 'select upper(''^P^'') as X from v_jobs'\nexit\n", 0,
            "HPRESULTLINE ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString everything;
        const ProgramRun run = RunAndRead(c.script, c.password, everything);
        EXPECT_EQ(run.code, c.code) << everything.toStdString();
        EXPECT_TRUE(everything.contains(QString::fromStdString(c.line))) << c.line << "\n" << everything.toStdString();
        for (const char* piece : {"secretPW", "Zq7", "q7#", "q7@", "7#s", "7@s", "PW Z"})
            EXPECT_FALSE(everything.contains(piece, Qt::CaseInsensitive)) << piece << "\n" << everything.toStdString();
    }
}

// Under the Hebrew table a request carries a secret in the table page's bytes, in the visual order of its line:
// the debug log reads the payload so, and leaves it out.
TEST_F(UnattendedSecrets, UnderTheHebrewTableTheDebugLogLeavesOutARequestWithASecret)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    WriteGlobalSettings("    <trclevel value=\"1\"/>\n    <netlevel value=\"2\"/>\n"
                        "    <codepage value=\"HEBREW (424<->1255)\"/>\n");
    QString everything;
    RunAndRead("logon = 'STANDIN;^U^;^P^'\nsql = 'select ''^MYPASS^'' as X from v_jobs'\nexit\n", kPassword, everything,
        {QStringLiteral(u"MYPASS=סודי Zq7x")});
    EXPECT_TRUE(everything.contains("PAYLOAD SEND: <filtered>")) << everything.toStdString();
    EXPECT_TRUE(everything.contains("DPNL(select '***' as X from v_jobs)")) << everything.toStdString();
    EXPECT_FALSE(everything.contains("Zq7x", Qt::CaseInsensitive)) << everything.toStdString();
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

// Two clients of one home at once, with the debug log and the traffic trace on and no named log: the first
// runs a request and then waits for a server that never answers while the second runs a whole session. Neither
// empties nor deletes the other's logs, each reads whole, and the next start cleans up what the ended clients
// left.
TEST_F(Unattended, TwoClientsOfOneHomeKeepTheirOwnLogs)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = qorin::test::LoopbackAddress(0);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
    dir_.write("SILENT.tcp", dir_.read("STANDIN.tcp"));
    SetTcpKey("SILENT.tcp", "HOST_PORT", std::to_string(ntohs(address.sin_port)));
    SetTcpKey("SILENT.tcp", "CONNECT_TIMEOUT", "8");
    dir_.write("qorin.ini", "debug_mode=y\r\n" + dir_.read("qorin.ini"));
    WriteGlobalSettings("    <netlevel value=\"1\"/>\n");
    const QString logs = Folder() + "state/qorin/";
    auto read = [&](const QString& name) {
        QFile file(logs + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    auto args = [&](const char* script) {
        return QStringList {script, "/silent", "/ini=" + Folder() + "qorin.ini", "USER=OPERATOR", "PASS=" + password_};
    };
    dir_.write("wait.bif",
        "logon = 'STANDIN;^USER^;^PASS^'\nsql = 'select JOBNAME from v_jobs where JOBNAME <> ''FIRSTRUN'''\n"
        "logon = 'SILENT;^USER^;^PASS^'\nexit\n");
    dir_.write("jobs.bif",
        "logon = 'STANDIN;^USER^;^PASS^'\nsql = 'select JOBNAME from v_jobs where JOBNAME <> ''SECONDRUN'''\n"
        "exit\n");
    dir_.write("end.bif", "exit\n");

    QProcess first;
    first.setProcessEnvironment(qorin::test::ProgramEnvironment(Folder()));
    first.setWorkingDirectory(Folder());
    first.start(QORIN_PROGRAM, args("wait.bif"));
    ASSERT_TRUE(first.waitForStarted());
    for (int i = 0; i < 200 && !read("Qorin.log").contains("document created"); ++i)
        QThread::msleep(50);
    const ProgramRun second = RunProgram(QORIN_PROGRAM, Folder(), args("jobs.bif"));
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "the first client ended before the second";
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 8);
    ::close(silent);

    auto own = [&](const char* prefix) {
        const QStringList names = QDir(logs).entryList({QString(prefix) + "-*.log"}, QDir::Files);
        return names.size() == 1 ? read(names[0]) : QString("%1 dated files").arg(names.size());
    };
    const QString firstLog = read("Qorin.log"), secondLog = own("Qorin");
    EXPECT_TRUE(firstLog.contains("logon failed")) << firstLog.toStdString();
    EXPECT_TRUE(firstLog.contains(" Ended with RC=8")) << firstLog.toStdString();
    EXPECT_EQ(firstLog.count("document created"), 1) << firstLog.toStdString();
    EXPECT_EQ(secondLog.count("document created"), 1) << secondLog.toStdString();
    EXPECT_TRUE(secondLog.contains(" Ended with RC=0")) << secondLog.toStdString();
    EXPECT_EQ(firstLog.count("Compiled:") + secondLog.count("Compiled:"), 2);
    // The library's lines and the traffic of each client's one conversation.
    const QString firstDebug = read("Debug.log"), secondDebug = own("Debug");
    EXPECT_GT(secondDebug.count("PHGETVERSION"), 0) << secondDebug.toStdString();
    EXPECT_EQ(firstDebug.count("PHGETVERSION"), secondDebug.count("PHGETVERSION")) << firstDebug.toStdString();
    const QString firstData = read("Data.log"), secondData = own("Data");
    EXPECT_TRUE(firstData.contains("FIRSTRUN") && !firstData.contains("SECONDRUN")) << firstData.toStdString();
    EXPECT_TRUE(secondData.contains("SECONDRUN") && !secondData.contains("FIRSTRUN")) << secondData.toStdString();
    EXPECT_EQ(firstData.count("PHGETVERSION"), 1) << firstData.toStdString();
    EXPECT_EQ(secondData.count("PHGETVERSION"), 1) << secondData.toStdString();

    EXPECT_EQ(RunProgram(QORIN_PROGRAM, Folder(), args("end.bif")).code, 0);
    EXPECT_EQ(QDir(logs).entryList({"Qorin-*.log", "Debug-*.log", "Data-*.log"}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(logs + "Data.log"));
    EXPECT_TRUE(read("Qorin.log").contains(" Ended with RC=0"));
    EXPECT_FALSE(read("Qorin.log").contains("logon failed"));
}

// A run with a named log and no debug log: its protocol trace makes the log folder in a fresh home. Where no
// folder can be made the log says so once, and the run goes on.
TEST_F(Unattended, ARunWithANamedLogWritesItsProtocolTrace)
{
#ifdef QORIN_SANITIZE_BUILD
    GTEST_SKIP() << "the logon cannot load its libraries under ASan";
#endif
    WriteGlobalSettings("    <netlevel value=\"1\"/>\n");
    const std::string script = "logon = 'STANDIN;^USER^;^PASS^'\nsql = 'select JOBNAME from v_jobs'\nexit\n";
    ASSERT_FALSE(QFile::exists(Folder() + "state"));
    QString log;
    EXPECT_EQ(Run(script, log), 0) << log.toStdString();
    const QString data = QString::fromStdString(dir_.read("state/qorin/Data.log"));
    EXPECT_TRUE(data.contains(" B ") && data.contains("PHGETVERSION")) << data.toStdString();
    EXPECT_TRUE(data.contains("DPNL(select JOBNAME from v_jobs)")) << data.toStdString();
    EXPECT_FALSE(log.contains("protocol trace")) << log.toStdString();

    QDir(Folder() + "state").removeRecursively();
    dir_.write("state", "no folder");
    EXPECT_EQ(Run(script, log), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("document created")) << log.toStdString();
    EXPECT_EQ(log.count("The protocol trace " + Folder() + "state/qorin/Data.log cannot be opened: Not a directory"), 1)
        << log.toStdString();
}

}  // namespace
