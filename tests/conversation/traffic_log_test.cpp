#include "conversation/traffic_log.h"

#include "conversation/settings.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

struct ErrorLines : CLogSink {
    ErrorLines() : before(CLog::Process().OutputWindow()) { CLog::Process().SetOutputWindow(this); }
    ~ErrorLines() override { CLog::Process().SetOutputWindow(before); }
    void OutputLine(char, char, const QString& text) override { lines << text; }
    CLogSink* before;
    QStringList lines;
};

struct TrafficLogTest : ::testing::Test {
    qorin::test::TempDir dir;
    QString Folder() const { return QString::fromStdString(dir.path()) + "/"; }
    ConversationSettings Settings(const QString& folder, int keepHours) const
    {
        ConversationSettings settings;
        settings.logDirectory = folder;
        settings.archiveLogHours = keepHours;
        settings.startTime = QDateTime(QDate(2025, 2, 17), QTime(11, 59, 58));
        settings.runNumber = "77";
        return settings;
    }
};

// The run's one file, named as its other logs are, in a folder made for it, each line whole with CR LF.
TEST_F(TrafficLogTest, TheRunsFileInAFolderMadeForIt)
{
    const struct {
        int keepHours;
        const char* name;
    } cases[] = {{0, "Data.log"}, {24, "Data-2025-02-17-11-59-58-77.log"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder() + QString::number(c.keepHours) + "/state/qorin";  // no separator at its end
        TrafficLog log;
        log.Write(Settings(folder, c.keepHours), QStringLiteral(u"12:00:00.000 B 9 PHGRÜẞE"));
        log.Write(Settings(folder, c.keepHours), "12:00:00.001 K 4 HPOK");
        EXPECT_EQ(log.Path(), folder + "/" + c.name);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {c.name});
        QFile file(folder + "/" + c.name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QStringLiteral(u"12:00:00.000 B 9 PHGRÜẞE\r\n12:00:00.001 K 4 HPOK\r\n").toUtf8());
    }
}

// Two clients of one home: the second writes its dated name, and neither loses a line to the other.
TEST_F(TrafficLogTest, ASecondClientWritesItsOwnFile)
{
    TrafficLog first, second;
    ConversationSettings later = Settings(Folder(), 0);
    later.runNumber = "78";
    first.Write(Settings(Folder(), 0), "first 1");
    second.Write(later, "second 1");
    first.Write(Settings(Folder(), 0), "first 2");
    EXPECT_EQ(dir.read("Data.log"), "first 1\r\nfirst 2\r\n");
    EXPECT_EQ(dir.read("Data-2025-02-17-11-59-58-78.log"), "second 1\r\n");
}

// A trace that cannot be opened or written is said once in the log, with its path and the reason; the lines that
// follow are dropped without a word.
TEST_F(TrafficLogTest, AFailureIsSaidOnce)
{
    dir.write("file", "x");
    {
        ErrorLines errors;
        TrafficLog log;
        for (int i = 0; i < 3; ++i)
            log.Write(Settings(Folder() + "file/qorin/", 0), "K 4 HPOK");
        ASSERT_EQ(errors.lines.size(), 1);
        EXPECT_TRUE(errors.lines[0].contains(
            " E 00000 The protocol trace " + Folder() + "file/qorin/Data.log cannot be opened: Not a directory"))
            << errors.lines[0].toStdString();
    }
    {
        ErrorLines errors;
        TrafficLog log;
        const qorin::test::FileSizeLimit full(16);
        for (int i = 0; i < 3; ++i)
            log.Write(Settings(Folder(), 0), "12:00:00.000 K 4 HPOK");
        ASSERT_EQ(errors.lines.size(), 1);
        EXPECT_TRUE(errors.lines[0].contains("The protocol trace " + Folder() + "Data.log cannot be written: "))
            << errors.lines[0].toStdString();
    }
}

}  // namespace
