#include "foundation/log.h"

#include "foundation/catalogue.h"
#include "foundation/log_sink.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

struct RecordingSink : CLogSink {
    struct Line {
        char colour;
        char kind;
        QString text;
    };
    void OutputLine(char colour, char kind, const QString& text) override { lines.push_back({colour, kind, text}); }
    void ClearStatusPage() override { ++clears; }
    std::vector<Line> lines;
    int clears = 0;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct LogFixture : ::testing::Test {
    qorin::test::TempDir dir;
    CLog log;
    RecordingSink sink;
    QString folder() const { return Q(dir.path() + "/"); }
    void open(int message = 3, int trace = 1, int protocol = 1)
    {
        log.Open(folder(), message, trace, protocol, 0, QDateTime::currentDateTime(), "1");
        log.SetOutputWindow(&sink);
    }
    std::string file() const { return dir.read("Qorin.log"); }
};

TEST_F(LogFixture, MessageLinesByLevel)
{
    const struct {
        int level;
        bool error, warning, info;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const auto& c : cases) {
        open(c.level);
        EXPECT_EQ(!log.Error("e", 6004).isEmpty(), c.error) << c.level;
        EXPECT_EQ(!log.Warning("w").isEmpty(), c.warning) << c.level;
        EXPECT_EQ(!log.Info("i", 1).isEmpty(), c.info) << c.level;
        EXPECT_FALSE(log.Status("s", 'E').isEmpty()) << "status lines ignore the level";
        EXPECT_EQ(sink.lines.size(), size_t(c.error + c.warning + c.info + 1));
        sink.lines.clear();
    }
    // Only the last run's lines remain: the fixed name is emptied at each opening.
    const std::string text = file();
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d E 06004 e\r\n)").match(Q(text)).hasMatch())
        << text;
    EXPECT_NE(text.find(" W 00000 w\r\n"), std::string::npos);
    EXPECT_NE(text.find(" I 00001 i\r\n"), std::string::npos);
    EXPECT_NE(text.find(" S s\r\n"), std::string::npos);
}

TEST_F(LogFixture, MirrorCodesAndLineEnds)
{
    open();
    log.Error("a\n");
    log.Warning("b\nc");
    log.Info("raw line", 5, true);
    log.Net("x", 1);
    log.Net("y", 0);
    log.Net("z", -1);
    log.Status("s", 'W');
    log.Status("t", 'I');
    const std::string codes[] = {"RL", "BL", "KL", "BN", "KN", "GN", "BS", "KS"};
    ASSERT_EQ(sink.lines.size(), std::size(codes));
    for (size_t i = 0; i < sink.lines.size(); ++i)
        EXPECT_EQ(std::string({sink.lines[i].colour, sink.lines[i].kind}), codes[i]) << i;
    EXPECT_TRUE(sink.lines[0].text.endsWith("E 00000 a\n"));
    EXPECT_FALSE(sink.lines[0].text.endsWith("\n\n"));
    EXPECT_TRUE(sink.lines[1].text.endsWith("W 00000 b\nc\n"));
    EXPECT_EQ(sink.lines[2].text, "raw line");
    EXPECT_TRUE(sink.lines[3].text.endsWith(" N SEND x\n"));
    EXPECT_TRUE(sink.lines[4].text.endsWith(" N RCV  y\n"));
    EXPECT_TRUE(QRegularExpression(R"(^\S+ \S+ N z\n$)").match(sink.lines[5].text).hasMatch());
    EXPECT_NE(file().find("W 00000 b\r\nc\r\nraw line"), std::string::npos);
}

TEST_F(LogFixture, EachLineIsOnDiskAsItIsWrittenInTextMode)
{
    open();
    log.SetOutputWindow(nullptr);
    // Read back after every line: nothing waits in a buffer for the next one.
    const struct {
        QString text;
        std::string bytes;
    } cases[] = {
        {"plain", " S plain\r\n"},
        {"a\nb", " S a\r\nb\r\n"},
        {"kept\r\nend\n", " S kept\r\nend\r\n"},
        {QString::fromUtf8("Gr\u00fc\u00dfe\nx\r\n\u20ac"),
            " S Gr\xc3\xbc\xc3\x9f"
            "e\r\nx\r\n\xe2\x82\xac\r\n"},
        {QString::fromUtf8("\u00e9\n\n"), " S \xc3\xa9\r\n\r\n"},
    };
    std::string expected;
    for (const auto& c : cases) {
        const QString line = log.Status(c.text, 'I');
        expected += line.left(19).toStdString() + c.bytes;
        EXPECT_EQ(file(), expected) << c.text.toStdString();
    }
}

