// Connection files of an unattended run against the stand-in as a process, over TLS: each logon is checked
// with what its own file names.
#include "support/program_run.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"

#include <QProcess>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

class ConnectionFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartStandin(server_, Folder() + "site", "secret", {}, output_)) << output_.toStdString();
        // The site's settings without a CA of their own, and a copy of its connection file without one.
        std::string ini;
        for (const std::string& line : Lines(dir_.read("site/qorin.ini")))
            if (line.rfind("tcppemca=", 0) != 0)
                ini += line + "\r\n";
        dir_.write("run.ini", ini);
        std::string copy;
        for (const std::string& line : Lines(dir_.read("site/STANDIN.tcp")))
            if (line.rfind("TCPPEMCA=", 0) != 0)
                copy += line + "\r\n";
        dir_.write("site/NOCA.tcp", copy);
    }
    void TearDown() override
    {
        server_.kill();
        server_.waitForFinished(5000);
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t at = 0;
        for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at - (end > at && text[end - 1] == '\r' ? 1 : 0)));
        if (at < text.size())
            lines.push_back(text.substr(at));
        return lines;
    }
    QString Folder() const { return QString::fromStdString(dir_.path()) + "/"; }
    int RunScript(const std::string& script, const std::function<void()>& inChild = {})
    {
        dir_.write("job.bif", script);
        const ProgramRun run = RunProgram(QORIN_PROGRAM, Folder(),
            {Folder() + "job.bif", "/silent", "/ini=" + Folder() + "run.ini", "/log=" + Folder() + "run.log"}, inChild);
        out_ = run.out;
        err_ = run.err;
        return run.code;
    }
    QString Log() const { return QString::fromStdString(dir_.read("run.log")); }

    TempDir dir_;
    QProcess server_;
    QByteArray output_;
    QString out_;
    QString err_;
};

// A file without TCPPEMCA is not checked against the CA of the file the run logged on with before: it is
// refused, alone and after a logon with the file that names the CA.
TEST_F(ConnectionFiles, AFileWithoutACaIsNotCheckedWithTheCaOfTheFileBefore)
{
    EXPECT_EQ(RunScript("logon = 'STANDIN;OPERATOR;secret'\r\nexit\r\n"), 0) << Log().toStdString();
    EXPECT_EQ(RunScript("logon = 'NOCA;OPERATOR;secret'\r\nexit\r\n"), 8) << Log().toStdString();
    EXPECT_EQ(RunScript("logon = 'STANDIN;OPERATOR;secret'\r\nlogon = 'NOCA;OPERATOR;secret'\r\nexit\r\n"), 8)
        << Log().toStdString();
    EXPECT_TRUE(Log().contains("logon failed")) << Log().toStdString();
}

// A logon that the server's certificate refuses says so once on the terminal, and nothing after it.
TEST_F(ConnectionFiles, ARefusedLogonReportsItsFailureOnce)
{
    EXPECT_EQ(RunScript("logon = 'NOCA;OPERATOR;secret'\r\nexit\r\n"), 8) << Log().toStdString();
    const QString terminal = out_ + err_;
    EXPECT_EQ(terminal.count("Could not verify certificate"), 1) << terminal.toStdString();
    EXPECT_FALSE(terminal.contains("SSL not initialized")) << terminal.toStdString();
}

// The program's threads do not take their stack from a small stack limit: a logon and a selection run under one.
TEST_F(ConnectionFiles, ALogonRunsUnderASmallStackLimit)
{
    const auto smallStack = [] {
        rlimit limit {};
        ::getrlimit(RLIMIT_STACK, &limit);
        limit.rlim_cur = 192 * 1024;
        ::setrlimit(RLIMIT_STACK, &limit);
    };
    EXPECT_EQ(RunScript("logon = 'STANDIN;OPERATOR;secret'\r\nset_title = 'Jobs'\r\n"
                        "sql = 'select JOBNAME from v_jobs'\r\ncreate_csv_file = 'jobs.csv'\r\nexit\r\n",
                  smallStack),
        0)
        << Log().toStdString() << err_.toStdString();
    EXPECT_TRUE(QString::fromStdString(dir_.read("jobs.csv")).startsWith("\"JOBNAME\"")) << Log().toStdString();
}

}  // namespace
