#pragma once
// Stored secrets as one-line texts: "{tvlaes}" and Base64 of a version byte, a fresh IV and the AES-256-CBC
// cipher text. The key lives in a key file ("tvlkey"), written wrapped under a 32-byte wrapping key that the
// caller passes in from its settings; plain version-1 key files are still read.

#include "foundation/basekit/crypt_aes_base.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Tvl {

inline constexpr const char* aes_text_tag = "{tvlaes}";

// The key under which key files are wrapped. Zeroed when dropped; never printed.
struct WrappingKey {
    std::array<uint8_t, 32> bytes {};
    // Exactly 64 hexadecimal digits, else Error bad_argument (the text is not repeated in the message).
    static WrappingKey from_hex(std::string_view hex);
    ~WrappingKey() { wipe_bytes(bytes.data(), bytes.size()); }
};

class CryptAESKey {
public:
    static std::unique_ptr<CryptAESKey> CreateFromFile(const std::string& path, const WrappingKey& wrapping);
    static std::unique_ptr<CryptAESKey> CreateFromRandomBytes(const WrappingKey& wrapping);
    ~CryptAESKey();
    CryptAESKey(const CryptAESKey&) = delete;
    CryptAESKey& operator=(const CryptAESKey&) = delete;

    // Writes a version-2 key file through a temporary file; the old file stays on failure.
    void save_to_file(const std::string& path);

private:
    friend class CryptAES;
    CryptAESKey() = default;
    void init_wrap_cipher(const WrappingKey& wrapping);
    void decompose_format(const Bytes& bytes);
    void decompose_v1_format(const Bytes& body);
    void decompose_v2_format(const Bytes& body);
    Bytes compose_format();

    std::unique_ptr<CryptAESBaseKey> key_;
    std::unique_ptr<CryptAESBase> wrap_cipher_;
};

class CryptAES {
public:
    explicit CryptAES(std::unique_ptr<CryptAESKey> key);
    virtual void print(std::ostream& out) const;
    virtual ~CryptAES();
    CryptAES(const CryptAES&) = delete;
    CryptAES& operator=(const CryptAES&) = delete;

    std::string encrypt(const std::string& plain);
    std::string encrypt(const Bytes& plain);
    Bytes decrypt(const std::string& tagged);
    void decrypt(const std::string& tagged, std::string& plain);

private:
    Bytes decompose_format(const Bytes& body);
    Bytes decompose_v1_format(const Bytes& rest);
    std::unique_ptr<CryptAESBase> cipher_;
};

}  // namespace Tvl
