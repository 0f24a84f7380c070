#include "foundation/basekit/crypt_aes.h"

#include "foundation/basekit/base64.h"
#include "foundation/basekit/error.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Tvl::Bytes;
using Tvl::CryptAES;
using Tvl::CryptAESKey;

// A version-1 key file holding the key bytes 00 01 ... 1f, and a text made under it with an all-zero IV.
const char* const v1_key_file = "dHZsa2V5AQABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4f\r\n";
const char* const secret_text = "{tvlaes}AQAAAAAAAAAAAAAAAAAAAAC3y+pbere7gIL2rFLotS7Z";

Tvl::WrappingKey wrapping(char digit = '5') { return Tvl::WrappingKey::from_hex(std::string(64, digit)); }

std::string error_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

CryptAES cipher_from(const std::string& path, const Tvl::WrappingKey& key = wrapping())
{
    return CryptAES(CryptAESKey::CreateFromFile(path, key));
}

TEST(CryptAES, ReadsKnownTextWithVersionOneAndTwoKeyFiles)
{
    qorin::test::TempDir dir;
    dir.write("v1", v1_key_file);
    std::string plain;
    cipher_from(dir.file("v1")).decrypt(secret_text, plain);
    EXPECT_EQ(plain, "secret");

    // The same key rewritten as version 2 reads the same texts; a file ending in LF alone reads too.
    CryptAESKey::CreateFromFile(dir.file("v1"), wrapping())->save_to_file(dir.file("v2"));
    std::string v2 = dir.read("v2");
    ASSERT_EQ(v2.substr(v2.size() - 2), "\r\n");
    auto body = Tvl::Base64::decode(v2);
    ASSERT_TRUE(body && body->size() == 55u && body->substr(0, 7) == "tvlkey\x02");
    dir.write("v2lf", v2.substr(0, v2.size() - 2) + "\n");
    CryptAES second = cipher_from(dir.file("v2lf"));
    EXPECT_EQ(second.decrypt(secret_text), Bytes(plain.begin(), plain.end()));

    // Under another wrapping key the version-2 file gives another key.
    std::string other = error_of([&] {
        EXPECT_NE(cipher_from(dir.file("v2"), wrapping('6')).decrypt(secret_text), Bytes(plain.begin(), plain.end()));
    });
    EXPECT_TRUE(other.empty() || other.find("EVP_DecryptFinal_ex() failed") != std::string::npos) << other;
}

TEST(CryptAES, EncryptsWithFreshIvs)
{
    qorin::test::TempDir dir;
    CryptAESKey::CreateFromRandomBytes(wrapping())->save_to_file(dir.file("key"));
    CryptAES cipher = cipher_from(dir.file("key"));
    std::string empty = cipher.encrypt(std::string());
    EXPECT_EQ(empty.rfind("{tvlaes}", 0), 0u);
    EXPECT_EQ(Tvl::Base64::decode(empty.substr(8))->size(), 33u);
    EXPECT_TRUE(cipher.decrypt(empty).empty());
    std::string a = cipher.encrypt(std::string("pass word"));
    std::string b = cipher.encrypt(std::string("pass word"));
    EXPECT_NE(a, b);
    std::string plain;
    cipher.decrypt(b, plain);
    EXPECT_EQ(plain, "pass word");
    cipher.decrypt(a, plain);
    EXPECT_EQ(plain, "pass word");
}