TEST_F(LogFixture, TraceFieldsAreAligned)
{
    open(3, 1, 0);
    const QString empty = log.Trace("t", "", "", 0);
    EXPECT_EQ(empty.mid(20), "T " + QString(25, ' ') + " " + QString(40, ' ') + " " + QString(5, ' ') + " t\n");
    const QString line = log.Trace("t", "/src/shell/logon.cpp", "CLogonDlg::OnOK", 42);
    EXPECT_EQ(line.mid(20),
        "T " + QString("logon.cpp").leftJustified(25) + " " + QString("CLogonDlg::OnOK").leftJustified(40) +
            " 00042 t\n");
    const QString longName(50, 'f');
    EXPECT_TRUE(log.Trace("t", "a.cpp", longName.toLatin1(), 1).contains(longName + " 00001 t"));
    log.SetLevels(3, 0, 0);
    EXPECT_TRUE(log.Trace("t", "a.cpp", "f", 1).isEmpty());
    EXPECT_TRUE(log.Net("n", 1).isEmpty());
}

TEST_F(LogFixture, BannersNeedAnOpenFile)
{
    log.SetOutputWindow(&sink);
    log.WriteStartBanner("Qorin 1.0", "Feb 18 2025 15:34:01");
    EXPECT_TRUE(sink.lines.empty());
    open();
    log.WriteStartBanner("Qorin 1.0", "Feb 18 2025 15:34:01");
    log.WriteEndBanner(4);
    const QStringList lines = Q(file()).split("\r\n");
    const QString rule(60, '*');
    const QStringList expected = {
        rule, "Talvora", "Qorin 1.0", "Compiled: Feb 18 2025 15:34:01", rule, rule, "Ended with RC=4", rule, ""};
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].mid(20), expected[i]) << i;
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].colour, 'K');
    EXPECT_EQ(sink.lines[0].kind, 'L');
}

TEST_F(LogFixture, UnopenedFileStillMirrorsAndReturns)
{
    log.Open(Q(dir.path() + "/missing/"), 3, 0, 0, 0, QDateTime::currentDateTime(), "1");
    EXPECT_FALSE(log.IsOpen());
    log.SetOutputWindow(&sink);
    EXPECT_FALSE(log.Error("e").isEmpty());
    EXPECT_EQ(sink.lines.size(), 1u);
    log.ClearOutputBar();
    EXPECT_EQ(sink.clears, 1);
}

TEST_F(LogFixture, FailedWritesAreSwallowed)
{
    // /dev/full accepts the open and fails every write.
    log.OpenFile("/dev/full", 3, 0, 0);
    ASSERT_TRUE(log.IsOpen());
    log.SetOutputWindow(&sink);
    EXPECT_TRUE(log.Error("e").endsWith("E 00000 e\n"));
    EXPECT_EQ(sink.lines.size(), 1u);
}

TEST_F(LogFixture, ALogThatCannotBeWrittenIsSaidOnceOnTheErrorStream)
{
    // A pipe without a reader is refused at once instead of holding the start.
    const std::string pipe = dir.path() + "/pipe.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const char* path : {"/dev/full", "/proc/version", "/nonexistent/dir/x.log", pipe.c_str()}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        log.OpenFile(path, 3, 0, 0);
        log.Error("first");
        log.Error("second");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("the log file ") + path + " cannot be written"), std::string::npos) << said;
        EXPECT_EQ(said.find("cannot be written"), said.rfind("cannot be written")) << said;
    }
}

TEST_F(LogFixture, DatedNameAndOpenFileRoad)
{
    const QDateTime start(QDate(2025, 2, 18), QTime(15, 34, 1));
    dir.write("Qorin.log", "old");
    dir.write("Qorin-2000-01-01-00-00-00-3.log", "old");
    log.Open(folder(), 3, 0, 0, 24, start, "987");
    EXPECT_EQ(log.Path(), folder() + "Qorin-2025-02-18-15-34-01-987.log");
    EXPECT_TRUE(log.IsOpen());
    EXPECT_FALSE(QFile::exists(folder() + "Qorin.log"));
    EXPECT_FALSE(QFile::exists(folder() + "Qorin-2000-01-01-00-00-00-3.log"));

    dir.write("keep-Qorin.log", "old");
    CLog other;
    other.OpenFile(folder() + "mine.txt", 3, 0, 0);
    other.Info("x");
    EXPECT_EQ(other.Path(), folder() + "mine.txt");
    EXPECT_NE(dir.read("mine.txt").find(" I 00000 x\r\n"), std::string::npos);
}

