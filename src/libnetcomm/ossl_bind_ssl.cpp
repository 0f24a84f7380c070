// The OpenSSL functions of the TLS socket and the certificate stores, bound by file name at their first
// call (the shared code binds the memory and error-print functions itself). A process that never starts TLS
// never loads OpenSSL.

#include "foundation/basekit/ossl_bind.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

using Tvl::libcrypto_filename;
using Tvl::libssl_filename;

TVL_OSSL_BIND(libcrypto_filename, void, ERR_clear_error, (void), ())
TVL_OSSL_BIND(libcrypto_filename, char*, ERR_error_string, (unsigned long e, char* buf), (e, buf))
TVL_OSSL_BIND(libcrypto_filename, unsigned long, ERR_get_error, (void), ())
TVL_OSSL_BIND(libcrypto_filename, unsigned long, ERR_peek_error, (void), ())
TVL_OSSL_BIND(libcrypto_filename, void, CRYPTO_free, (void* ptr, const char* file, int line), (ptr, file, line))
TVL_OSSL_BIND(libcrypto_filename, X509*, d2i_X509, (X509 * *a, const unsigned char** in, long len), (a, in, len))
TVL_OSSL_BIND(libcrypto_filename, int, i2d_X509, (const X509* a, unsigned char** out), (a, out))
TVL_OSSL_BIND(libcrypto_filename, void, X509_free, (X509 * a), (a))
TVL_OSSL_BIND(libcrypto_filename, X509_NAME*, X509_get_subject_name, (const X509* a), (a))
TVL_OSSL_BIND(libcrypto_filename, X509_NAME*, X509_get_issuer_name, (const X509* a), (a))
TVL_OSSL_BIND(libcrypto_filename, int, X509_NAME_print_ex,
    (BIO * out, const X509_NAME* nm, int indent, unsigned long flags), (out, nm, indent, flags))
TVL_OSSL_BIND(libcrypto_filename, int, X509_NAME_get_text_by_NID, (const X509_NAME* name, int nid, char* buf, int len),
    (name, nid, buf, len))
TVL_OSSL_BIND(libcrypto_filename, int, X509_STORE_add_cert, (X509_STORE * xs, X509* x), (xs, x))
TVL_OSSL_BIND(libcrypto_filename, X509_STORE*, X509_STORE_new, (void), ())
TVL_OSSL_BIND(libcrypto_filename, void, X509_STORE_free, (X509_STORE * xs), (xs))
TVL_OSSL_BIND(libcrypto_filename, const char*, X509_verify_cert_error_string, (long n), (n))

TVL_OSSL_BIND(libssl_filename, int, SSL_CIPHER_get_bits, (const SSL_CIPHER* c, int* alg_bits), (c, alg_bits))
TVL_OSSL_BIND(libssl_filename, const char*, SSL_CIPHER_get_name, (const SSL_CIPHER* c), (c))
TVL_OSSL_BIND(libssl_filename, const char*, SSL_CIPHER_get_version, (const SSL_CIPHER* c), (c))
TVL_OSSL_BIND(
    libssl_filename, long, SSL_CTX_ctrl, (SSL_CTX * ctx, int cmd, long larg, void* parg), (ctx, cmd, larg, parg))
TVL_OSSL_BIND(libssl_filename, void, SSL_CTX_free, (SSL_CTX * ctx), (ctx))
TVL_OSSL_BIND(libssl_filename, X509_STORE*, SSL_CTX_get_cert_store, (const SSL_CTX* ctx), (ctx))
TVL_OSSL_BIND(libssl_filename, int, SSL_CTX_get_security_level, (const SSL_CTX* ctx), (ctx))
TVL_OSSL_BIND(libssl_filename, int, SSL_CTX_load_verify_locations, (SSL_CTX * ctx, const char* file, const char* path),
    (ctx, file, path))
