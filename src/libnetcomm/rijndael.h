#pragma once
// AES (FIPS-197) in the table-driven form, for crypt mode 1's own cipher: it must work without OpenSSL.
// Whole 16-byte blocks only; chaining, padding and keys are the caller's.

#include <cstdint>

namespace Rijndael {

inline constexpr int max_round_keys = 60;

// Number of rounds (10, 12, 14), or 0 for a key length other than 128, 192 or 256 bits.
int setup_encrypt(uint32_t* round_keys, const uint8_t* key, int key_bits);
int setup_decrypt(uint32_t* round_keys, const uint8_t* key, int key_bits);
// Input and output may be the same block.
void encrypt_block(const uint32_t* round_keys, int rounds, const uint8_t in[16], uint8_t out[16]);
void decrypt_block(const uint32_t* round_keys, int rounds, const uint8_t in[16], uint8_t out[16]);

}  // namespace Rijndael
