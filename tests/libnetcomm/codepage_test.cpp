#include "libnetcomm/codepage_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class CodePages : public ::testing::Test {
protected:
    void TearDown() override { list.set_table(0); }
    CodePageList& list = CodePageList::instance();
};

TEST_F(CodePages, SingleByteTablesRoundTripAllBytes)
{
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 25, 29}) {
        ASSERT_EQ(list.set_table(index), 0);
        uint8_t bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<uint8_t>(i);
        list.to_host(bytes, 256);
        list.from_host(bytes, 256);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(bytes[i], i) << "table " << index << " byte " << i;
    }
}

TEST_F(CodePages, KnownPositions)
{
    struct Case {
        int table;
        uint8_t host, pc;
    } cases[] = {{0, 0xC1, 0x41}, {0, 0x25, 0x0A}, {1, 0x15, 0x0A}, {1, 0x25, 0x85}, {3, 0x15, 0x85}, {3, 0x25, 0x0A},
        {31, 0x15, 0xFE}, {31, 0x25, 0x0A}, {32, 0x15, 0x0A}, {32, 0x25, 0x0A}, {33, 0x25, 0x7F}, {26, 0x40, 0x20},
        {36, 0x0E, 0x0E}};
    for (const Case& c : cases) {
        ASSERT_EQ(list.set_table(c.table), 0);
        uint8_t b = c.host;
        list.from_host(&b, 1);
        EXPECT_EQ(b, c.pc) << "table " << c.table;
    }
    list.set_table(1);
    uint8_t lf = 0x0A;
    list.to_host(&lf, 1);
    EXPECT_EQ(lf, 0x15);
}

TEST_F(CodePages, JapaneseRunIsMarkedAndTranslated)
{
    ASSERT_EQ(list.set_table(32), 0);
    char text[16] = "A\x8a\xbf"
                    "B";
    ASSERT_EQ(list.add_shift_marks(text, sizeof text), 0);
    EXPECT_EQ(std::string(text),
        std::string("A\x1e\x8a\xbf\x1f"
                    "B"));
    EXPECT_EQ(list.to_host_dbcs(text, 6), 0);
    EXPECT_EQ(std::string(text, 6), std::string("\xc1\x0e\x4f\x58\x0f\xc2", 6));
    EXPECT_EQ(list.from_host_dbcs(text, 6), 0);
    list.strip_shift_marks(text, sizeof text);
    EXPECT_STREQ(text,
        "A\x8a\xbf"
        "B");
}

TEST_F(CodePages, PairsOutsideTheGridAndCutRuns)
{
    ASSERT_EQ(list.set_table(32), 0);
    char outside[4] = {0x0E, 0x30, 0x30, 0x0F};
    EXPECT_EQ(list.from_host_dbcs(outside, 4), 0);
    EXPECT_EQ(static_cast<uint8_t>(outside[1]), 0xFC);
    ASSERT_EQ(list.set_table(7), 0);
    char japan[4] = {0x0E, 0x30, 0x30, 0x0F};
    EXPECT_EQ(list.from_host_dbcs(japan, 4), 12);
    EXPECT_EQ(static_cast<uint8_t>(japan[1]), 0xFF);
    char cut[2] = {0x0E, 0x45};
    EXPECT_EQ(list.from_host_dbcs(cut, 2), 8);
}

TEST_F(CodePages, ListAndSelection)
{
    const std::string names = list.get_table_list();
    EXPECT_EQ(names.rfind("(Old) Talvora Default;", 0), 0u);
    EXPECT_EQ(names.substr(names.size() - 19), "KOREA (1364<->1363)");
    EXPECT_EQ(list.set_table(-1), -1);
    EXPECT_EQ(list.set_table(37), -1);
}

}  // namespace
