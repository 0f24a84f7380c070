#include "foundation/text_file.h"
#include "foundation/whole_file.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using CQoTools::FileOrigin;

// Writes `bytes` into the pipe once a reader opened it.
std::thread FeedPipe(const std::string& path, std::string bytes)
{
    return std::thread([path, bytes] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd >= 0) {
            (void)::write(fd, bytes.data(), bytes.size());
            ::close(fd);
        }
    });
}

// A pipe, a device, a folder or a file too long in the place of a file the program found gives its reason at
// once; a file the user names is read whatever it is, up to the bound.
TEST(WholeFile, AFoundFileIsReadOnlyWhereItIsARegularFile)
{
    qorin::test::TempDir dir;
    dir.write("ten", "0123456789");
    dir.write("eleven", "0123456789A");
    ::mkfifo(dir.file("pipe").c_str(), 0600);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    QDir().mkpath(QString::fromStdString(dir.file("folder")));
    const struct {
        const char* name;
        const char* found;  // the bytes, or the reason when it starts with '!'
        const char* named;
    } cases[] = {
        {"ten", "0123456789", "0123456789"},
        {"eleven", "!the file is longer than", "!the file is longer than"},
        {"pipe", "!it is a pipe", nullptr},
        {"zero", "!it is a device", "!the file is longer than"},
        {"folder", "!it is a folder", "!"},
        {"missing", "!No such file", "!"},
    };
    constexpr qint64 kLimit = 10;
    for (const auto& c : cases)
        for (const FileOrigin origin : {FileOrigin::Found, FileOrigin::Named}) {
            const char* expected = origin == FileOrigin::Found ? c.found : c.named;
            if (!expected)
                continue;
            SCOPED_TRACE(std::string(c.name) + (origin == FileOrigin::Found ? " found" : " named"));
            QString error;
            const auto start = std::chrono::steady_clock::now();
            const std::optional<QByteArray> bytes =
                CQoTools::ReadWholeFile(QString::fromStdString(dir.file(c.name)), origin, error, kLimit);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            if (expected[0] == '!') {
                EXPECT_FALSE(bytes);
                EXPECT_TRUE(error.startsWith(QString::fromUtf8(expected + 1))) << error.toStdString();
            } else {
                ASSERT_TRUE(bytes) << error.toStdString();
                EXPECT_EQ(*bytes, expected);
            }
        }

    // A pipe that the user names is read to its end.
    std::thread writer = FeedPipe(dir.file("pipe"), "from a pipe");
    QString error;
    const std::optional<QByteArray> piped =
        CQoTools::ReadWholeFile(QString::fromStdString(dir.file("pipe")), FileOrigin::Named, error, 64);
    writer.join();
    ASSERT_TRUE(piped) << error.toStdString();
    EXPECT_EQ(*piped, "from a pipe");
}

// Line by line alike: a named pipe gives every byte (none goes to a look for a byte-order mark), a found one
// does not open, and a device without end stops at the bound with its reason.
TEST(WholeFile, ALineReaderTakesAPipeWholeAndStopsADeviceAtTheBound)
{
    qorin::test::TempDir dir;
    const std::string pipe = dir.file("pipe");
    ::mkfifo(pipe.c_str(), 0600);
    std::thread writer = FeedPipe(pipe, "first\r\nsecond\n");
    CStdioFileEx named;
    ASSERT_TRUE(named.Open(QString::fromStdString(pipe), CStdioFileEx::modeRead | CStdioFileEx::typeText));
    QStringList lines;
    for (QString line; named.ReadString(line);)
        lines << line;
    writer.join();
    EXPECT_EQ(lines, QStringList({"first", "second"}));
    EXPECT_TRUE(named.Error().isEmpty()) << named.Error().toStdString();

    CStdioFileEx found;
    EXPECT_FALSE(found.Open(
        QString::fromStdString(pipe), CStdioFileEx::modeRead | CStdioFileEx::typeText | CStdioFileEx::modeFound));
    EXPECT_EQ(found.Error(), "it is a pipe");

    CStdioFileEx zero;
    ASSERT_TRUE(zero.Open("/dev/zero", CStdioFileEx::modeRead | CStdioFileEx::typeText));
    QString line;
    EXPECT_FALSE(zero.ReadString(line));
    EXPECT_EQ(zero.Error(), CQoTools::TooLongReason());
}

}  // namespace
