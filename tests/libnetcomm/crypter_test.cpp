#include "libnetcomm/crypter.h"
#include "libnetcomm/rijndael.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// FIPS-197 appendix C: the same plain block under 128-, 192- and 256-bit keys.
TEST(Rijndael, StandardVectors)
{
    const uint8_t plain[16] = {
        0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    uint8_t key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<uint8_t>(i);
    struct Case {
        int bits;
        uint8_t cipher[16];
    } cases[] = {
        {128, {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30, 0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a}},
        {192, {0xdd, 0xa9, 0x7c, 0xa4, 0x86, 0x4c, 0xdf, 0xe0, 0x6e, 0xaf, 0x70, 0xa0, 0xec, 0x0d, 0x71, 0x91}},
        {256, {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf, 0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89}},
    };
    for (const Case& c : cases) {
        uint32_t rk[Rijndael::max_round_keys];
        uint8_t block[16];
        const int rounds = Rijndael::setup_encrypt(rk, key, c.bits);
        Rijndael::encrypt_block(rk, rounds, plain, block);
        EXPECT_EQ(std::memcmp(block, c.cipher, 16), 0) << c.bits;
        ASSERT_EQ(Rijndael::setup_decrypt(rk, key, c.bits), rounds);
        Rijndael::decrypt_block(rk, rounds, block, block);
        EXPECT_EQ(std::memcmp(block, plain, 16), 0) << c.bits;
    }
    uint32_t rk[Rijndael::max_round_keys];
    EXPECT_EQ(Rijndael::setup_encrypt(rk, key, 64), 0);
}

TEST(Crypter, RoundTripsAndSizes)
{
    Crypter crypter(nullptr);
    ASSERT_EQ(crypter.set_key(nullptr), 0);
    for (int n : {0, 11, 12, 123, 235}) {
        std::vector<uint8_t> plain(static_cast<size_t>(n), 'x');
        std::vector<uint8_t> cipher(static_cast<size_t>(Crypter::crypt_size(n)));
        const int32_t size = crypter.encrypt(plain.data(), cipher.data(), n);
        EXPECT_EQ(size, n == 0 || n == 11 ? 16 : Crypter::crypt_size(n));
        std::vector<uint8_t> back(cipher.size());
        ASSERT_EQ(crypter.decrypt(cipher.data(), back.data(), size), n);
        EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + n), plain);
    }
}

TEST(Crypter, KeyFiles)
{
    qorin::test::TempDir dir;
    const std::string short_file = dir.path() + "/short.key";
    const std::string long_file = dir.path() + "/long.key";
    std::ofstream(short_file) << std::string(63, 'A');
    std::ofstream(long_file) << std::string(64, 'A') << std::string(36, 'Z');
    Crypter crypter("");
    EXPECT_EQ(crypter.set_key(short_file.c_str()), -1);
    EXPECT_EQ(crypter.set_key((dir.path() + "/missing").c_str()), -1);
    EXPECT_EQ(crypter.set_key(long_file.c_str()), 0);
}

TEST(Crypter, MissingLibraryIsAnError)
{
    try {
        Crypter crypter("libckvl-absent.so");
        FAIL();
    } catch (const Crypter::Error& e) {
        EXPECT_NE(std::string(e.what()).find("failed to load dll 'libckvl-absent.so'"), std::string::npos);
    }
}

}  // namespace
