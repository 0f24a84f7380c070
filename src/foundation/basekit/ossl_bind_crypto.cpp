// The libcrypto functions that the shared code calls, bound at run time.

#include "foundation/basekit/ossl_bind.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/rand.h>

using Tvl::libcrypto_filename;

TVL_OSSL_BIND(libcrypto_filename, BIO*, BIO_new, (const BIO_METHOD* type), (type))
TVL_OSSL_BIND(libcrypto_filename, const BIO_METHOD*, BIO_s_mem, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const BIO_METHOD*, BIO_f_base64, (void), ())
TVL_OSSL_BIND(libcrypto_filename, BIO*, BIO_new_mem_buf, (const void* buf, int len), (buf, len))
TVL_OSSL_BIND(libcrypto_filename, BIO*, BIO_push, (BIO * b, BIO* append), (b, append))
TVL_OSSL_BIND(libcrypto_filename, void, BIO_set_flags, (BIO * b, int flags), (b, flags))
TVL_OSSL_BIND(libcrypto_filename, int, BIO_write, (BIO * b, const void* data, int dlen), (b, data, dlen))
TVL_OSSL_BIND(libcrypto_filename, int, BIO_read, (BIO * b, void* data, int dlen), (b, data, dlen))
TVL_OSSL_BIND(libcrypto_filename, long, BIO_ctrl, (BIO * bp, int cmd, long larg, void* parg), (bp, cmd, larg, parg))
TVL_OSSL_BIND(libcrypto_filename, int, BIO_free, (BIO * a), (a))
TVL_OSSL_BIND(libcrypto_filename, void, BIO_free_all, (BIO * a), (a))
TVL_OSSL_BIND(libcrypto_filename, void, ERR_print_errors, (BIO * bp), (bp))
TVL_OSSL_BIND(libcrypto_filename, int, RAND_priv_bytes, (unsigned char* buf, int num), (buf, num))

// AES of the stored-secret texts.
#include <openssl/evp.h>

TVL_OSSL_BIND(libcrypto_filename, EVP_CIPHER_CTX*, EVP_CIPHER_CTX_new, (void), ())
TVL_OSSL_BIND(libcrypto_filename, void, EVP_CIPHER_CTX_free, (EVP_CIPHER_CTX * ctx), (ctx))
TVL_OSSL_BIND(libcrypto_filename, int, EVP_CipherInit_ex,
    (EVP_CIPHER_CTX * ctx, const EVP_CIPHER* type, ENGINE* impl, const unsigned char* key, const unsigned char* iv,
        int enc),
    (ctx, type, impl, key, iv, enc))
TVL_OSSL_BIND(libcrypto_filename, int, EVP_CIPHER_CTX_set_padding, (EVP_CIPHER_CTX * c, int pad), (c, pad))
TVL_OSSL_BIND(libcrypto_filename, int, EVP_CipherUpdate,
    (EVP_CIPHER_CTX * ctx, unsigned char* out, int* outl, const unsigned char* in, int inl), (ctx, out, outl, in, inl))
TVL_OSSL_BIND(libcrypto_filename, int, EVP_CipherFinal_ex, (EVP_CIPHER_CTX * ctx, unsigned char* outm, int* outl),
    (ctx, outm, outl))
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_128_cbc, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_192_cbc, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_256_cbc, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_128_ecb, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_192_ecb, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_256_ecb, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_128_cfb8, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_192_cfb8, (void), ())
TVL_OSSL_BIND(libcrypto_filename, const EVP_CIPHER*, EVP_aes_256_cfb8, (void), ())
