#include "foundation/basekit/helper.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/safe_file.h"
#include "foundation/basekit/trace_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(Helper, SmallFormatters)
{
    const unsigned char bytes[] = {0x0a, 0xff, 0x00};
    EXPECT_EQ(Tvl::Helper::hex_dump(bytes, 2, " "), "0a ff");
    EXPECT_EQ(Tvl::Helper::hex_dump(bytes, 3, ""), "0aff00");
    EXPECT_EQ(Tvl::Helper::hex_dump(bytes, 0, " "), "");
    EXPECT_EQ(Tvl::Helper::trim_eol("x\r\n\r"), "x");
    EXPECT_EQ(Tvl::Helper::trim_eol("\n"), "");
    EXPECT_EQ(Tvl::Helper::append_crlf("x"), "x\r\n");
    EXPECT_EQ(Tvl::Helper::swap_nibbles(0x1f), 0xf1);
    EXPECT_TRUE(std::regex_match(Tvl::Helper::timestamp(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})")));
}

TEST(Helper, ReadsAndWritesWholeFiles)
{
    qorin::test::TempDir dir;
    std::string bytes("a\0b\r\n", 5);
    Tvl::Helper::write_file(dir.file("f"), bytes);
    EXPECT_EQ(Tvl::Helper::read_file(dir.file("f")), bytes);
    EXPECT_EQ(Tvl::Helper::read_file(dir.file("f"), 5), bytes);
    EXPECT_THROW(Tvl::Helper::read_file(dir.file("f"), 4), Tvl::Error);
    // A device tells no size: the bound stops the reading.
    EXPECT_THROW(Tvl::Helper::read_file("/dev/zero", 1 << 20), Tvl::Error);
    dir.write("empty", "");
    EXPECT_EQ(Tvl::Helper::read_file(dir.file("empty"), 1), "");
    try {
        Tvl::Helper::read_file(dir.file("missing"));
        FAIL();
    } catch (const Tvl::Error& e) {
        EXPECT_EQ(e.code().value(), Tvl::open_failed);
        EXPECT_NE(std::string(e.what()).find("error opening file: '"), std::string::npos);
    }
}

TEST(SafeFile, FailedWriteKeepsTheOldFile)
{
    qorin::test::TempDir dir;
    dir.write("key", "old");
    // A folder that cannot be written: the temporary file cannot be made, and the old file must stay.
    std::filesystem::create_directory(dir.file("ro"));
    dir.write("ro/key", "old");
    std::filesystem::permissions(
        dir.file("ro"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_THROW(Tvl::Helper::write_file(dir.file("ro/key"), "new"), Tvl::Error);
        EXPECT_EQ(dir.read("ro/key"), "old");
    }
    // A full device is written in place, and the failed write is reported.
    if (std::filesystem::is_character_file("/dev/full")) {
        Tvl::SafeFile full("/dev/full");
        EXPECT_FALSE(full.write(std::string(1 << 16, 'x')) && full.commit());
        EXPECT_NE(full.error().find("No space left"), std::string::npos) << full.error();
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
    // A link keeps being a link; the file behind it gets the bytes.
    std::filesystem::create_symlink(dir.file("key"), dir.file("link"));
    ASSERT_TRUE(Tvl::SafeFile::write_all(dir.file("link"), "via link"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    EXPECT_EQ(dir.read("key"), "via link");
    std::filesystem::remove(dir.file("link"));
    dir.write("key", "old");
    // A writer abandoned before commit leaves no trace.
    {
        Tvl::SafeFile file(dir.file("key"));
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_EQ(dir.read("key"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    ASSERT_TRUE(Tvl::SafeFile::write_all(dir.file("key"), "new"));
    EXPECT_EQ(dir.read("key"), "new");
}

TEST(TraceLog, PrefixAndMask)
{
    EXPECT_EQ(Tvl::TraceLog::level_names(0), "none");
    EXPECT_EQ(Tvl::TraceLog::level_names(0xffff), "all");
    EXPECT_EQ(Tvl::TraceLog::level_names(3), "trace|debug");
    EXPECT_EQ(Tvl::TraceLog::level_names(16 | 32), "error|fatal");
    EXPECT_TRUE(std::regex_match(
        Tvl::TraceLog::prefix(2, "f"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} <debug> f\(\) tid=\d+: )")));

    auto& log = Tvl::TraceLog::instance();
    log.set_sink_capture();
    log.set_mask(1);
    TVL_TRACE(3, "g") << "both bits" << std::endl;
    TVL_TRACE(1, nullptr) << "one bit" << std::endl;
    log.set_mask(0xffff);
    log.set_sink_discard();
    EXPECT_EQ(log.captured().find("both bits"), std::string::npos);
    EXPECT_NE(log.captured().find("<trace> tid="), std::string::npos) << log.captured();
}

// Threads that trace at once into a sink that keeps the lines: every line arrives whole, none is lost.
TEST(TraceLog, LinesOfSeveralThreadsStayWhole)
{
    constexpr int threads = 8;
    constexpr int lines = 2000;
    auto& log = Tvl::TraceLog::instance();
    log.set_sink_capture();
    {
        std::vector<std::jthread> writers;
        for (int t = 0; t < threads; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < lines; ++i)
                    TVL_TRACE(Tvl::trace_warn, "f")
                        << "thread " << t << " line " << i << ' ' << std::string(40, 'x') << std::endl;
            });
    }
    log.set_sink_discard();
    const std::regex whole(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} <warn> f\(\) tid=\d+: thread \d line \d+ x{40})");
    std::istringstream captured(log.captured());
    int count = 0;
    for (std::string line; std::getline(captured, line); ++count)
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
    EXPECT_EQ(count, threads * lines);
}

}  // namespace
