#include "foundation/basekit/crypt_aes.h"

#include "foundation/basekit/crypt_helper.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/trace_log.h"

#include <cstdio>
#include <cstring>

namespace Tvl {

namespace {

constexpr char magic[] = "tvlkey";
constexpr size_t magic_size = 6;
constexpr size_t key_file_max = 1024;

// Bytes that are wiped when they go out of scope.
struct SecretBytes {
    Bytes bytes;
    ~SecretBytes() { wipe_bytes(bytes.data(), bytes.size()); }
};

std::string hex_byte(uint8_t byte)
{
    char text[4];
    std::snprintf(text, sizeof text, "%x", byte);
    return text;
}

[[noreturn]] void unsupported_error(const std::string& message, const char* function)
{
    throw Error(ErrorCode(unsupported), message, TVL_LOCATION("crypt_aes", function));
}

}  // namespace

WrappingKey WrappingKey::from_hex(std::string_view hex)
{
    WrappingKey key;
    bool valid = hex.size() == 2 * key.bytes.size();
    for (size_t i = 0; valid && i < key.bytes.size(); ++i) {
        int high = Helper::hex_digit_value(hex[2 * i]);
        int low = Helper::hex_digit_value(hex[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        key.bytes[i] = static_cast<uint8_t>(valid ? high << 4 | low : 0);
    }
    if (!valid)
        throw Error(ErrorCode(bad_argument), "the wrapping key must be 64 hexadecimal digits",
            TVL_LOCATION("crypt_aes", "Tvl::WrappingKey::from_hex"));
    return key;
}

std::unique_ptr<CryptAESKey> CryptAESKey::CreateFromFile(const std::string& path, const WrappingKey& wrapping)
{
    std::unique_ptr<CryptAESKey> key(new CryptAESKey);
    key->init_wrap_cipher(wrapping);
    std::string content = Helper::trim_eol(Helper::read_file(path, key_file_max));
    SecretBytes bytes;
    CryptHelper::base64_decode(content, bytes.bytes, false);
    wipe_bytes(content.data(), content.size());
    key->decompose_format(bytes.bytes);
    TVL_TRACE(trace_trace, "Tvl::CryptAESKey::CreateFromFile")
        << "created CryptAESKey from file '" << path << "'" << std::endl;
    return key;
}

std::unique_ptr<CryptAESKey> CryptAESKey::CreateFromRandomBytes(const WrappingKey& wrapping)
{
    std::unique_ptr<CryptAESKey> key(new CryptAESKey);
    key->key_ = std::make_unique<OsslCryptAESBaseKey>();
    key->key_->set_random_key_bytes(CryptAESBaseKey::aes256);
    key->init_wrap_cipher(wrapping);
    TVL_TRACE(trace_trace, "Tvl::CryptAESKey::CreateFromRandomBytes")
        << "created CryptAESKey from random bytes" << std::endl;
    return key;
}

CryptAESKey::~CryptAESKey()
{
    TVL_TRACE(trace_trace, "Tvl::CryptAESKey::~CryptAESKey") << "destroyed CryptAESKey" << std::endl;
}

void CryptAESKey::init_wrap_cipher(const WrappingKey& wrapping)
{
    auto key = std::make_unique<OsslCryptAESBaseKey>();
    key->set_key_bytes(Bytes(wrapping.bytes.begin(), wrapping.bytes.end()));
    wrap_cipher_ = std::make_unique<OsslCryptAESBase>(std::move(key), CryptAESBase::cbc);
    wrap_cipher_->set_padding(false);
}

void CryptAESKey::decompose_format(const Bytes& bytes)
{
    if (bytes.size() < magic_size + 1)
        unsupported_error("unsupported key file size", "Tvl::CryptAESKey::decompose_format");
    if (std::memcmp(bytes.data(), magic, magic_size) != 0)
        unsupported_error("expected magic number=\"" + Helper::hex_dump(magic, magic_size, " ") + "\" but got \"" +
                Helper::hex_dump(bytes.data(), magic_size, " ") + "\"",
            "Tvl::CryptAESKey::decompose_format");
    SecretBytes body {Bytes(bytes.begin() + magic_size + 1, bytes.end())};
    switch (bytes[magic_size]) {
    case 1:
        return decompose_v1_format(body.bytes);
    case 2:
        return decompose_v2_format(body.bytes);
    default:
        unsupported_error("key file version 0x" + hex_byte(bytes[magic_size]) + " not supported",
            "Tvl::CryptAESKey::decompose_format");
    }
}

void CryptAESKey::decompose_v1_format(const Bytes& body)
{
    if (body.size() != 32)
        unsupported_error("unsupported key file size", "Tvl::CryptAESKey::decompose_v1_format");
    key_ = std::make_unique<OsslCryptAESBaseKey>();
    key_->set_key_bytes(body);
}

void CryptAESKey::decompose_v2_format(const Bytes& body)
{
    if (body.size() != 48)
        unsupported_error("unsupported key file size", "Tvl::CryptAESKey::decompose_v2_format");
    wrap_cipher_->set_iv(Bytes(body.begin(), body.begin() + 16));
    SecretBytes plain {wrap_cipher_->decrypt(Bytes(body.begin() + 16, body.end()))};
    key_ = std::make_unique<OsslCryptAESBaseKey>();
    key_->set_key_bytes(plain.bytes);
}

Bytes CryptAESKey::compose_format()
{
    Bytes bytes(magic, magic + magic_size);
    bytes.push_back(2);
    wrap_cipher_->set_random_iv();
    bytes.insert(bytes.end(), wrap_cipher_->iv().begin(), wrap_cipher_->iv().end());
    Bytes wrapped = wrap_cipher_->encrypt(key_->key_bytes());
    bytes.insert(bytes.end(), wrapped.begin(), wrapped.end());
    return bytes;
}

void CryptAESKey::save_to_file(const std::string& path)
{
    if (!key_)
        throw Error(ErrorCode(invalid_state), "the key has been handed over",
            TVL_LOCATION("crypt_aes", "Tvl::CryptAESKey::save_to_file"));
    std::string text;
    CryptHelper::base64_encode(compose_format(), text, false);
    // The key unlocks every stored password: only its owner may read it.
    Helper::write_file(path, Helper::append_crlf(text), true);
}

CryptAES::CryptAES(std::unique_ptr<CryptAESKey> key)
{
    if (!key || !key->key_)
        throw Error(ErrorCode(null_pointer), "no key given", TVL_LOCATION("crypt_aes", "Tvl::CryptAES::CryptAES"));
    cipher_ = std::make_unique<OsslCryptAESBase>(std::move(key->key_), CryptAESBase::cbc);
    key.reset();
    TVL_TRACE(trace_trace, "Tvl::CryptAES::CryptAES") << "created CryptAES" << std::endl;
}

CryptAES::~CryptAES() { TVL_TRACE(trace_trace, "Tvl::CryptAES::~CryptAES") << "destroyed CryptAES" << std::endl; }

void CryptAES::print(std::ostream& out) const { cipher_->print(out); }

std::string CryptAES::encrypt(const std::string& plain) { return encrypt(Bytes(plain.begin(), plain.end())); }

std::string CryptAES::encrypt(const Bytes& plain)
{
    cipher_->set_random_iv();
    Bytes cipher = cipher_->encrypt(plain);
    Bytes body;
    body.reserve(1 + CryptAESBase::block + cipher.size());
    body.push_back(1);
    body.insert(body.end(), cipher_->iv().begin(), cipher_->iv().end());
    body.insert(body.end(), cipher.begin(), cipher.end());
    std::string text;
    CryptHelper::base64_encode(body, text, false);
    return aes_text_tag + text;
}

Bytes CryptAES::decrypt(const std::string& tagged)
{
    if (tagged.compare(0, std::strlen(aes_text_tag), aes_text_tag) != 0)
        unsupported_error(std::string("expected tag=") + aes_text_tag + " not found", "Tvl::CryptAES::decrypt");
    Bytes body;
    CryptHelper::base64_decode(tagged.substr(std::strlen(aes_text_tag)), body, false);
    return cipher_->decrypt(decompose_format(body));
}

void CryptAES::decrypt(const std::string& tagged, std::string& plain)
{
    SecretBytes bytes {decrypt(tagged)};
    plain.assign(bytes.bytes.begin(), bytes.bytes.end());
}

Bytes CryptAES::decompose_format(const Bytes& body)
{
    if (body.empty())
        unsupported_error("unsupported ciphertext size", "Tvl::CryptAES::decompose_format");
    if (body[0] != 1)
        unsupported_error("version 0x" + hex_byte(body[0]) + " not supported", "Tvl::CryptAES::decompose_format");
    return decompose_v1_format(Bytes(body.begin() + 1, body.end()));
}

Bytes CryptAES::decompose_v1_format(const Bytes& rest)
{
    if (rest.size() < 2 * CryptAESBase::block)
        unsupported_error("unsupported ciphertext size", "Tvl::CryptAES::decompose_v1_format");
    cipher_->set_iv(Bytes(rest.begin(), rest.begin() + CryptAESBase::block));
    return Bytes(rest.begin() + CryptAESBase::block, rest.end());
}

}  // namespace Tvl
