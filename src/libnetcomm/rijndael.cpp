#include "libnetcomm/rijndael.h"

#include <bit>
#include <utility>

namespace Rijndael {
namespace {

struct Tables {
    uint8_t sbox[256];
    uint8_t inv_sbox[256];
    uint32_t te[4][256];
    uint32_t td[4][256];
    uint32_t rcon[10];
};

uint8_t xtime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

uint8_t multiply(uint8_t a, uint8_t b)
{
    uint8_t r = 0;
    while (b) {
        if (b & 1)
            r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

uint32_t rotate_right(uint32_t w, int bits) { return std::rotr(w, bits); }

// The S-box from the multiplicative inverse and the affine map, and the round tables from it.
Tables make_tables()
{
    Tables t {};
    uint8_t inverse[256] = {0};
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b)
            if (multiply(static_cast<uint8_t>(a), static_cast<uint8_t>(b)) == 1) {
                inverse[a] = static_cast<uint8_t>(b);
                break;
            }
    for (int i = 0; i < 256; ++i) {
        uint8_t x = inverse[i];
        uint8_t s = x;
        for (int k = 1; k < 5; ++k)
            s ^= static_cast<uint8_t>((x << k) | (x >> (8 - k)));
        s ^= 0x63;
        t.sbox[i] = s;
        t.inv_sbox[s] = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < 256; ++i) {
        uint8_t s = t.sbox[i];
        uint32_t e = (uint32_t(multiply(s, 2)) << 24) | (uint32_t(s) << 16) | (uint32_t(s) << 8) | multiply(s, 3);
        uint8_t v = t.inv_sbox[i];
        uint32_t d = (uint32_t(multiply(v, 14)) << 24) | (uint32_t(multiply(v, 9)) << 16) |
            (uint32_t(multiply(v, 13)) << 8) | multiply(v, 11);
        for (int k = 0; k < 4; ++k) {
            t.te[k][i] = rotate_right(e, 8 * k);
            t.td[k][i] = rotate_right(d, 8 * k);
        }
    }
    uint8_t r = 1;
    for (auto& c : t.rcon) {
        c = uint32_t(r) << 24;
        r = xtime(r);
    }
    return t;
}

const Tables& tables()
{
    static const Tables t = make_tables();
    return t;
}

uint32_t load(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void store(uint8_t* p, uint32_t w)
{
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}

uint32_t sub_word(uint32_t w)
{
    const uint8_t* s = tables().sbox;
    return (uint32_t(s[w >> 24]) << 24) | (uint32_t(s[(w >> 16) & 0xFF]) << 16) | (uint32_t(s[(w >> 8) & 0xFF]) << 8) |
        s[w & 0xFF];
}

int rounds_for(int key_bits)
{
    switch (key_bits) {
    case 128:
        return 10;
    case 192:
        return 12;
    case 256:
        return 14;
    default:
        return 0;
    }
}

}  // namespace

int setup_encrypt(uint32_t* rk, const uint8_t* key, int key_bits)
{
    const int rounds = rounds_for(key_bits);
    if (!rounds)
        return 0;
    const int nk = key_bits / 32;
    const int total = 4 * (rounds + 1);
    for (int i = 0; i < nk; ++i)
        rk[i] = load(key + 4 * i);
    for (int i = nk; i < total; ++i) {
        uint32_t w = rk[i - 1];
        if (i % nk == 0)
            w = sub_word((w << 8) | (w >> 24)) ^ tables().rcon[i / nk - 1];
        else if (nk > 6 && i % nk == 4)
            w = sub_word(w);
        rk[i] = rk[i - nk] ^ w;
    }
    return rounds;
}

int setup_decrypt(uint32_t* rk, const uint8_t* key, int key_bits)
{
    const int rounds = setup_encrypt(rk, key, key_bits);
    if (!rounds)
        return 0;
    for (int i = 0, j = 4 * rounds; i < j; i += 4, j -= 4)
        for (int k = 0; k < 4; ++k)
            std::swap(rk[i + k], rk[j + k]);
    const Tables& t = tables();
    for (int i = 4; i < 4 * rounds; ++i) {
        uint32_t w = rk[i];
        rk[i] = t.td[0][t.sbox[w >> 24]] ^ t.td[1][t.sbox[(w >> 16) & 0xFF]] ^ t.td[2][t.sbox[(w >> 8) & 0xFF]] ^
            t.td[3][t.sbox[w & 0xFF]];
    }
    return rounds;
}

namespace {

template <bool Encrypt> void crypt_block(const uint32_t* rk, int rounds, const uint8_t in[16], uint8_t out[16])
{
    const Tables& t = tables();
    const auto& tab = Encrypt ? t.te : t.td;
    const uint8_t* last = Encrypt ? t.sbox : t.inv_sbox;
    // Encryption takes the columns in the order 0,1,2,3 of ShiftRows, decryption in that of InvShiftRows.
    constexpr int o1 = Encrypt ? 1 : 3;
    constexpr int o3 = Encrypt ? 3 : 1;
    uint32_t s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = load(in + 4 * i) ^ rk[i];
    for (int r = 1; r < rounds; ++r) {
        uint32_t n[4];
        for (int i = 0; i < 4; ++i)
            n[i] = tab[0][s[i] >> 24] ^ tab[1][(s[(i + o1) % 4] >> 16) & 0xFF] ^ tab[2][(s[(i + 2) % 4] >> 8) & 0xFF] ^
                tab[3][s[(i + o3) % 4] & 0xFF] ^ rk[4 * r + i];
        for (int i = 0; i < 4; ++i)
            s[i] = n[i];
    }
    uint32_t n[4];
    for (int i = 0; i < 4; ++i)
        n[i] = ((uint32_t(last[s[i] >> 24]) << 24) | (uint32_t(last[(s[(i + o1) % 4] >> 16) & 0xFF]) << 16) |
                   (uint32_t(last[(s[(i + 2) % 4] >> 8) & 0xFF]) << 8) | last[s[(i + o3) % 4] & 0xFF]) ^
            rk[4 * rounds + i];
    for (int i = 0; i < 4; ++i)
        store(out + 4 * i, n[i]);
}

}  // namespace

void encrypt_block(const uint32_t* rk, int rounds, const uint8_t in[16], uint8_t out[16])
{
    crypt_block<true>(rk, rounds, in, out);
}

void decrypt_block(const uint32_t* rk, int rounds, const uint8_t in[16], uint8_t out[16])
{
    crypt_block<false>(rk, rounds, in, out);
}

}  // namespace Rijndael
