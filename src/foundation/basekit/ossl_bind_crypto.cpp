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
