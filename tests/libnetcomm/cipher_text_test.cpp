// The 500-character cipher texts of credentials and stored passwords, through the exported calls: their
// layout, their limits, and damaged or foreign texts, which read back as the empty text.
#include "libnetcomm/netcomm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string encrypt(const std::string& plain, int mode, int translate = 0)
{
    char cipher[501] = {};
    cm_encrypt(cipher, plain.c_str(), translate, mode);
    return std::string(cipher);
}

std::string decrypt(const std::string& cipher, int size = 1024, int translate = 0)
{
    std::string out(static_cast<size_t>(size > 0 ? size : 1), '#');
    cm_decrypt(out.data(), cipher.c_str(), translate, size);
    return size > 0 ? std::string(out.c_str()) : out;
}

TEST(CipherText, HexFormAndItsLimits)
{
    const std::string abc = encrypt("abc", 3);
    EXPECT_EQ(abc, "D3006616263" + std::string(489, '0'));
    char two[2] = {'#', '#'};
    tst_decrypt_3(two, abc.c_str(), 0, 2);
    EXPECT_EQ(std::string(two, 2), std::string("a\0", 2));

    const std::string fits = encrypt(std::string(247, 'x'), 3);
    EXPECT_EQ(fits.substr(0, 5), "D3494");
    EXPECT_EQ(decrypt(fits), std::string(247, 'x'));
    // Too long for 500 characters: no text at all, and the process goes on.
    EXPECT_EQ(encrypt(std::string(248, 'x'), 3), "");

    // Translated to the host code page and back.
    EXPECT_EQ(decrypt(encrypt("Pa55-word-x", 3, 1), 101, 1), "Pa55-word-x");
}

TEST(CipherText, KeyLibraryFormReadsBackEveryLengthItWrites)
{
    for (size_t n : {1u, 123u, 124u, 235u}) {
        const std::string plain(n, 'k');
        const std::string cipher = encrypt(plain, 1);
        ASSERT_EQ(cipher.size(), 500u) << n;
        EXPECT_EQ(cipher.substr(0, 2), "D1");
        EXPECT_EQ(decrypt(cipher), plain) << n;
    }
    // 236 bytes need 256 cipher bytes, more than 500 characters hold.
    EXPECT_EQ(encrypt(std::string(236, 'k'), 1), "");
}

TEST(CipherText, ForeignAndDamagedTextsReadAsEmpty)
{
    std::string d1 = encrypt("secret", 1);
    std::string odd = d1, long_count = d1, not_hex = d1, part_block = d1, cut = d1.substr(0, 20);
    odd.replace(2, 3, "063");
    long_count.replace(2, 3, "482");
    not_hex[9] = 'G';
    part_block.replace(2, 3, "030");
    const std::string cases[] = {"X1" + d1.substr(2), "D2" + d1.substr(2), "", "D", "D3", "D1abc", odd, long_count,
        not_hex, part_block, cut, "D3003" + std::string(495, '0'), "D3x06616263"};
    for (const std::string& text : cases)
        EXPECT_EQ(decrypt(text), "") << text;
    // No room for even the terminator: nothing is written.
    EXPECT_EQ(decrypt(d1, 0), "#");
}

}  // namespace