TVL_OSSL_BIND(libssl_filename, SSL_CTX*, SSL_CTX_new, (const SSL_METHOD* meth), (meth))
TVL_OSSL_BIND(libssl_filename, int, SSL_CTX_set_cipher_list, (SSL_CTX * ctx, const char* str), (ctx, str))
TVL_OSSL_BIND(libssl_filename, uint64_t, SSL_CTX_set_options, (SSL_CTX * ctx, uint64_t op), (ctx, op))
TVL_OSSL_BIND(libssl_filename, void, SSL_CTX_set_security_level, (SSL_CTX * ctx, int level), (ctx, level))
TVL_OSSL_BIND(
    libssl_filename, void, SSL_CTX_set_verify, (SSL_CTX * ctx, int mode, SSL_verify_cb callback), (ctx, mode, callback))
TVL_OSSL_BIND(libssl_filename, void, SSL_CTX_set_verify_depth, (SSL_CTX * ctx, int depth), (ctx, depth))
TVL_OSSL_BIND(libssl_filename, int, SSL_CTX_use_PrivateKey, (SSL_CTX * ctx, EVP_PKEY* pkey), (ctx, pkey))
TVL_OSSL_BIND(
    libssl_filename, int, SSL_CTX_use_PrivateKey_file, (SSL_CTX * ctx, const char* file, int type), (ctx, file, type))
TVL_OSSL_BIND(libssl_filename, int, SSL_CTX_use_certificate, (SSL_CTX * ctx, X509* x), (ctx, x))
TVL_OSSL_BIND(libssl_filename, int, SSL_CTX_use_certificate_chain_file, (SSL_CTX * ctx, const char* file), (ctx, file))
TVL_OSSL_BIND(libssl_filename, int, SSL_accept, (SSL * ssl), (ssl))
TVL_OSSL_BIND(libssl_filename, int, SSL_connect, (SSL * ssl), (ssl))
TVL_OSSL_BIND(libssl_filename, void, SSL_free, (SSL * ssl), (ssl))
TVL_OSSL_BIND(libssl_filename, X509*, SSL_get1_peer_certificate, (const SSL* s), (s))
TVL_OSSL_BIND(libssl_filename, const SSL_CIPHER*, SSL_get_current_cipher, (const SSL* s), (s))
TVL_OSSL_BIND(libssl_filename, int, SSL_get_error, (const SSL* s, int ret_code), (s, ret_code))
TVL_OSSL_BIND(libssl_filename, long, SSL_get_verify_result, (const SSL* ssl), (ssl))
TVL_OSSL_BIND(libssl_filename, const char*, SSL_get_version, (const SSL* s), (s))
TVL_OSSL_BIND(libssl_filename, SSL*, SSL_new, (SSL_CTX * ctx), (ctx))
TVL_OSSL_BIND(libssl_filename, int, SSL_peek, (SSL * ssl, void* buf, int num), (ssl, buf, num))
TVL_OSSL_BIND(libssl_filename, int, SSL_pending, (const SSL* s), (s))
TVL_OSSL_BIND(libssl_filename, int, SSL_read, (SSL * ssl, void* buf, int num), (ssl, buf, num))
TVL_OSSL_BIND(libssl_filename, int, SSL_set_fd, (SSL * s, int fd), (s, fd))
TVL_OSSL_BIND(
    libssl_filename, void, SSL_set_info_callback, (SSL * ssl, void (*cb)(const SSL* ssl, int type, int val)), (ssl, cb))
TVL_OSSL_BIND(libssl_filename, int, SSL_shutdown, (SSL * s), (s))
TVL_OSSL_BIND(libssl_filename, const char*, SSL_state_string, (const SSL* s), (s))
TVL_OSSL_BIND(libssl_filename, int, SSL_write, (SSL * ssl, const void* buf, int num), (ssl, buf, num))
TVL_OSSL_BIND(libssl_filename, const SSL_METHOD*, TLS_client_method, (void), ())
TVL_OSSL_BIND(libssl_filename, const SSL_METHOD*, TLS_server_method, (void), ())
