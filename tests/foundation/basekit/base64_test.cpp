#include "foundation/basekit/base64.h"

#include "foundation/basekit/crypt_helper.h"
#include "foundation/basekit/error.h"

#include <gtest/gtest.h>

namespace {

using Tvl::Base64;

TEST(Base64, EncodesWithPadding)
{
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"\xe4", "5A=="}, {std::string("\0\xff", 2), "AP8="}};
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64::encode(plain), text);
        EXPECT_EQ(Base64::decode(text), plain) << text;
    }
}

TEST(Base64, LenientDecodeSkipsSpaceAndWritesWholeGroups)
{
    EXPECT_EQ(Base64::decode_lenient("YW Jj\r\n"), "abc");
    EXPECT_EQ(Base64::decode_lenient("YQ=="), std::string("a\0\0", 3));
    EXPECT_EQ(Base64::decode_lenient("YWJjY"), std::string("abc`\0\0", 6));
    EXPECT_EQ(Base64::decode_lenient("Y!Jj").size(), 3u);
}

TEST(Base64, StrictDecodeRefusesDamage)
{
    EXPECT_EQ(Base64::decode("YW\r\nJj "), "abc");
    for (const char* bad : {"YWJ", "YW=j", "Y===", "YQ==YQ==", "YW!j", "YWJj\x01", "=AAA"})
        EXPECT_FALSE(Base64::decode(bad).has_value()) << bad;
}

TEST(CryptHelper, BothBackEndsAgree)
{
    Tvl::Bytes bytes = {'s', 'e', 'c', 'r', 'e', 't', 0, 0xff};
    std::string own, ossl;
    Tvl::CryptHelper::base64_encode(bytes, own, false);
    Tvl::CryptHelper::base64_encode(bytes, ossl, true);
    EXPECT_EQ(own, ossl);
    Tvl::Bytes back;
    Tvl::CryptHelper::base64_decode(own, back, true);
    EXPECT_EQ(back, bytes);
    Tvl::CryptHelper::base64_decode(own, back, false);
    EXPECT_EQ(back, bytes);
    EXPECT_THROW(Tvl::CryptHelper::base64_decode("YW!j", back, false), Tvl::Error);

    Tvl::Bytes first, second;
    Tvl::CryptHelper::gen_random_data(first, 32, false);
    Tvl::CryptHelper::gen_random_data(second, 32, true);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(second.size(), 32u);
    EXPECT_NE(first, second);
}

}  // namespace
