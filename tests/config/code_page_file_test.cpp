#include "config/code_page_file.h"
#include "config/startup_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

const CodePageNames kNames {{"USA (IBM-037)", "Germany (IBM-273)"}, {{"Old custom", {}}}};

struct Result {
    bool ok;
    CustomCodePages table;
    int message;
};

Result Parse(const QStringList& lines)
{
    StartupMessages messages;
    CustomCodePages table {{"kept", {}}};
    const bool ok = ParseCodePageLines(lines, kNames, messages, table);
    return {ok, table, messages.Empty() ? 0 : messages.Messages().front().number};
}

TEST(CodePageFile, ReadsDefinitionsAndKeepsTheFirstMapping)
{
    const Result result = Parse({"  SOURCE_CODEPAGE=USA (IBM-037)", "new_codepage=Site 1", "map=0x41 0x42", "map=65,67",
        "Map=0X43:68", "", "source_codepage=Germany (IBM-273)", "new_codepage=Only names"});
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.table.size(), 1u);  // a definition without map= lines adds nothing
    const CustomCodePage& page = result.table.at("Site 1");
    EXPECT_EQ(page.sourceTable, "USA (IBM-037)");
    EXPECT_EQ(page.mapping, (std::vector<std::pair<int, int>> {{0x41, 0x42}, {0x43, 68}}));
}

TEST(CodePageFile, AFaultDiscardsTheWholeFile)
{
    const QString head[] = {"source_codepage=USA (IBM-037)", "new_codepage=Site"};
    const struct {
        QStringList tail;
        int message;
    } cases[] = {
        {{"map=65, 66"}, 6015},  // comma and blank: an empty middle part
        {{"map=65"}, 6015},
        {{"map=,65 66"}, 6015},  // a text that begins with a separator is one part
        {{"map=65 -1"}, 6015},  // the dash is a separator too
        {{"map=-5 6"}, 6015},
        {{"map=zz 6"}, 6018},
        {{"map=65 66", "new_codepage=Other"}, 6014},
        {{"source_codepage="}, 6016},
        {{"codepage=1"}, 6016},
        {{"source_codepage=Nowhere"}, 6012},
    };
    for (const auto& c : cases) {
        QStringList lines {head[0], head[1]};
        lines += c.tail;
        const Result result = Parse(lines);
        EXPECT_FALSE(result.ok) << c.tail.join('|').toStdString();
        EXPECT_EQ(result.message, c.message) << c.tail.join('|').toStdString();
        EXPECT_EQ(result.table.count("kept"), 1u);  // the table stays as it was
    }
    EXPECT_EQ(Parse({"map=1 2"}).message, 6017);
    EXPECT_EQ(Parse({"new_codepage=X"}).message, 6014);
    for (const QString name : {"USA (IBM-037)", "Old custom"})
        EXPECT_EQ(Parse({"source_codepage=USA (IBM-037)", "new_codepage=" + name}).message, 6013);
    EXPECT_EQ(Parse({"source_codepage=USA (IBM-037)", "new_codepage=A", "map=1 2", "source_codepage=USA (IBM-037)",
                        "new_codepage=A"})
                  .message,
        6013);
}

TEST(CodePageFile, TheFirstFileThatOpensIsRead)
{
    qorin::test::TempDir dir;
    dir.write("ulmix.ccp", "source_codepage=USA (IBM-037)\r\nnew_codepage=From ulmix\r\nmap=1 2\r\n");
    dir.write("quarvix.ccp", "source_codepage=USA (IBM-037)\r\nnew_codepage=From quarvix\r\nmap=1 2\r\n");
    const QString folder = QString::fromStdString(dir.path()) + "/";
    StartupMessages messages;
    CustomCodePages table;
    ASSERT_TRUE(ReadCodePageFile(
        {folder + "qorin.ccp", folder + "ulmix.ccp", folder + "quarvix.ccp"}, kNames, messages, table));
    EXPECT_EQ(table.count("From ulmix"), 1u);
    EXPECT_EQ(table.size(), 1u);

    table = {{"stale", {}}};
    EXPECT_TRUE(ReadCodePageFile({folder + "none.ccp"}, kNames, messages, table));
    EXPECT_TRUE(table.empty());
}

// A pipe or a device in the first file's place does not open, and is said; one that goes on past the bound of
// files read whole fails as a fault of the file does, and the table stays.
TEST(CodePageFile, APipeOrDeviceIsPassedOverAndAFileWithoutEndFails)
{
    qorin::test::TempDir dir;
    dir.write("ulmix.ccp", "source_codepage=USA (IBM-037)\r\nnew_codepage=From ulmix\r\nmap=1 2\r\n");
    const QString folder = QString::fromStdString(dir.path()) + "/";
    const std::string first = dir.file("qorin.ccp");
    for (const char* kind : {"pipe", "device"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove(first);
        if (std::string(kind) == "pipe")
            ASSERT_EQ(::mkfifo(first.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", first);
        StartupMessages messages;
        CustomCodePages table;
        ASSERT_TRUE(ReadCodePageFile({folder + "qorin.ccp", folder + "ulmix.ccp"}, kNames, messages, table));
        EXPECT_EQ(table.count("From ulmix"), 1u);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].kind, 'W');
        EXPECT_TRUE(messages.Messages()[0].line.contains(
            "The code-page file " + folder + "qorin.ccp cannot be read: it is a " + kind))
            << messages.Messages()[0].line.toStdString();
    }

    std::filesystem::remove(first);
    dir.write("qorin.ccp", "source_codepage=USA (IBM-037)\r\n");
    std::filesystem::resize_file(first, std::uintmax_t(65) << 20);
    StartupMessages messages;
    CustomCodePages table {{"kept", {}}};
    EXPECT_FALSE(ReadCodePageFile({folder + "qorin.ccp", folder + "ulmix.ccp"}, kNames, messages, table));
    EXPECT_EQ(table.count("kept"), 1u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].kind, 'E');
    EXPECT_TRUE(messages.Messages()[0].line.contains("the file is longer than 64 MiB"))
        << messages.Messages()[0].line.toStdString();
}

}  // namespace
