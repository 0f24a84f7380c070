#include "libnetcomm/crypter.h"

#include "foundation/basekit/dll_loader.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "libnetcomm/rijndael.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using get_version_fn = const char* (*)();
using version_check_fn = int (*)(int);
using keytab_size_fn = int64_t (*)();
using keytab_fn = const void* (*)();

void* symbol(Tvl::DllLoader& library, const char* name)
{
    try {
        return library.get_sym(name);
    } catch (const Tvl::SysError& e) {
        throw Crypter::Error(std::string("failed to get symbol '") + name + "': from dll '" + library.filename() +
            "': " + e.code().detail());
    }
}

// The AES schedule of a key formed for one operation; the formed key is wiped before this returns.
struct Schedule {
    uint32_t round_keys[Rijndael::max_round_keys];
    int rounds = 0;
    ~Schedule() { secure_zero(round_keys, sizeof round_keys); }
};

}  // namespace

Crypter::Crypter(const char* library)
{
    const std::string name = library && *library ? library : default_library;
    // Released on every path: the table is copied and the library is not kept.
    std::unique_ptr<Tvl::PosixDllLoader> holder;
    try {
        // Beside this library first, where the key library is installed.
        holder = Tvl::load_beside(name, reinterpret_cast<const void*>(&symbol), Tvl::BesideOrder::first);
    } catch (const Tvl::SysError& e) {
        throw Error("failed to load dll '" + name + "': " + e.code().detail());
    }
    auto get_version = reinterpret_cast<get_version_fn>(symbol(*holder, "kvl_get_version"));
    auto version_check = reinterpret_cast<version_check_fn>(symbol(*holder, "kvl_version_check"));
    if (version_check(if_version) != 0) {
        const char* version = get_version();
        throw Error("version check of dll '" + name + "' failed: expected if_version=" + std::to_string(if_version) +
            ", current dll version=" + (version ? version : ""));
    }
    auto keytab_size = reinterpret_cast<keytab_size_fn>(symbol(*holder, "kvl_get_keytab_size"));
    auto keytab = reinterpret_cast<keytab_fn>(symbol(*holder, "kvl_get_keytab"));
    const int64_t size = keytab_size();
    if (size <= 0 || size > (1 << 20))
        throw Error("key table of dll '" + name + "' has an invalid size " + std::to_string(size));
    table_.resize(static_cast<size_t>(size));
    const void* source = keytab();
    if (!source || keytab_size() != size)
        throw Error("key table of dll '" + name + "' is not available");
    std::memcpy(table_.data(), source, table_.size());
}

Crypter::~Crypter()
{
    clear_key();
    secure_zero(table_.data(), table_.size());
}

void Crypter::clear_key() { secure_zero(material_, sizeof material_); }

// Key material without a key file: two table values per byte.
void Crypter::derive_key()
{
    const size_t n = table_.size();
    for (size_t i = 0; i < 32; ++i)
        material_[i] = static_cast<uint8_t>(table_[(i * 37 + 11) % n] ^ table_[(i * 101 + 3) % n]);
}

int Crypter::set_key(const char* key_file)
{
    if (!key_file) {
        derive_key();
        return 0;
    }
    std::FILE* file = std::fopen(key_file, "rb");
    if (!file)
        return -1;
    char digits[64];
    const size_t got = std::fread(digits, 1, sizeof digits, file);
    std::fclose(file);
    int result = got == sizeof digits ? 0 : -1;
    const size_t n = table_.size();
    for (size_t i = 0; result == 0 && i < 32; ++i) {
        const int high = Tvl::Helper::hex_digit_value(digits[2 * i]);
        const int low = Tvl::Helper::hex_digit_value(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            result = -1;
        else
            material_[i] = static_cast<uint8_t>(((high << 4) | low) ^ table_[(i * 13 + 5) % n]);
    }
    secure_zero(digits, sizeof digits);
    if (result != 0)
        clear_key();
    return result;
}

// The AES key: each material byte selects a table value and is mixed with it and its neighbour.
void Crypter::make_key(uint8_t key[32]) const
{
    const size_t n = table_.size();
    for (size_t i = 0; i < 32; ++i) {
        const uint8_t m = material_[i];
        const uint8_t next = material_[(i + 1) % 32];
        key[i] = static_cast<uint8_t>(m ^ table_[(m + i * 29) % n] ^ static_cast<uint8_t>((next << 3) | (next >> 5)));
    }
}

int32_t Crypter::encrypt(const uint8_t* plain, uint8_t* out, int32_t n)
{
    const int32_t total = crypt_size(n);
    const int32_t k = total - n - 1;
    out[0] = static_cast<uint8_t>(k);
    random_bytes(out + 1, static_cast<size_t>(k));
    if (n > 0)
        std::memmove(out + k + 1, plain, static_cast<size_t>(n));
    Schedule schedule;
    uint8_t key[32];
    make_key(key);
    schedule.rounds = Rijndael::setup_encrypt(schedule.round_keys, key, 256);
    secure_zero(key, sizeof key);
    uint8_t previous[16] = {};
    for (int32_t off = 0; off < total; off += 16) {
        for (int i = 0; i < 16; ++i)
            out[off + i] ^= previous[i];
        Rijndael::encrypt_block(schedule.round_keys, schedule.rounds, out + off, out + off);
        std::memcpy(previous, out + off, 16);
    }
    return total;
}

int32_t Crypter::decrypt(const uint8_t* cipher, uint8_t* out, int32_t n)
{
    if (n < 16 || n % 16 != 0)
        return -1;
    std::vector<uint8_t> work(cipher, cipher + n);
    Schedule schedule;
    uint8_t key[32];
    make_key(key);
    schedule.rounds = Rijndael::setup_decrypt(schedule.round_keys, key, 256);
    secure_zero(key, sizeof key);
    uint8_t previous[16] = {};
    for (int32_t off = 0; off < n; off += 16) {
        uint8_t block[16];
        std::memcpy(block, &work[static_cast<size_t>(off)], 16);
        Rijndael::decrypt_block(schedule.round_keys, schedule.rounds, block, &work[static_cast<size_t>(off)]);
        for (int i = 0; i < 16; ++i)
            work[static_cast<size_t>(off + i)] ^= previous[i];
        std::memcpy(previous, block, 16);
    }
    const int32_t k = work[0];
    const int32_t plain = n - k - 1;
    if (plain >= 0)
        std::memcpy(out, work.data() + 1 + k, static_cast<size_t>(plain));
    secure_zero(work.data(), work.size());
    return plain < 0 ? -1 : plain;
}
