#include "foundation/basekit/error.h"

#include <gtest/gtest.h>

#include <openssl/err.h>

namespace {

TEST(Error, ComposesLocationMessageAndCode)
{
    struct Case {
        std::string code, message, location, expected;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"val=4 (unsupported)", "", "f:1 g()", "f:1 g(): val=4 (unsupported)"},
        {"", "msg", "f:1 g()", "f:1 g(): msg"},
        {"val=4 (unsupported)", "msg", "", "msg: val=4 (unsupported)"},
        {"val=4 (unsupported)", "msg", "f:1 g()", "f:1 g(): msg: val=4 (unsupported)"},
        {"", "", "f:1 g()", "f:1 g()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tvl::ErrorBase(c.code, c.message, c.location).what(), c.expected) << c.expected;
}

TEST(Error, CodeTexts)
{
    EXPECT_EQ(Tvl::ErrorCode(12).text(), "val=12 (open_failed)");
    EXPECT_EQ(Tvl::ErrorCode(0).text(), "val=0 (no_error)");
    EXPECT_EQ(Tvl::ErrorCode(18).text(), "val=18 (lib_err)");
    EXPECT_EQ(Tvl::ErrorCode(25).text(), "val=25 (unknown)");
    EXPECT_EQ(Tvl::ErrorCode(-1).text(), "val=-1 (unknown)");
    EXPECT_EQ(Tvl::SysErrorCode(2).text(), "val=2 [0x2] (No such file or directory)");
    EXPECT_EQ(Tvl::SysErrorCode(255, "line one\r\nline two\n").text(), "val=255 [0xff] (line oneline two)");
}

TEST(Error, ThrownWithLocationAndCopied)
{
    try {
        throw Tvl::Error(Tvl::ErrorCode(Tvl::unsupported), "unsupported ciphertext size",
            TVL_LOCATION("cryptaes", "Tvl::CryptAES::decompose_format"));
    } catch (const std::exception& e) {
        std::string text = e.what();
        EXPECT_EQ(text.rfind("cryptaes:", 0), 0u);
        EXPECT_NE(text.find(" Tvl::CryptAES::decompose_format(): unsupported ciphertext size: val=4 (unsupported)"),
            std::string::npos)
            << text;
    }
    Tvl::Error original(Tvl::ErrorCode(7), "late", nullptr);
    Tvl::Error copy = original;
    EXPECT_STREQ(copy.what(), "late: val=7 (timeout)");
    EXPECT_EQ(copy.code().value(), Tvl::timeout);
}

TEST(Error, OsslCodeTakesAndEmptiesTheQueue)
{
    EXPECT_EQ(Tvl::OsslErrorCode(0).text(), "rc=0");
    ERR_raise_data(ERR_LIB_BIO, 100, "marker %d", 42);
    Tvl::OsslErrorCode code(-3);
    EXPECT_EQ(code.text().rfind("rc=-3\n", 0), 0u) << code.text();
    EXPECT_NE(code.text().find("marker 42"), std::string::npos) << code.text();
    EXPECT_EQ(Tvl::OsslErrorCode(1).text(), "rc=1");
}

}  // namespace
