#include "foundation/basekit/crypt_helper.h"

#include "foundation/basekit/base64.h"
#include "foundation/basekit/error.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

namespace Tvl {

void CryptHelper::base64_encode(const Bytes& bytes, std::string& text, bool use_ossl)
{
    if (use_ossl)
        return OsslHelper::base64_encode(bytes, text);
    text = Base64::encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CryptHelper::base64_decode(const std::string& text, Bytes& bytes, bool use_ossl)
{
    if (use_ossl)
        return OsslHelper::base64_decode(text, bytes);
    auto decoded = Base64::decode(text);
    if (!decoded)
        throw Error(ErrorCode(bad_argument), "invalid base64 text",
            TVL_LOCATION("crypt_helper", "Tvl::CryptHelper::base64_decode"));
    bytes.assign(decoded->begin(), decoded->end());
    wipe_bytes(decoded->data(), decoded->size());
}

void CryptHelper::gen_random_data(Bytes& bytes, size_t count, bool use_ossl)
{
    if (use_ossl)
        return OsslHelper::gen_random_data(bytes, count);
    bytes.assign(count, 0);
    system_random(bytes.data(), count);
}

namespace {

struct BioChain {
    BIO* bio = nullptr;
    ~BioChain() { BIO_free_all(bio); }
};

[[noreturn]] void ossl_fail(const char* message, const char* function)
{
    throw OsslError(OsslErrorCode(0), message, TVL_LOCATION("ossl_helper", function));
}

}  // namespace

void OsslHelper::base64_encode(const Bytes& bytes, std::string& text)
{
    if (bytes.size() > INT_MAX)
        ossl_fail("input too large", "Tvl::OsslHelper::base64_encode");
    BioChain chain;
    BIO* b64 = BIO_new(BIO_f_base64());
    BIO* mem = BIO_new(BIO_s_mem());
    if (!b64 || !mem) {
        BIO_free(b64);
        BIO_free(mem);
        ossl_fail("BIO_new() failed", "Tvl::OsslHelper::base64_encode");
    }
    BIO_set_flags(b64, BIO_FLAGS_BASE64_NO_NL);
    chain.bio = BIO_push(b64, mem);
    if (!bytes.empty() &&
        BIO_write(chain.bio, bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size()))
        ossl_fail("BIO_write() failed", "Tvl::OsslHelper::base64_encode");
    if (BIO_ctrl(chain.bio, BIO_CTRL_FLUSH, 0, nullptr) != 1)
        ossl_fail("BIO_flush() failed", "Tvl::OsslHelper::base64_encode");
    char* data = nullptr;
    long size = BIO_ctrl(mem, BIO_CTRL_INFO, 0, &data);
    text.assign(data && size > 0 ? data : "", size > 0 ? static_cast<size_t>(size) : 0);
}

void OsslHelper::base64_decode(const std::string& text, Bytes& bytes)
{
    if (text.size() > INT_MAX)
        ossl_fail("input too large", "Tvl::OsslHelper::base64_decode");
    BioChain chain;
    BIO* b64 = BIO_new(BIO_f_base64());
    BIO* mem = BIO_new_mem_buf(text.c_str(), -1);
    if (!b64 || !mem) {
        BIO_free(b64);
        BIO_free(mem);
        ossl_fail("BIO_new() failed", "Tvl::OsslHelper::base64_decode");
    }
    BIO_set_flags(b64, BIO_FLAGS_BASE64_NO_NL);
    chain.bio = BIO_push(b64, mem);
    bytes.assign(text.size() + 1, 0);
    int count = text.empty() ? 0 : BIO_read(chain.bio, bytes.data(), static_cast<int>(text.size()));
    if (count < 0)
        ossl_fail("error decoding base64 text", "Tvl::OsslHelper::base64_decode");
    bytes.resize(static_cast<size_t>(count));
}

void OsslHelper::gen_random_data(Bytes& bytes, size_t count)
{
    if (count > INT_MAX)
        ossl_fail("error generating random data", "Tvl::OsslHelper::gen_random_data");
    bytes.assign(count, 0);
    if (count && RAND_priv_bytes(bytes.data(), static_cast<int>(count)) != 1)
        ossl_fail("error generating random data", "Tvl::OsslHelper::gen_random_data");
}

}  // namespace Tvl