// Two clients of one home: the second neither empties nor deletes the log the first writes, but writes a file
// of its own, the dated name of its run or, for a named log, the name with its process number. Once both ended,
// the next start cleans up the dated one as usual.
TEST_F(LogFixture, ALogThatARunningClientWritesStaysItsOwn)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    open();
    log.Info("first");
    {
        CLog second, named;
        second.Open(folder(), 3, 0, 0, 0, QDateTime(QDate(2025, 2, 18), QTime(15, 34, 1)), "77");
        EXPECT_EQ(second.Path(), folder() + "Qorin-2025-02-18-15-34-01-77.log");
        second.Info("second");
        testing::internal::CaptureStderr();
        named.OpenFile(folder() + "Qorin.log", 3, 0, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(named.Path(), folder() + "Qorin-" + pid + ".log");
        EXPECT_NE(said.find("this run writes " + named.Path().toStdString()), std::string::npos) << said;
        named.Info("named");
        log.Info("first again");
        EXPECT_NE(dir.read("Qorin-2025-02-18-15-34-01-77.log").find(" I 00000 second\r\n"), std::string::npos);
        EXPECT_NE(dir.read("Qorin-" + pid.toStdString() + ".log").find(" I 00000 named\r\n"), std::string::npos);
    }
    const std::string first = file();
    EXPECT_NE(first.find(" I 00000 first\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find(" I 00000 first again\r\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("second"), std::string::npos) << first;

    log.OpenFile(folder() + "other.log", 3, 0, 0);
    CLog next;
    next.Open(folder(), 3, 0, 0, 0, QDateTime::currentDateTime(), "78");
    EXPECT_EQ(next.Path(), folder() + "Qorin.log");
    EXPECT_EQ(file(), "");
    EXPECT_FALSE(QFile::exists(folder() + "Qorin-2025-02-18-15-34-01-77.log"));
}

TEST_F(LogFixture, TwoThreadsNeverInterleave)
{
    open();
    log.SetOutputWindow(nullptr);
    const QString payload(500, 'x');
    auto writer = [&](int id) {
        for (int i = 0; i < 300; ++i)
            log.Info(QString::number(id) + payload);
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    const QStringList lines = Q(file()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 600);
    const QRegularExpression shape(R"(^\S+ \S+ I 00000 [12]x{500}$)");
    for (const QString& line : lines)
        ASSERT_TRUE(shape.match(line).hasMatch()) << line.toStdString();
}

TEST(Catalogue, TextsAndLookUp)
{
    EXPECT_EQ(MessageText(1006), "GUI message: %s");
    EXPECT_EQ(MessageText(4006).right(9), "insterad.");
    EXPECT_EQ(MessageText(6011), "An error occured while reading the file: %s");
    const size_t size = g_mapMessageTexts.size();
    EXPECT_EQ(size, 24u + 16u + 37u);
    EXPECT_TRUE(MessageText(1030).isEmpty());
    EXPECT_TRUE(MessageText(1018).isEmpty());
    EXPECT_EQ(g_mapMessageTexts.size(), size);
    InitMessageTexts();
    EXPECT_EQ(g_mapMessageTexts.size(), size);
}

TEST(Catalogue, PlaceholdersAndLogLines)
{
    EXPECT_EQ(FillMessageText("Invalid date/time in %s format: %s", {"DD.MM.YYYY", "32.1.2025"}),
        "Invalid date/time in DD.MM.YYYY format: 32.1.2025");
    EXPECT_EQ(FillMessageText("100%% %s %d %s", {"a"}), "100% a %d ");
    EXPECT_EQ(FillMessageText("%s", {"%s%s"}), "%s%s");

    CLog log;
    EXPECT_TRUE(QRegularExpression(R"(^\S+ \S+ I 01004 Records found: 125\n$)")
                    .match(LogMessage(log, 1004, {"125"}))
                    .hasMatch());
    EXPECT_TRUE(LogMessage(log, 4001, {"7"}).contains(" W 04001 Invalid statement in INI file at line: 7"));
    EXPECT_TRUE(LogMessage(log, 6003).contains(" E 06003 Invalid logon"));
    EXPECT_TRUE(log.InfoF("GUI message: %s", "hi", 1006).contains(" I 01006 GUI message: hi"));
}

}  // namespace
