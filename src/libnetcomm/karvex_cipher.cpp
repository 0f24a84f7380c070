// The 500-character cipher texts of credentials and stored passwords: "D1" (AES under the key library's
// key) and "D3" (hexadecimal, for TLS). Damaged or foreign texts, over-long plain texts and a missing key
// file give an empty output and a trace line; the process lives on.

#include "foundation/basekit/helper.h"
#include "libnetcomm/codepage_list.h"
#include "libnetcomm/crypter.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstring>
#include <vector>

namespace {

constexpr int cipher_chars = 500;
// More than the 128 bytes of the other readers: the connection files and settings we write keep longer
// passwords in this form.
constexpr int d1_max_bytes = 240;

// Form, digit count and digits, filled with "0" to 500 characters.
void write_cipher(char* out, const char* form, const uint8_t* bytes, int count)
{
    std::memset(out, '0', cipher_chars);
    out[0] = form[0];
    out[1] = form[1];
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", 2 * count);
    std::memcpy(out + 2, digits, 3);
    bytesToHex(out + 5, bytes, count);
    out[cipher_chars] = 0;
}

// The bytes of a cipher text after its form, or false when the count or a digit is not sound.
bool read_cipher(
    const char* cipher, int max_bytes, const char* too_long, std::vector<uint8_t>& bytes, const char* method)
{
    int digits = 0;
    for (int i = 2; i < 5; ++i) {
        if (cipher[i] < '0' || cipher[i] > '9') {
            KV_ERROR(method, "invalid digit count in cipherstr\n");
            return false;
        }
        digits = digits * 10 + (cipher[i] - '0');
    }
    if (too_long && digits / 2 > max_bytes) {
        KV_ERROR(method, "%s\n", too_long);
        return false;
    }
    if (digits % 2 != 0 || digits / 2 > max_bytes || digits + 5 > cipher_chars) {
        KV_ERROR(method, "invalid digit count %d in cipherstr\n", digits);
        return false;
    }
    bytes.resize(static_cast<size_t>(digits / 2));
    for (int i = 0; i < digits / 2; ++i) {
        const int high = Tvl::Helper::hex_digit_value(cipher[5 + 2 * i]);
        const int low = high < 0 ? -1 : Tvl::Helper::hex_digit_value(cipher[6 + 2 * i]);
        if (low < 0) {
            KV_ERROR(method, "invalid hexadecimal digit in cipherstr\n");
            return false;
        }
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((high << 4) | low);
    }
    return true;
}

// The text, translated to the host code page when asked; false (traced) when it cannot be.
bool host_text(const char* text, int translate, std::vector<char>& work, int& count, const char* method)
{
    const size_t n = std::strlen(text);
    work.assign(2 * n + 1, 0);
    std::memcpy(work.data(), text, n);
    count = static_cast<int>(n);
    if (translate) {
        CodePageList& list = CodePageList::instance();
        if (list.add_shift_marks(work.data(), static_cast<int32_t>(work.size())) != 0) {
            KV_ERROR(method, "plaintext too long %ld\n", static_cast<long>(n));
            return false;
        }
        count = static_cast<int>(std::strlen(work.data()));
        list.to_host_dbcs(work.data(), count);
    }
    return true;
}

void plain_out(char* out, const char* text, int length, int translate, int out_size)
{
    std::vector<char> plain(text, text + length);
    plain.push_back(0);
    if (translate) {
        CodePageList::instance().from_host_dbcs(plain.data(), length);
        CodePageList::instance().strip_shift_marks(plain.data(), length + 1);
    }
    std::memset(out, 0, static_cast<size_t>(out_size));
    std::strncpy(out, plain.data(), static_cast<size_t>(out_size));
    out[out_size - 1] = 0;
    secure_zero(plain.data(), plain.size());
}

}  // namespace

void Karvex::encode_3(char* out, const char* text, int translate)
{
    out[0] = 0;
    std::vector<char> work;
    int count = 0;
    if (!host_text(text, translate, work, count, "Karvex::encrypt_3"))
        return;
    if (2 * count + 5 > cipher_chars) {
        KV_ERROR("Karvex::encrypt_3", "used_len too long %ld\n", static_cast<long>(2 * count + 5));
    } else {
        write_cipher(out, "D3", reinterpret_cast<const uint8_t*>(work.data()), count);
    }
    secure_zero(work.data(), work.size());
}

void Karvex::encode_1(char* out, const char* text, int translate)
{
    std::memset(out, 0, cipher_chars + 1);
    KarvexSettings& s = karvex_settings();
    try {
        Crypter crypter(s.kvl_dll.str());
        std::vector<char> work;
        int count = 0;
        if (!host_text(text, translate, work, count, "Karvex::encrypt_1"))
            return;
        if (crypter.set_key(s.crypt_key.empty() ? nullptr : s.crypt_key.text()) != 0) {
            KV_ERROR("Karvex::encrypt_1", "Cannot open keyfile\n");
            secure_zero(work.data(), work.size());
            return;
        }
        const int32_t size = Crypter::crypt_size(count);
        if (2 * size + 5 > cipher_chars) {
            KV_ERROR("Karvex::encrypt_1", "used_len too long %ld\n", static_cast<long>(2 * size + 5));
        } else {
            std::vector<uint8_t> cipher(static_cast<size_t>(size));
            crypter.encrypt(reinterpret_cast<const uint8_t*>(work.data()), cipher.data(), count);
            write_cipher(out, "D1", cipher.data(), size);
        }
        crypter.clear_key();
        secure_zero(work.data(), work.size());
    } catch (const Crypter::Error& e) {
        KV_TRACE("Karvex::encrypt_1", "Crypter() error: %s\n", e.what());
    }
}

