#include "libcardauth/capi_helper.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/card_folders.h"

#include <openssl/x509.h>

#include <cerrno>
#include <cstdio>

namespace Tvl {

namespace {

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string read_small_file(const std::string& path, const std::string& message, const char* location)
{
    if (!CardFolders::is_file(path))
        throw SysError(SysErrorCode(ENOENT), message, location);
    try {
        return Helper::read_file(path, 1 << 20);
    } catch (const ErrorBase&) {
        throw SysError(SysErrorCode(EIO), message, location);
    }
}

}  // namespace

CapiInit::CapiInit(const char* provider, const char* container, uint32_t flags)
{
    if (!container && flags == 0)
        flags = crypt_verifycontext;
    auto failure = [&] {
        std::string message = std::string("CryptAcquireContext() with prov_name=") + (provider ? provider : "nullptr") +
            ", key_container_name=" + (container ? container : "nullptr") + ", flags=0x" + hex(flags) + " failed";
        return SysError(SysErrorCode(ENOENT), message, TVL_LOCATION("capi_helper", "Tvl::CapiInit::CapiInit"));
    };
    if (provider) {
        provider_name_ = provider;
    } else {
        // The first provider folder stands for the system's default provider.
        auto providers = CardFolders::list_dirs(CardFolders::data_root() + "/providers");
        if (!providers.empty())
            provider_name_ = providers.front();
    }
    if (!CardFolders::is_plain_name(provider_name_) || !CardFolders::is_dir(CardFolders::provider_dir(provider_name_)))
        throw failure();
    folder_ = CardFolders::provider_dir(provider_name_);
    if (container) {
        container_name_ = container;
        if (!CardFolders::is_plain_name(container_name_) ||
            !CardFolders::is_dir(CardFolders::container_dir(provider_name_, container_name_)))
            throw failure();
        folder_ = CardFolders::container_dir(provider_name_, container_name_);
    } else if ((flags & crypt_verifycontext) != crypt_verifycontext) {
        // The default container of a provider is its first one.
        try {
            container_name_ = CapiHelper::get_container_name(*this);
            folder_ = CardFolders::container_dir(provider_name_, container_name_);
        } catch (const SysError& e) {
            TVL_LOG(trace_warn) << e.what() << std::endl;
        }
    }
    TVL_LOG(trace_info) << "capi initialized (provider=" << provider_name_ << (provider ? "" : " (default)")
                        << ", key_container=" << container_name_ << (container ? "" : " (default)") << ", flags=0x"
                        << hex(flags) << ")" << std::endl;
}

CapiInit::~CapiInit() { TVL_LOG(trace_info) << "capi destroyed" << std::endl; }

std::string CapiInit::key_type_to_str(uint32_t key_type)
{
    switch (key_type) {
    case 1:
        return "KEYEXCHANGE";
    case 2:
        return "SIGNATURE";
    default:
        return "unknown [val=" + std::to_string(key_type) + "]";
    }
}

std::string CapiInit::key_file(uint32_t key_type) const
{
    std::string stem = CardFolders::key_file_stem(key_type);
    if (stem.empty() || container_name_.empty())
        return {};
    return folder_ + "/" + stem + ".key";
}

bool CapiInit::has_key(uint32_t key_type) const
{
    std::string file = key_file(key_type);
    bool found = !file.empty() && CardFolders::is_file(file);
    TVL_LOG(trace_debug) << "key " << container_name_ << " with key_type " << key_type_to_str(key_type)
                         << (found ? " found" : " not found") << std::endl;
    return found;
}

void CapiInit::fetch_key(uint32_t key_type)
{
    key_held_ = false;
    std::string file = key_file(key_type);
    if (file.empty() || !CardFolders::is_file(file))
        throw SysError(SysErrorCode(file.empty() ? EINVAL : ENOENT),
            "CryptGetUserKey() with key_type=" + key_type_to_str(key_type) + " failed",
            TVL_LOCATION("capi_helper", "Tvl::CapiInit::fetch_key"));
    key_held_ = true;
    key_type_ = key_type;
    TVL_LOG(trace_info) << "fetched user key with key_type=" << key_type_to_str(key_type) << std::endl;
}

std::string CapiHelper::get_container_name(const CapiInit& context)
{
    if (!context.container_name().empty())
        return context.container_name();
    auto containers = CardFolders::list_dirs(CardFolders::provider_dir(context.provider_name()));
    if (containers.empty())
        throw SysError(SysErrorCode(ENOENT), "CryptGetProvParam(param=6, flags=0) failed",
            TVL_LOCATION("capi_helper", "Tvl::CapiProvParamReader::read"));
    return containers.front();
}

std::vector<std::string> CapiHelper::enum_containers(const CapiInit& context)
{
    std::vector<std::string> names;
    for (std::string& name : CardFolders::list_dirs(CardFolders::provider_dir(context.provider_name())))
        if (CardFolders::is_plain_name(name))
            names.push_back(std::move(name));
    return names;
}

CapiKeySpecs CapiHelper::get_keyspecs(const CapiInit& context)
{
    CapiKeySpecs specs;
    // An optional file "keyspec" in the provider folder holds the mask, as a provider reports it.
    std::string file = CardFolders::provider_dir(context.provider_name()) + "/keyspec";
    if (CardFolders::is_file(file)) {
        try {
            specs.mask = static_cast<uint32_t>(std::strtoul(Helper::read_file(file, 64).c_str(), nullptr, 0));
        } catch (const ErrorBase&) {
            specs.mask = 0;
        }
    }
    if (specs.mask == 0) {
        specs.mask = 3;
        TVL_LOG(trace_warn) << "keyspec mask is 0 -> updating it to " << 3 << std::endl;
    }
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if (specs.mask & bit)
            specs.key_types.push_back(bit);
    return specs;
}

std::string CapiHelper::get_key_certificate(const CapiInit& context)
{
    const std::string location_text = ::Tvl::error_location("capi_helper", __LINE__, "Tvl::CapiKeyParamReader::read");
    const char* location = location_text.c_str();
    std::string message = "CryptGetKeyParam(param=26, flags=0) failed";
    if (!context.key_held())
        throw SysError(SysErrorCode(EINVAL), message, location);
    std::string stem = CardFolders::key_file_stem(context.key_type());
    std::string pem = read_small_file(context.folder() + "/" + stem + ".crt", message, location);
    CardFolders::X509Ptr x509 = CardFolders::read_pem_cert(pem);
    if (!x509)
        return {};
    int length = i2d_X509(x509.get(), nullptr);
    std::string der(static_cast<size_t>(length > 0 ? length : 0), '\0');
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(x509.get(), &out);
    return der;
}

CapiPubKey::CapiPubKey(const CapiInit& context, uint32_t key_type)
{
    const std::string location_text = ::Tvl::error_location("capi_helper", __LINE__, "Tvl::CapiPubKey::CapiPubKey");
    const char* location = location_text.c_str();
    std::string stem = CardFolders::key_file_stem(key_type);
    std::string pem =
        read_small_file(context.folder() + "/" + stem + ".key", "CryptExportPublicKeyInfoEx() failed", location);
    CardFolders::PkeyPtr key = CardFolders::read_pem_key(pem);
    int length = key ? i2d_PUBKEY(key.get(), nullptr) : -1;
    if (length <= 0)
        throw SysError(SysErrorCode(EINVAL), "CryptEncodeObjectEx() failed", location);
    der.resize(static_cast<size_t>(length));
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_PUBKEY(key.get(), &out);
}

}  // namespace Tvl
