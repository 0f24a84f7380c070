#include "foundation/basekit/crypt_aes_base.h"

#include "foundation/basekit/crypt_helper.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/trace_log.h"

#include <cstring>

namespace Tvl {

void wipe_bytes(void* bytes, size_t length)
{
    auto* p = static_cast<volatile uint8_t*>(bytes);
    while (length--)
        *p++ = 0;
}

__attribute__((noinline)) void wipe_stack(size_t length)
{
    constexpr size_t kMost = 64 << 10;
    uint8_t area[kMost];
    // The top of the area lies next to the caller's frame.
    const size_t wiped = length < kMost ? length : kMost;
    wipe_bytes(area + kMost - wiped, wiped);
}

CryptAESBaseKey::CryptAESBaseKey() : bytes_(32, 0)
{
    TVL_TRACE(trace_trace, "Tvl::CryptAESBaseKey::CryptAESBaseKey") << "created CryptAESBaseKey" << std::endl;
}

CryptAESBaseKey::~CryptAESBaseKey()
{
    wipe_bytes(bytes_.data(), bytes_.size());
    TVL_TRACE(trace_trace, "Tvl::CryptAESBaseKey::~CryptAESBaseKey") << "destroyed CryptAESBaseKey" << std::endl;
}

size_t CryptAESBaseKey::key_size(KeyType type)
{
    switch (type) {
    case aes128:
        return 16;
    case aes192:
        return 24;
    case aes256:
        return 32;
    default:
        return 0;
    }
}

const char* CryptAESBaseKey::key_type_name(KeyType type)
{
    switch (type) {
    case aes128:
        return "128bit";
    case aes192:
        return "192bit";
    case aes256:
        return "256bit";
    default:
        return "invalid";
    }
}

void CryptAESBaseKey::set_key_bytes(const Bytes& bytes)
{
    KeyType type = bytes.size() == 16 ? aes128 : bytes.size() == 24 ? aes192 : bytes.size() == 32 ? aes256 : invalid;
    if (type == invalid)
        throw Error(ErrorCode(internal_error),
            "key with size of " + std::to_string(bytes.size()) + " bytes not supported",
            TVL_LOCATION("crypt_aes_base", "Tvl::CryptAESBaseKey::set_key_bytes"));
    wipe_bytes(bytes_.data(), bytes_.size());
    bytes_ = bytes;
    type_ = type;
}

void CryptAESBaseKey::set_random_key_bytes(KeyType type)
{
    Bytes bytes = gen_key_bytes(type);
    set_key_bytes(bytes);
    wipe_bytes(bytes.data(), bytes.size());
}

void CryptAESBaseKey::print(std::ostream& out) const
{
    // The key bytes themselves are never written.
    out << "CryptAESBaseKey:\n  size=" << key_type_name(type_) << "\n  bytes=[...]\n";
}

OsslCryptAESBaseKey::OsslCryptAESBaseKey()
{
    TVL_TRACE(trace_trace, "Tvl::OsslCryptAESBaseKey::OsslCryptAESBaseKey")
        << "created OsslCryptAESBaseKey" << std::endl;
}

OsslCryptAESBaseKey::~OsslCryptAESBaseKey()
{
    TVL_TRACE(trace_trace, "Tvl::OsslCryptAESBaseKey::~OsslCryptAESBaseKey")
        << "destroyed OsslCryptAESBaseKey" << std::endl;
}

Bytes OsslCryptAESBaseKey::gen_key_bytes(KeyType type)
{
    Bytes bytes;
    CryptHelper::gen_random_data(bytes, key_size(type), false);
    return bytes;
}

CryptAESBase::CryptAESBase(std::unique_ptr<CryptAESBaseKey> key, Mode mode)
    : mode_(mode), padding_(mode != cfb8), key_(std::move(key)), iv_(mode == ecb ? 0 : block, 0)
{
    if (!key_)
        throw Error(
            ErrorCode(null_pointer), "no key given", TVL_LOCATION("crypt_aes_base", "Tvl::CryptAESBase::CryptAESBase"));
    TVL_TRACE(trace_trace, "Tvl::CryptAESBase::CryptAESBase") << "created CryptAESBase" << std::endl;
}

CryptAESBase::~CryptAESBase()
{
    TVL_TRACE(trace_trace, "Tvl::CryptAESBase::~CryptAESBase") << "destroyed CryptAESBase" << std::endl;
}

void CryptAESBase::set_iv(const Bytes& iv)
{
    if (mode_ == ecb && !iv.empty())
        throw Error(ErrorCode(internal_error), "ecb mode only supports an empty iv",
            TVL_LOCATION("crypt_aes_base", "Tvl::CryptAESBase::set_iv"));
    if (mode_ != ecb && iv.size() != block)
        throw Error(ErrorCode(internal_error),
            "invalid size of iv (size=" + std::to_string(iv.size()) + ", expected=" + std::to_string(block) + ")",
            TVL_LOCATION("crypt_aes_base", "Tvl::CryptAESBase::set_iv"));
    iv_ = iv;
}

void CryptAESBase::set_random_iv() { set_iv(gen_iv_bytes()); }

void CryptAESBase::print(std::ostream& out) const
{
    static const char* const modes[] = {"cbc", "ecb", "cfb8"};
    out << "CryptAESBase:\n  mode=" << (mode_ >= cbc && mode_ <= cfb8 ? modes[mode_] : "unknown")
        << "\n  blocksize=" << block << "\n  padding=" << (padding_ ? "true" : "false") << "\n  iv=["
        << Helper::hex_dump(iv_.data(), iv_.size(), " ") << "]\n";
    key_->print(out);
}

}  // namespace Tvl
