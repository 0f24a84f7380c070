#pragma once
// Base64 and random bytes for the stored-secret code, with two back ends behind one interface: the system
// path (our own codec and the kernel's random source), which every caller uses, and OpenSSL's, bound at run
// time. Both throw on failure; a text that is not valid Base64 is refused, never guessed at.

#include "foundation/basekit/crypt_aes_base.h"

#include <string>

namespace Tvl {

struct CryptHelper {
    static void base64_encode(const Bytes& bytes, std::string& text, bool use_ossl);
    static void base64_decode(const std::string& text, Bytes& bytes, bool use_ossl);
    static void gen_random_data(Bytes& bytes, size_t count, bool use_ossl);
    // The kernel's random source; fills all of length or throws SysError.
    static void system_random(uint8_t* bytes, size_t length);
};

struct OsslHelper {
    static void base64_encode(const Bytes& bytes, std::string& text);
    static void base64_decode(const std::string& text, Bytes& bytes);
    static void gen_random_data(Bytes& bytes, size_t count);
};

}  // namespace Tvl
