// A connection file as a user's editor may have saved it: a byte-order mark, any line end, a long comment.
#include "conversation/settings.h"
#include "conversation/tcp.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include <sys/stat.h>

TEST(TcpFile, ReadsEveryKeyWhateverTheEditorSaved)
{
    ConversationConfig() = ConversationSettings();
    const std::string keys = "IP_ADDR=10.1.2.3\nHOST_PORT=4711\nTCPCRYPT=3\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string crOnly = keys;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    const Case cases[] = {
        {"utf8 mark", "\xef\xbb\xbf" + keys},
        {"cr only", crOnly},
        {"long comment first", "# " + std::string(70 * 1024, 'c') + "\n" + keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qorin::test::TempDir dir;
        dir.write("a.tcp", c.bytes);
        QString error;
        auto info = CTcp::ReadFile(QString::fromStdString(dir.file("a.tcp")), error);
        ASSERT_TRUE(info) << error.toStdString();
        EXPECT_EQ(info->IP_ADDR, "10.1.2.3");
        EXPECT_EQ(info->HOST_PORT, 4711);
        EXPECT_EQ(info->CryptMode(), 3);
    }
}

// Too long, a pipe or a device: the file is refused at once with its reason.
TEST(TcpFile, RefusesAFileTooLongToReadWhole)
{
    qorin::test::TempDir dir;
    dir.write("long.tcp", "IP_ADDR=h\nHOST_PORT=1\n# " + std::string(2 * 1024 * 1024, 'c') + "\nTCPCRYPT=3\n");
    ::mkfifo(dir.file("pipe.tcp").c_str(), 0600);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.tcp"));
    for (const auto& [name, reason] : {std::pair {"long.tcp", "longer than"}, std::pair {"pipe.tcp", "it is a pipe"},
             std::pair {"zero.tcp", "it is a device"}}) {
        QString error;
        EXPECT_FALSE(CTcp::ReadFile(QString::fromStdString(dir.file(name)), error));
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    }
}