TEST(CryptAES, RefusesDamagedTextsAndKeyFiles)
{
    qorin::test::TempDir dir;
    dir.write("v1", v1_key_file);
    CryptAES cipher = cipher_from(dir.file("v1"));
    auto text_error = [&](const std::string& text) { return error_of([&] { cipher.decrypt(text); }); };
    auto tagged = [](const std::string& bytes) { return "{tvlaes}" + Tvl::Base64::encode(bytes); };
    const std::pair<std::string, std::string> texts[] = {
        {std::string(" ") + secret_text, "expected tag={tvlaes} not found"},
        {"{tvlaes}", "Tvl::CryptAES::decompose_format(): unsupported ciphertext size"},
        {tagged("\x02" + std::string(32, 'x')), "version 0x2 not supported"},
        {tagged("\x01" + std::string(31, 'x')), "Tvl::CryptAES::decompose_v1_format(): unsupported ciphertext size"},
        {"{tvlaes}AQ!A", "invalid base64 text"},
        {tagged("\x01" + std::string(48, 'x')), "EVP_DecryptFinal_ex() failed"},
    };
    for (const auto& [text, message] : texts)
        EXPECT_NE(text_error(text).find(message), std::string::npos) << text << ": " << text_error(text);
    std::string plain;
    cipher.decrypt(secret_text, plain);
    EXPECT_EQ(plain, "secret") << "a failure leaves the cipher working";

    auto key_error = [&](const std::string& content) {
        dir.write("bad", content);
        return error_of([&] { CryptAESKey::CreateFromFile(dir.file("bad"), wrapping()); });
    };
    const std::pair<std::string, std::string> files[] = {
        {Tvl::Base64::encode("tvlke"), "unsupported key file size"},
        {Tvl::Base64::encode("tvlkex\x01"),
            "expected magic number=\"74 76 6c 6b 65 79\" but got \"74 76 6c 6b 65 78\""},
        {Tvl::Base64::encode("tvlkey\x03"), "key file version 0x3 not supported"},
        {Tvl::Base64::encode("tvlkey\x01" + std::string(31, 'k')), "decompose_v1_format(): unsupported key file size"},
        {Tvl::Base64::encode("tvlkey\x02" + std::string(47, 'k')), "decompose_v2_format(): unsupported key file size"},
        {std::string(1025, 'A'), "specified max_size=1024"},
    };
    for (const auto& [content, message] : files)
        EXPECT_NE(key_error(content).find(message), std::string::npos) << key_error(content);
    EXPECT_NE(
        error_of([&] { CryptAESKey::CreateFromFile(dir.file("missing"), wrapping()); }).find("error opening file"),
        std::string::npos);
}

TEST(WrappingKey, TakesExactlySixtyFourHexDigits)
{
    EXPECT_EQ(Tvl::WrappingKey::from_hex(std::string(62, '0') + "aF").bytes[31], 0xaf);
    for (std::string bad : {std::string(63, '0'), std::string(65, '0'), std::string(63, '0') + "g"}) {
        std::string message = error_of([&] { Tvl::WrappingKey::from_hex(bad); });
        EXPECT_NE(message.find("64 hexadecimal digits"), std::string::npos);
        EXPECT_EQ(message.find(bad), std::string::npos) << "the key must not be echoed";
    }
}

TEST(CryptAESBase, ChecksIvsKeysAndPadding)
{
    auto key = [] { return std::make_unique<Tvl::OsslCryptAESBaseKey>(); };
    Tvl::OsslCryptAESBase ecb(key(), Tvl::CryptAESBase::ecb);
    EXPECT_NE(error_of([&] { ecb.set_random_iv(); }).find("ecb mode only supports an empty iv"), std::string::npos);
    Tvl::OsslCryptAESBase cbc(key(), Tvl::CryptAESBase::cbc);
    EXPECT_NE(
        error_of([&] { cbc.set_iv(Bytes(15)); }).find("invalid size of iv (size=15, expected=16)"), std::string::npos);
    std::ostringstream fresh;
    cbc.print(fresh);
    EXPECT_EQ(fresh.str(),
        "CryptAESBase:\n  mode=cbc\n  blocksize=16\n  padding=true\n  iv=[" +
            std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") +
            "]\nCryptAESBaseKey:\n  size=256bit\n  bytes=[...]\n");
    EXPECT_EQ(cbc.encrypt({}).size(), 16u);
    EXPECT_EQ(cbc.encrypt(Bytes(16)).size(), 32u);
    EXPECT_EQ(cbc.decrypt(cbc.encrypt(Bytes(20, 7))), Bytes(20, 7));

    Tvl::OsslCryptAESBaseKey k;
    EXPECT_NE(error_of([&] { k.set_key_bytes(Bytes(40)); }).find("key with size of 40 bytes not supported"),
        std::string::npos);
    EXPECT_NE(error_of([&] { k.set_random_key_bytes(Tvl::CryptAESBaseKey::invalid); }).find("size of 0 bytes"),
        std::string::npos);
    k.set_key_bytes(Bytes(24, 1));
    EXPECT_EQ(k.key_type(), Tvl::CryptAESBaseKey::aes192);
    std::ostringstream printed;
    k.print(printed);
    EXPECT_NE(printed.str().find("192bit"), std::string::npos);

    Tvl::OsslCryptAESBase cfb(key(), Tvl::CryptAESBase::cfb8);
    EXPECT_FALSE(cfb.padding());
    EXPECT_EQ(cfb.encrypt(Bytes(5)).size(), 5u);
}

}  // namespace
