// The password of a script's logon is not left in the program's memory once the logon has sent it: the
// process is stopped while the rows of the next request arrive and all its memory is searched, as a core
// image would hold it, for the password in 8-bit text and in UTF-16.
#include "foundation/connection_password.h"
#include "libnetcomm/netcomm.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using namespace qorin::test;

constexpr uint64_t kLargestRegion = uint64_t(64) << 30;
constexpr uint64_t kPart = uint64_t(64) << 20;
constexpr uint64_t kOverlap = 64;

// Every place of a stopped process's readable memory that holds one of the needles, as "region+offset".
std::vector<std::string> Find(pid_t pid, const std::vector<std::string>& needles)
{
    std::vector<std::string> found;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const int mem = ::open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
    if (mem < 0)
        return {"cannot open the process's memory"};
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, name;
        fields >> range >> perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, name);
        if (perms[0] != 'r' || name == "[vvar]" || name == "[vsyscall]")
            continue;
        const uint64_t start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
        const uint64_t end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
        // A sanitizer reserves shadow regions of terabytes that hold only its own bookkeeping.
        if (end - start > kLargestRegion)
            continue;
        // Read in parts that overlap by a needle's length, so that no match is lost at a seam.
        for (uint64_t at = start; at < end; at += kPart) {
            std::string bytes(size_t(std::min<uint64_t>(kPart + kOverlap, end - at)), '\0');
            const ssize_t got = ::pread(mem, bytes.data(), bytes.size(), static_cast<off_t>(at));
            if (got <= 0)
                break;
            bytes.resize(size_t(got));
            for (const std::string& needle : needles)
                for (size_t hit = bytes.find(needle); hit != std::string::npos && hit < kPart;
                     hit = bytes.find(needle, hit + 1)) {
                    std::ostringstream place;
                    place << (name.empty() ? "[anonymous]" : name) << '+' << std::hex << (at - start + hit)
                          << (needle.find('\0') == std::string::npos ? " (8-bit)" : " (UTF-16)");
                    found.push_back(place.str());
                }
        }
    }
    ::close(mem);
    return found;
}

class SecretMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("STANDIN_USER", "OPERATOR");
        environment.insert("STANDIN_PASSWORD", kPassword);
        server_.setProcessEnvironment(environment);
        server_.start(STANDIN_BINARY, {"--site", STANDIN_SAMPLE_SITE, "--config-out", Folder() + "site"});
        ASSERT_TRUE(server_.waitForStarted(5000));
        QByteArray output;
        while (!output.contains("ready") && server_.waitForReadyRead(10000))
            output += server_.readAll();
        ASSERT_TRUE(output.contains("ready")) << output.toStdString();
    }
    void TearDown() override
    {
        server_.kill();
        server_.waitForFinished(5000);
    }

    QString Folder() const { return QString::fromStdString(dir_.path()) + "/"; }

    // Runs the script until its logon has been made, searches the stopped program, and lets it end.
    std::vector<std::string> PlacesAfterLogon(const std::string& script, const QStringList& variables)
    {
        dir_.write("job.bif", script);
        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        environment.insert("HOME", Folder());
        environment.insert("XDG_CONFIG_HOME", Folder() + "config");
        environment.insert("XDG_STATE_HOME", Folder() + "state");
        // A sanitizer keeps freed blocks unreused for a while; a program of its own allocator reuses them.
        environment.insert("ASAN_OPTIONS", "quarantine_size_mb=0:detect_leaks=0");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(Folder());
        program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        QFile::remove(Folder() + "run.log");
        program.start(QORIN_PROGRAM,
            QStringList {Folder() + "job.bif", "/silent", "/ini=" + Folder() + "site/qorin.ini",
                "/log=" + Folder() + "run.log"} +
                variables);
        EXPECT_TRUE(program.waitForStarted(5000));
        const pid_t pid = static_cast<pid_t>(program.processId());
        QFile log(Folder() + "run.log");
        QByteArray seen;
        bool connected = false;
        for (int waited = 0; !connected && waited < 60000 && program.state() == QProcess::Running; ++waited) {
            QThread::msleep(1);
            if (!log.isOpen() && !log.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                continue;
            seen += log.readAll();
            connected = seen.contains("connected as");
        }
        std::vector<std::string> places;
        if (connected && ::kill(pid, SIGSTOP) == 0) {
            QThread::msleep(20);  // the stop has reached every thread
            places = Find(pid, Needles());
            ::kill(pid, SIGCONT);
        } else {
            places.push_back("the logon was not seen while the program ran");
        }
        program.waitForFinished(60000);
        EXPECT_EQ(program.exitCode(), 0) << (seen + log.readAll()).toStdString();
        return places;
    }

    static std::vector<std::string> Needles()
    {
        const std::string ascii = kPassword;
        std::string wide;
        for (char c : ascii)
            wide += std::string {c, '\0'};
        return {ascii, wide};
    }

    static constexpr const char* kPassword = "Zq7-Pw-x41Lm";
    // Rows enough to be still arriving when the logon is seen.
    static constexpr const char* kAfterLogon = "sql = 'select * from runs'\r\nexit\r\n";
    QProcess server_;
    TempDir dir_;
};

TEST_F(SecretMemory, APasswordFromTheCommandLineIsGoneOnceTheLogonSentIt)
{
    const std::vector<std::string> places = PlacesAfterLogon(
        std::string("logon = 'STANDIN;^U^;^P^'\r\n") + kAfterLogon, {"U=OPERATOR", QString("P=") + kPassword});
    EXPECT_TRUE(places.empty()) << ::testing::PrintToString(places);
}

TEST_F(SecretMemory, APasswordFromALogonFileIsGoneOnceTheLogonSentIt)
{
    cm_set_kvl_dll(QORIN_LIB_DIR "/libckvl-1.so");  // the program finds the key library beside itself
    const QString stored = CQoTools::EncodeTcpPwd(kPassword);
    ASSERT_FALSE(stored.isEmpty());
    dir_.write("op.lgn", "STANDIN\r\nOPERATOR\r\n" + stored.toStdString() + "\r\n");
    const std::vector<std::string> places =
        PlacesAfterLogon("logon = '" + dir_.file("op.lgn") + "'\r\n" + kAfterLogon, {});
    EXPECT_TRUE(places.empty()) << ::testing::PrintToString(places);
}

}  // namespace
