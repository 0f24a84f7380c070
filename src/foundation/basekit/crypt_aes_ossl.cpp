// The EVP back end of the AES cipher.

#include "foundation/basekit/crypt_aes_base.h"

#include "foundation/basekit/crypt_helper.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/trace_log.h"

#include <openssl/evp.h>

namespace Tvl {

namespace {

const EVP_CIPHER* evp_cipher(CryptAESBase::Mode mode, CryptAESBaseKey::KeyType type)
{
    using Make = const EVP_CIPHER* (*)();
    static const Make table[3][3] = {
        {EVP_aes_128_cbc, EVP_aes_192_cbc, EVP_aes_256_cbc},
        {EVP_aes_128_ecb, EVP_aes_192_ecb, EVP_aes_256_ecb},
        {EVP_aes_128_cfb8, EVP_aes_192_cfb8, EVP_aes_256_cfb8},
    };
    if (mode < CryptAESBase::cbc || mode > CryptAESBase::cfb8 || type < CryptAESBaseKey::aes128 ||
        type > CryptAESBaseKey::aes256)
        return nullptr;
    return table[mode][type - 1]();
}

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

[[noreturn]] void fail(const char* what, const char* function)
{
    throw OsslError(OsslErrorCode(0), std::string(what) + " failed", TVL_LOCATION("crypt_aes_ossl", function));
}

}  // namespace

OsslCryptAESBase::OsslCryptAESBase(std::unique_ptr<CryptAESBaseKey> key, Mode mode) : CryptAESBase(std::move(key), mode)
{
    if (mode < cbc || mode > cfb8)
        throw Error(ErrorCode(unsupported), "unsupported mode=" + std::to_string(mode),
            TVL_LOCATION("crypt_aes_ossl", "Tvl::OsslCryptAESBase::OsslCryptAESBase"));
    TVL_TRACE(trace_trace, "Tvl::OsslCryptAESBase::OsslCryptAESBase") << "created OsslCryptAESBase" << std::endl;
}

OsslCryptAESBase::~OsslCryptAESBase()
{
    TVL_TRACE(trace_trace, "Tvl::OsslCryptAESBase::~OsslCryptAESBase") << "destroyed OsslCryptAESBase" << std::endl;
}

Bytes OsslCryptAESBase::gen_iv_bytes()
{
    Bytes bytes;
    CryptHelper::gen_random_data(bytes, block, false);
    return bytes;
}

Bytes OsslCryptAESBase::encrypt(const Bytes& plain)
{
    TVL_TRACE(trace_trace, "Tvl::OsslCryptAESBase::encrypt") << "encrypt()" << std::endl;
    return run(plain, true);
}

Bytes OsslCryptAESBase::decrypt(const Bytes& cipher)
{
    TVL_TRACE(trace_trace, "Tvl::OsslCryptAESBase::decrypt") << "decrypt()" << std::endl;
    return run(cipher, false);
}

Bytes OsslCryptAESBase::run(const Bytes& input, bool encrypting)
{
    const char* function = encrypting ? "Tvl::OsslCryptAESBase::encrypt" : "Tvl::OsslCryptAESBase::decrypt";
    const EVP_CIPHER* cipher = evp_cipher(mode(), key().key_type());
    if (!cipher)
        throw Error(
            ErrorCode(unsupported), "no cipher for this mode and key", TVL_LOCATION("crypt_aes_ossl", function));
    if (input.size() > static_cast<size_t>(INT32_MAX - 2 * block))
        throw Error(ErrorCode(bad_argument), "input too large", TVL_LOCATION("crypt_aes_ossl", function));
    CipherContext context;
    if (!context.ctx)
        fail("EVP_CIPHER_CTX_new()", function);
    if (EVP_CipherInit_ex(context.ctx, cipher, nullptr, key().key_bytes().data(), iv().empty() ? nullptr : iv().data(),
            encrypting ? 1 : 0) != 1)
        fail("EVP_CipherInit_ex()", function);
    if (mode() != cfb8 && EVP_CIPHER_CTX_set_padding(context.ctx, padding() ? 1 : 0) != 1)
        fail("EVP_CIPHER_CTX_set_padding()", function);

    // A padded block cipher grows the text by up to one block; without padding the size stays.
    size_t expected = input.size();
    if (encrypting && padding() && mode() != cfb8)
        expected = (input.size() / block + 1) * block;
    TVL_TRACE(trace_trace, function) << (encrypting ? "plaintext size=" : "ciphertext size=") << input.size()
                                     << (encrypting ? ", required ciphertext size=" : ", required plaintext size max=")
                                     << expected << std::endl;
    Bytes output(expected + block);
    int written = 0;
    int final_written = 0;
    if (EVP_CipherUpdate(context.ctx, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        fail("EVP_CipherUpdate()", function);
    if (EVP_CipherFinal_ex(context.ctx, output.data() + written, &final_written) != 1) {
        wipe_bytes(output.data(), output.size());
        fail(encrypting ? "EVP_EncryptFinal_ex()" : "EVP_DecryptFinal_ex()", function);
    }
    size_t total = static_cast<size_t>(written) + static_cast<size_t>(final_written);
    if (encrypting && total != expected)
        throw Error(ErrorCode(internal_error),
            "invalid number of encrypted bytes=" + std::to_string(total) +
                " from EVP_CipherFinal_ex(), expected=" + std::to_string(expected),
            TVL_LOCATION("crypt_aes_ossl", function));
    if (!encrypting)
        TVL_TRACE(trace_trace, function) << "actual plaintext size=" << total << std::endl;
    wipe_bytes(output.data() + total, output.size() - total);
    output.resize(total);
    return output;
}

}  // namespace Tvl
