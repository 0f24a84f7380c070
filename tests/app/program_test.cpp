// The program run as a process, as an unattended job runs it: no display, no click.

#include "support/program_run.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

struct Program {
    qorin::test::TempDir dir;
    QString out;
    QString err;

    QString Folder() const { return QString::fromStdString(dir.path()) + "/"; }
    int Run(const QStringList& arguments)
    {
        const qorin::test::ProgramRun run = qorin::test::RunProgram(QORIN_PROGRAM, Folder(), arguments);
        out = run.out;
        err = run.err;
        return run.code;
    }
    QString Read(const QString& name) const
    {
        QFile file(Folder() + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// The size of a process's address space (VmSize), in KiB; 0 when it cannot be read.
long long AddressSpaceKib(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

TEST(Program, ASilentScriptThatCannotBeReadLogsWhyAndEndsWithEight)
{
    Program program;
    program.dir.write("site.ini", "tcpcrypt=3\nno equals sign here\n");
    const int code = program.Run({program.Folder() + "job.bif", "/silent", "/ini=" + program.Folder() + "site.ini",
        "/log=" + program.Folder() + "r.log", "OUT=" + program.Folder() + "a.dat"});
    EXPECT_EQ(code, 8) << program.err.toStdString();
    const QString log = program.Read("r.log");
    EXPECT_TRUE(log.contains("W 04001 Invalid statement in INI file at line: 2")) << log.toStdString();
    EXPECT_TRUE(log.contains("I 01016 Using variable: OUT = " + program.Folder() + "a.dat")) << log.toStdString();
    EXPECT_TRUE(log.contains("E 06010 Failed to open the file: " + program.Folder() + "job.bif")) << log.toStdString();
    EXPECT_TRUE(log.contains(" Ended with RC=8")) << log.toStdString();
    EXPECT_TRUE(QFile::exists(program.Folder() + "config/qorin/qorin_setting.xml"));
}

// A script that ends TRUE gives 0, also with a box on the way (a missing CA file) and without /silent: a run
// without a display counts as silent, so nothing waits for a click. The settings file stays as it was.
TEST(Program, AnUnattendedScriptEndsWithZeroAndWaitsForNothing)
{
    Program program;
    program.dir.write("ok.bif", "exit\n");
    program.dir.write("site.ini", "tcpcrypt=3\ntcppemca=/nowhere/ca.pem\n");
    const QString ini = "/ini=" + program.Folder() + "site.ini";
    for (const QStringList& extra : {QStringList {"/silent"}, QStringList {}}) {
        const int code = program.Run(
            QStringList {program.Folder() + "ok.bif", ini, "/log=" + program.Folder() + "r.log", "OUT=/data/x/a.dat"} +
            extra);
        EXPECT_EQ(code, 0) << program.err.toStdString();
        const QString log = program.Read("r.log");
        EXPECT_TRUE(log.contains("The file specified in TCPPEMCA parameter was not found.")) << log.toStdString();
        EXPECT_TRUE(log.contains("Using variable: OUT = /data/x/a.dat")) << log.toStdString();
        EXPECT_TRUE(log.contains(" Ended with RC=0")) << log.toStdString();
        // The settings the first run wrote choose no code page, so the second reads none.
        EXPECT_FALSE(log.contains("Unknown code page")) << log.toStdString();
    }
    const QString settings = program.Read("config/qorin/qorin_setting.xml");
    ASSERT_FALSE(settings.isEmpty());
    EXPECT_FALSE(settings.contains("<codepage")) << settings.toStdString();
    EXPECT_EQ(program.Run({program.Folder() + "ok.bif", "/silent", ini}), 0);
    EXPECT_EQ(program.Read("config/qorin/qorin_setting.xml"), settings);
}

// A script that ends well but whose log loses lines, past a file-size limit or on a full disk, ends with 8
// and says why on the error stream. A write past the limit fails; it does not end the process.
TEST(Program, AScriptWhoseLogCannotBeWrittenEndsWithEight)
{
    struct Case {
        const char* log;  // in the folder, or an absolute path
        rlim_t limit;  // 0: none
        int code;
    };
    const Case cases[] = {{"r.log", 0, 0}, {"r.log", 3000, 8}, {"/dev/full", 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.log) + " " + std::to_string(c.limit));
        Program program;
        program.dir.write(
            "ok.bif", QString("set_title = 'a title long enough to fill the log'\n").repeated(100).toStdString());
        const QString log = c.log[0] == '/' ? QString(c.log) : program.Folder() + c.log;
        const rlim_t limit = c.limit;
        const qorin::test::ProgramRun run = qorin::test::RunProgram(
            QORIN_PROGRAM, program.Folder(), {program.Folder() + "ok.bif", "/silent", "/log=" + log}, [limit] {
                std::signal(SIGXFSZ, SIG_DFL);
                if (limit) {
                    const rlimit size {limit, limit};
                    setrlimit(RLIMIT_FSIZE, &size);
                }
            });
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_EQ(run.err.contains("the log file " + log + " cannot be written"), c.code != 0) << run.err.toStdString();
        if (c.limit) {
            EXPECT_EQ(QFileInfo(log).size(), qint64(c.limit));
        } else if (c.code == 0) {
            EXPECT_TRUE(program.Read(c.log).contains(" Ended with RC=0"));
        }
    }
}

// A silent run that an argument it rejected makes no batch run, with a display and settings that cannot be
// saved on a fresh home: the box of the failed save waits for no one. Its text goes to the error stream and the
// log, and the run ends with 8.
TEST(Program, ASilentRunWaitsForNoBoxWhateverItsCommandLine)
{
    struct Case {
        const char* name;
        rlim_t sizeLimit;  // 0: none; else the settings file cannot be written whole
        bool configIsFile;  // the settings folder cannot be made
    };
    const Case cases[] = {{"a file-size limit", 1000, false}, {"a settings folder that is a file", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        program.dir.write("s.bif", "exit\n");
        if (c.configIsFile)
            program.dir.write("config", "no folder");
        const rlim_t size = c.sizeLimit;
        const qorin::test::ProgramRun run = qorin::test::RunProgram(QORIN_PROGRAM, program.Folder(),
            {program.Folder() + "s.bif", "/silent", "/log=" + program.Folder() + "r.log", "=foo"},
            [size] {
                std::signal(SIGXFSZ, SIG_DFL);
                if (size) {
                    const rlimit limit {size, size};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
            },
            {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(run.code, 8) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Qorin: Failed to save the program setting.")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("The silent run does not start")) << run.err.toStdString();
        if (!size) {
            const QString log = program.Read("r.log");
            EXPECT_TRUE(log.contains("GUI message: Failed to save the program setting.")) << log.toStdString();
            EXPECT_TRUE(log.contains(" Ended with RC=8")) << log.toStdString();
        }
    }
}

TEST(Program, WithoutADisplayOnlyAScriptRuns)
{
    Program program;
    EXPECT_EQ(program.Run({}), 8);
    EXPECT_TRUE(program.err.contains("needs a display")) << program.err.toStdString();
    EXPECT_EQ(program.Run({"-style", "fusion"}), 8);
}

TEST(Program, ADamagedSettingsFileIsReportedAndKept)
{
    Program program;
    QDir(program.Folder()).mkpath("config/qorin");
    program.dir.write("config/qorin/qorin_setting.xml", "<qorin_setting><global>");
    EXPECT_EQ(program.Run({"job.bif", "/silent", "/log=" + program.Folder() + "r.log"}), 8);
    const QString log = program.Read("r.log");
    EXPECT_TRUE(log.contains(
        "E 06011 An error occured while reading the file: " + program.Folder() + "config/qorin/qorin_setting.xml"))
        << log.toStdString();
    EXPECT_EQ(program.Read("config/qorin/qorin_setting.xml.damaged"), "<qorin_setting><global>");
}

// A pipe or a device without end as the settings file: a silent run says so and ends at once, and leaves it.
TEST(Program, ASettingsFileThatIsNoRegularFileEndsASilentRunAtOnce)
{
    for (const char* kind : {"pipe", "device"}) {
        SCOPED_TRACE(kind);
        Program program;
        program.dir.write("ok.bif", "exit\n");
        QDir(program.Folder()).mkpath("config/qorin");
        const std::string path = program.dir.file("config/qorin/qorin_setting.xml");
        if (std::string(kind) == "pipe")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", path);
        const auto start = std::chrono::steady_clock::now();
        // Should the device be read on, the run ends out of memory rather than the machine.
        const qorin::test::ProgramRun run = qorin::test::RunProgram(QORIN_PROGRAM, program.Folder(),
            {program.Folder() + "ok.bif", "/silent", "/log=" + program.Folder() + "r.log"}, [] {
#if !defined(__SANITIZE_ADDRESS__)
                const rlimit limit {rlim_t(1) << 30, rlim_t(1) << 30};
                ::setrlimit(RLIMIT_AS, &limit);
#endif
            });
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        const QString log = program.Read("r.log");
        EXPECT_TRUE(log.contains("E 06011 An error occured while reading the file: " + QString::fromStdString(path) +
            (std::string(kind) == "pipe" ? " (it is a pipe)" : " (it is a device)")))
            << log.toStdString();
        EXPECT_EQ(std::filesystem::symlink_status(path).type(),
            std::string(kind) == "pipe" ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
    }
}

TEST(Program, TheStarterNamedIsEnded)
{
    Program program;
    QProcess starter;
    starter.start("sleep", {"30"});
    ASSERT_TRUE(starter.waitForStarted());
    EXPECT_EQ(program.Run({"job.bif", "/silent", "/starter=" + QString::number(starter.processId())}), 8);
    EXPECT_TRUE(starter.waitForFinished(5000));
}

struct Outcome {
    rlim_t kib = 0;
    qorin::test::ProgramRun run;
};

// A script run under each limit of the address space, without a core image; several at once, each in a folder of
// its own. The order of `limits` is kept.
std::vector<Outcome> RunUnderLimits(const std::vector<rlim_t>& limits, const QStringList& environment = {})
{
    std::vector<Outcome> outcomes(limits.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        Program program;
        program.dir.write("ok.bif", "exit\n");
        for (size_t at = next++; at < limits.size(); at = next++) {
            const rlimit limit {limits[at] << 10, limits[at] << 10};
            outcomes[at] = {limits[at],
                qorin::test::RunProgram(
                    QORIN_PROGRAM, program.Folder(),
                    {program.Folder() + "ok.bif", "/silent", "/log=" + program.Folder() + "r.log"},
                    [limit] {
                        const rlimit noCore {0, 0};
                        ::setrlimit(RLIMIT_CORE, &noCore);
                        if (limit.rlim_cur)
                            ::setrlimit(RLIMIT_AS, &limit);
                    },
                    environment)};
        }
    };
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency() / 2); ++i)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    return outcomes;
}

// Memory that runs out at any point of start-up, in a library's own start-up before main, in the program's, in
// a library that goes on after its own allocation failed, or in Qt's decompression of the built-in
// definitions, ends the run with the program's message and 8, or with the loader's 127 before anything of the
// program runs, never with a signal or as damaged definitions. Where start-up runs out depends on the machine:
// a coarse pass finds the band between the loader's failure and a run that fits, and a fine one tries every
// 16 KiB of it, since a tear-down that crashes shows only in windows of that width.
TEST(Program, OutOfMemoryAtStartUpEndsWithItsMessageAndEight)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a limit of the address space";
#endif
    std::vector<rlim_t> coarse;
    for (rlim_t kib = 40 << 10; kib <= 200 << 10; kib += 1024)
        coarse.push_back(kib);
    const std::vector<Outcome> found = RunUnderLimits(coarse);
    // From the last limit at which the loader failed to the first at which the run fitted.
    rlim_t low = 0, high = 0;
    for (const Outcome& o : found) {
        if (o.run.code == 127 && !high)
            low = o.kib;
        if (o.run.code == 0 && low && !high)
            high = o.kib;
    }
    ASSERT_TRUE(low && high) << "no limit between the loader's failure and a run that fits";
    std::vector<rlim_t> fine;
    for (rlim_t kib = low; kib <= high; kib += 16)
        fine.push_back(kib);
    int ended = 0;
    for (const std::vector<Outcome>& pass : {found, RunUnderLimits(fine)}) {
        for (const Outcome& o : pass) {
            SCOPED_TRACE(std::to_string(o.kib) + " KiB");
            EXPECT_TRUE(o.run.code == 0 || o.run.code == 8 || o.run.code == 127)
                << o.run.code << " (-1: a signal or no end) " << o.run.err.toStdString();
            EXPECT_FALSE(o.run.err.contains("terminate called")) << o.run.err.toStdString();
            // The script only ends: nothing but memory can fail it.
            EXPECT_EQ(o.run.code == 8, o.run.err.contains("Qorin: out of memory")) << o.run.err.toStdString();
            EXPECT_FALSE(o.run.err.contains("Failed to read the internal XML configuration."))
                << o.run.err.toStdString();
            ended += o.run.code == 8;
        }
    }
    EXPECT_GT(ended, 0);
}

// A fatal error that is no shortage of memory keeps its abort and core image, also with little memory to spare:
// a platform plugin that does not exist, with no limit and under limits that leave less than 64 MiB beyond
// what the run needs. Where the limit is so tight that the plugins cannot be mapped, Qt only warns of that and
// then fails for want of a plugin: that is out of memory.
TEST(Program, AFatalErrorThatIsNoFailedAllocationEndsWithItsSignal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a limit of the address space";
#endif
    std::vector<rlim_t> limits {0};
    for (rlim_t kib = 64 << 10; kib <= 256 << 10; kib += 2048)
        limits.push_back(kib);
    rlim_t fits = 0;  // the first limit at which the run got as far as its plugin
    int tight = 0;
    for (const Outcome& o : RunUnderLimits(limits, {"QT_QPA_PLATFORM=nowhere"})) {
        SCOPED_TRACE(std::to_string(o.kib) + " KiB");
        if (o.run.code == 127)
            continue;  // the loader's failure
        if (o.run.err.contains("Cannot allocate memory")) {
            EXPECT_EQ(o.run.code, 8) << o.run.err.toStdString();
            EXPECT_TRUE(o.run.err.contains("Qorin: out of memory")) << o.run.err.toStdString();
            continue;
        }
        EXPECT_EQ(o.run.code, -1) << o.run.err.toStdString();
        EXPECT_TRUE(o.run.err.contains("platform plugin")) << o.run.err.toStdString();
        EXPECT_FALSE(o.run.err.contains("Qorin: out of memory")) << o.run.err.toStdString();
        if (o.kib && !fits)
            fits = o.kib;
        tight += o.kib && o.kib < fits + (48 << 10);
    }
    EXPECT_GT(tight, 0) << "no limit left the run little memory to spare";
}

// The handler that tells a fault of short memory from another lets every other one end the process by its
// signal, also one that another process sent: a supervisor's abort for a core image of a program that waits,
// with memory to spare and under a limit that leaves it 16 MiB.
TEST(Program, ASignalSentByAnotherProcessEndsTheProgram)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends a fault with its own report, and the program's handler is not there";
#endif
    for (const bool limited : {false, true})
        for (const int signal : {SIGABRT, SIGSEGV, SIGBUS}) {
            SCOPED_TRACE(std::to_string(signal) + (limited ? " limited" : ""));
            Program program;
            QProcess process;
            process.setProcessEnvironment(
                qorin::test::ProgramEnvironment(program.Folder(), {"QT_QPA_PLATFORM=offscreen"}));
            process.setChildProcessModifier([] {
                const rlimit noCore {0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
            });
            // The window of a first start waits for its answer.
            process.start(QORIN_PROGRAM, {});
            ASSERT_TRUE(process.waitForStarted());
            EXPECT_FALSE(process.waitForFinished(2000)) << process.readAllStandardError().toStdString();
            const pid_t pid = pid_t(process.processId());
            if (limited) {
                const rlim_t size = rlim_t(AddressSpaceKib(pid) + (16 << 10)) << 10;
                const rlimit limit {size, size};
                ASSERT_EQ(::prlimit(pid, RLIMIT_AS, &limit, nullptr), 0);
            }
            ::kill(pid, signal);
            const bool ended = process.waitForFinished(10000);
            if (!ended) {
                process.kill();
                process.waitForFinished();
            }
            EXPECT_TRUE(ended);
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << process.readAllStandardError().toStdString();
            EXPECT_EQ(process.exitCode(), signal);
        }
}

}  // namespace
