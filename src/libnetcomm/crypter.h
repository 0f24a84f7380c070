#pragma once
// Crypt mode 1: AES-256 in CBC with a zero IV over a count byte, filler and the plain text, under a key formed
// per operation from the key library's table and optional key material. The key library is loaded only to
// copy its table; the key is never stored, logged or traced, and wiped as soon as the schedule is built.
// The scheme that forms the key is our own: both ends must use the same key library.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class Crypter {
public:
    class Error : public std::exception {
    public:
        explicit Error(std::string message) : message_(std::move(message)) { }
        const char* what() const noexcept override { return message_.c_str(); }

    private:
        std::string message_;
    };

    // Null or "" loads default_library. Throws Crypter::Error.
    explicit Crypter(const char* library);
    ~Crypter();
    Crypter(const Crypter&) = delete;
    Crypter& operator=(const Crypter&) = delete;

    // Null: the material from the table alone. A path: 64 hexadecimal digits; -1 when they cannot be read.
    int set_key(const char* key_file);
    void clear_key();
    static int32_t crypt_size(int32_t n) { return ((n + 4) / 16 + 1) * 16; }
    // Returns the cipher length; out holds crypt_size(n) bytes.
    int32_t encrypt(const uint8_t* plain, uint8_t* out, int32_t n);
    // The plain length, or -1 when the count byte claims more than the cipher holds or n is no whole block.
    int32_t decrypt(const uint8_t* cipher, uint8_t* out, int32_t n);

    static constexpr const char* default_library = "libckvl-1.so";
    static constexpr int if_version = 1;

private:
    void derive_key();
    void make_key(uint8_t key[32]) const;

    std::vector<uint8_t> table_;
    uint8_t material_[32] = {};
};

// Fills with bytes of the system's random source.
void random_bytes(uint8_t* out, size_t n);
// Overwrites memory in a way the compiler keeps.
void secure_zero(void* p, size_t n);