void Karvex::encrypt(char* out, const char* text, int translate, int mode)
{
    if (mode == -1) {
        init_crypt_mode();
        mode = karvex_settings().crypt_mode;
    }
    if (mode == 1 || mode == 2)
        encode_1(out, text, translate);
    else if (mode == 3)
        encode_3(out, text, translate);
    else
        abort("invalid mode: %d in Karvex::encrypt", static_cast<int32_t>(mode));
}

void Karvex::encrypt_3(char* out, const char* text, int translate) { encode_3(out, text, translate); }

void Karvex::decrypt(char* out, const char* cipher, int translate, int out_size)
{
    if (!cipher)
        abort("FATAL: cipherstr is NULL in Karvex::decrypt\n");
    if (cipher[0] != 'D' || (cipher[1] != '1' && cipher[1] != '3')) {
        if (out_size > 0)
            out[0] = 0;
        return;
    }
    if (cipher[1] == '3') {
        decrypt_3(out, cipher, translate, out_size);
        return;
    }
    if (out_size < 1) {
        KV_ERROR("Karvex::decrypt_1", "zero or negative size in decrypt_1\n");
        return;
    }
    std::memset(out, 0, static_cast<size_t>(out_size));
    std::vector<uint8_t> bytes;
    if (!read_cipher(cipher, d1_max_bytes, "cipherlength too long in decrypt_1", bytes, "Karvex::decrypt_1"))
        return;
    if (bytes.size() < 16 || bytes.size() % 16 != 0) {
        KV_ERROR("Karvex::decrypt_1", "cipherlength %d is no whole number of blocks\n", static_cast<int>(bytes.size()));
        return;
    }
    KarvexSettings& s = karvex_settings();
    try {
        Crypter crypter(s.kvl_dll.str());
        if (crypter.set_key(s.crypt_key.empty() ? nullptr : s.crypt_key.text()) != 0) {
            KV_ERROR("Karvex::decrypt_1", "Cannot open keyfile\n");
            return;
        }
        std::vector<uint8_t> plain(bytes.size());
        const int32_t length = crypter.decrypt(bytes.data(), plain.data(), static_cast<int32_t>(bytes.size()));
        crypter.clear_key();
        if (length < 0) {
            KV_TRACE("Karvex::decrypt_1", "invalid plainlength=%d on decryption of cipherstr\n", length);
        } else {
            plain_out(out, reinterpret_cast<const char*>(plain.data()), length, translate, out_size);
        }
        secure_zero(plain.data(), plain.size());
    } catch (const Crypter::Error& e) {
        KV_TRACE("Karvex::decrypt_1", "Crypter() error: %s\n", e.what());
    }
}

void Karvex::decrypt_3(char* out, const char* cipher, int translate, int out_size)
{
    if (!cipher)
        abort("FATAL: cipherstr is NULL in Karvex::decrypt\n");
    if (out_size < 1) {
        KV_ERROR("Karvex::decrypt_3", "zero or negative size in decrypt_3\n");
        return;
    }
    std::memset(out, 0, static_cast<size_t>(out_size));
    if (cipher[0] != 'D' || cipher[1] != '3') {
        KV_ERROR("Karvex::decrypt_3", "decrypt_3: 'D3' missing in cipherstr\n");
        return;
    }
    std::vector<uint8_t> bytes;
    if (!read_cipher(cipher, (cipher_chars - 5) / 2, nullptr, bytes, "Karvex::decrypt_3"))
        return;
    plain_out(out, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), translate, out_size);
    secure_zero(bytes.data(), bytes.size());
}

void Karvex::send_crypted(const char* credential, uint32_t* rc, int mode)
{
    char text[101] = {};
    std::strncpy(text, credential, 100);
    // The conversation's own mode: the process-wide one may have changed since, and D3 needs TLS.
    if (mode == -1 || std::strlen(text) < 9)
        mode = crypt_mode;
    char cipher[cipher_chars + 1] = {};
    if (mode == 1 || mode == 2)
        encode_1(cipher, text, 1);
    else if (mode == 3)
        encode_3(cipher, text, 1);
    else
        abort("invalid mode: %d in Karvex::encrypt", static_cast<int32_t>(mode));
    secure_zero(text, sizeof text);
    if (cipher[0] != 'D') {
        *rc = Rc::CM_PROGRAM_PARAMETER_CHECK;
        return;
    }
    send_filter(cipher, cipher_chars, cipher_chars, rc, 0, 1);
    secure_zero(cipher, sizeof cipher);
}
