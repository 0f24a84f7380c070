#pragma once
// The AES cipher and key under the stored-secret texts, split into an abstract part that checks modes, IVs
// and key sizes and a back end that does the work (OpenSSL's EVP ciphers, bound at run time). A cipher owns
// its key; no key schedule outlives one encrypt or decrypt call, and key bytes are zeroed when dropped.

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace Tvl {

using Bytes = std::vector<uint8_t>;

// Overwrites bytes in a way the optimiser keeps.
void wipe_bytes(void* bytes, size_t length);
// Overwrites up to 64 KiB of the stack just below the caller's frame, where the callees of a call that handled
// a secret left their locals: libraries that convert or decrypt it keep no promise to wipe theirs.
void wipe_stack(size_t length);

class CryptAESBaseKey {
public:
    enum KeyType : int32_t { invalid = 0, aes128 = 1, aes192 = 2, aes256 = 3 };

    CryptAESBaseKey();
    CryptAESBaseKey(const CryptAESBaseKey&) = delete;
    CryptAESBaseKey& operator=(const CryptAESBaseKey&) = delete;
    virtual Bytes gen_key_bytes(KeyType type) = 0;
    virtual ~CryptAESBaseKey();
    virtual void print(std::ostream& out) const;

    // 16, 24 or 32 bytes; sets the type from the length.
    void set_key_bytes(const Bytes& bytes);
    void set_random_key_bytes(KeyType type);
    static size_t key_size(KeyType type);
    static const char* key_type_name(KeyType type);

    KeyType key_type() const { return type_; }
    const Bytes& key_bytes() const { return bytes_; }

private:
    KeyType type_ = aes256;
    Bytes bytes_;
};

// The key of the OpenSSL back end; its random bytes come from the system.
class OsslCryptAESBaseKey : public CryptAESBaseKey {
public:
    OsslCryptAESBaseKey();
    ~OsslCryptAESBaseKey() override;
    Bytes gen_key_bytes(KeyType type) override;
};

class CryptAESBase {
public:
    enum Mode : int32_t { cbc = 0, ecb = 1, cfb8 = 2 };
    static constexpr size_t block = 16;

    CryptAESBase(std::unique_ptr<CryptAESBaseKey> key, Mode mode);
    CryptAESBase(const CryptAESBase&) = delete;
    CryptAESBase& operator=(const CryptAESBase&) = delete;
    virtual Bytes gen_iv_bytes() = 0;
    virtual ~CryptAESBase();
    virtual Bytes encrypt(const Bytes& plain) = 0;
    virtual Bytes decrypt(const Bytes& cipher) = 0;
    virtual void print(std::ostream& out) const;

    // Empty in ecb mode, one block otherwise.
    void set_iv(const Bytes& iv);
    void set_random_iv();
    size_t block_size() const { return block; }
    Mode mode() const { return mode_; }
    bool padding() const { return padding_; }
    void set_padding(bool on) { padding_ = on; }
    const Bytes& iv() const { return iv_; }
    const CryptAESBaseKey& key() const { return *key_; }

private:
    Mode mode_;
    bool padding_;
    std::unique_ptr<CryptAESBaseKey> key_;
    Bytes iv_;
};

// AES through OpenSSL's EVP interface: one cipher context per call, freed (and cleansed) before returning.
class OsslCryptAESBase : public CryptAESBase {
public:
    OsslCryptAESBase(std::unique_ptr<CryptAESBaseKey> key, Mode mode);
    ~OsslCryptAESBase() override;
    Bytes gen_iv_bytes() override;
    Bytes encrypt(const Bytes& plain) override;
    Bytes decrypt(const Bytes& cipher) override;

private:
    Bytes run(const Bytes& input, bool encrypting);
};

}  // namespace Tvl
