#include "libcardauth/libp11_helper.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/pko_id_scanners.h"

#include <openssl/err.h>
#include <openssl/x509.h>

#include <vector>

namespace Tvl {

struct Libp11Init::Loaded {
    PKCS11_CTX* ctx = nullptr;
    // Every read's list, the last one current: a key of an earlier read may still be held.
    std::vector<std::pair<PKCS11_SLOT*, unsigned int>> lists;
};

namespace {

const char* text(const char* value) { return value ? value : ""; }

// Contexts whose keys may outlive their interface; see handed_out_. Reachable for the rest of the process.
std::vector<std::unique_ptr<Libp11Init::Loaded>>& kept_contexts()
{
    static auto* kept = new std::vector<std::unique_ptr<Libp11Init::Loaded>>;
    return *kept;
}

}  // namespace

Libp11Init::Libp11Init(const std::string& module)
{
    ERR_load_PKCS11_strings();
    PKCS11_CTX* ctx = PKCS11_CTX_new();
    if (!ctx)
        throw Error(ErrorCode(null_pointer), "PKCS11_CTX_new() failed",
            TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::Libp11Init"));
    if (int rc = PKCS11_CTX_load(ctx, module.c_str()); rc != 0) {
        OsslErrorCode code(rc);
        PKCS11_CTX_free(ctx);
        throw OsslError(code, "PKCS11_CTX_load() failed to load PKCS#11 library '" + module + "'",
            TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::Libp11Init"));
    }
    loaded_ = std::make_unique<Loaded>();
    loaded_->ctx = ctx;
    TVL_LOG(trace_info) << "ctx: manufacturer=" << text(ctx->manufacturer) << ", description=" << text(ctx->description)
                        << std::endl;
    TVL_LOG(trace_info) << "libp11 initialized" << std::endl;
}

Libp11Init::~Libp11Init()
{
    if (handed_out_) {
        PKCS11_CTX_unload(loaded_->ctx);
        kept_contexts().push_back(std::move(loaded_));
    } else {
        for (const auto& [slots, count] : loaded_->lists)
            PKCS11_release_all_slots(loaded_->ctx, slots, count);
        PKCS11_CTX_unload(loaded_->ctx);
        PKCS11_CTX_free(loaded_->ctx);
    }
    TVL_LOG(trace_info) << "libp11 destroyed" << std::endl;
}

void Libp11Init::read_scard()
{
    pin_required_ = false;
    slot_ = nullptr;
    token_ = nullptr;
    PKCS11_SLOT* slots = nullptr;
    unsigned int count = 0;
    if (int rc = PKCS11_enumerate_slots(loaded_->ctx, &slots, &count); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_slots() failed",
            TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::read_scard"));
    loaded_->lists.emplace_back(slots, count);
    PKCS11_SLOT* slot = PKCS11_find_token(loaded_->ctx, slots, count);
    // A blank token cannot open a session, and libp11 then waits for one for ever: it holds no keys anyway.
    if (slot && slot->token && !slot->token->initialized) {
        TVL_LOG(trace_warn) << "token in slot '" << text(slot->description) << "' is not initialized" << std::endl;
        slot = nullptr;
    }
    if (!slot || !slot->token)
        throw Error(ErrorCode(empty), "PKCS11_find_token() failed",
            TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::read_scard"));
    slot_ = slot;
    token_ = slot->token;
    pin_required_ = token_->secureLogin == 0 && token_->loginRequired == 1;
    TVL_LOG(trace_info) << "slot: manufacturer=" << text(slot->manufacturer)
                        << ", description=" << text(slot->description) << std::endl;
    TVL_LOG(trace_info) << "token:\n"
                        << "  label:         " << text(token_->label) << "\n"
                        << "  manufacturer:  " << text(token_->manufacturer) << "\n"
                        << "  model:         " << text(token_->model) << "\n"
                        << "  serialnr:      " << text(token_->serialnr) << "\n"
                        << "  loginRequired: " << static_cast<int>(token_->loginRequired) << "\n"
                        << "  secureLogin:   " << static_cast<int>(token_->secureLogin) << std::endl;
    TVL_LOG(trace_info) << "libp11 read smart card" << std::endl;
}

bool Libp11Init::is_logged_in()
{
    int logged_in = 0;
    if (int rc = PKCS11_is_logged_in(slot_, 0, &logged_in); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_is_logged_in() failed",
            TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::is_logged_in"));
    return logged_in != 0;
}

void Libp11Init::authenticate(const std::string& pin)
{
    if (!token_)
        throw Error(
            ErrorCode(empty), "no smart card read", TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::authenticate"));
    if (!pin_required_)
        return;
    if (is_logged_in()) {
        TVL_LOG(trace_info) << "pin required but already logged-in" << std::endl;
        return;
    }
    TVL_LOG(trace_info) << "pin required - need login" << std::endl;
    if (pin.empty())
        throw Error(
            ErrorCode(empty), "no PIN specified", TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::authenticate"));
    if (int rc = PKCS11_login(slot_, 0, pin.c_str()); rc != 0)
        throw OsslError(
            OsslErrorCode(rc), "PKCS11_login() failed", TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::authenticate"));
    TVL_LOG(trace_info) << "logged-in successfully" << std::endl;
}

namespace {

// The objects of a token whose name, made as the key scanner makes it, is the one asked for.
template <class Object>
const Object* find_named(
    const PKCS11_TOKEN* token, const Object* objects, unsigned int count, const char* type, const std::string& name)
{
    const std::string label = text(token->label);
    for (unsigned int i = 0; i < count; ++i) {
        const std::string id = Pkcs11Libp11PkoIdScanner::id_text(objects[i].id, objects[i].id_len);
        if (Pkcs11Libp11PkoIdScanner::make_uri(label, id, text(objects[i].label), type) == name)
            return &objects[i];
    }
    return nullptr;
}

}  // namespace

EVP_PKEY* Libp11Init::read_private_key(const std::string& name)
{
    const char* where = "Tvl::Libp11Init::read_private_key";
    if (!token_)
        throw Error(ErrorCode(empty), "no smart card read", TVL_LOCATION("libp11_helper", where));
    PKCS11_KEY* keys = nullptr;
    unsigned int count = 0;
    if (int rc = PKCS11_enumerate_keys(token_, &keys, &count); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_keys() failed", TVL_LOCATION("libp11_helper", where));
    const PKCS11_KEY* key = find_named(token_, keys, count, "private", name);
    EVP_PKEY* loaded = key ? PKCS11_get_private_key(const_cast<PKCS11_KEY*>(key)) : nullptr;
    if (!loaded)
        throw OsslError(OsslErrorCode(0), "PKCS11_get_private_key() failed", TVL_LOCATION("libp11_helper", where));
    handed_out_ = true;
    TVL_LOG(trace_info) << "read private key: " << name << std::endl;
    return loaded;
}

X509* Libp11Init::read_certificate(const std::string& name)
{
    const char* where = "Tvl::Libp11Init::read_certificate";
    if (!token_)
        throw Error(ErrorCode(empty), "no smart card read", TVL_LOCATION("libp11_helper", where));
    PKCS11_CERT* certs = nullptr;
    unsigned int count = 0;
    if (int rc = PKCS11_enumerate_certs(token_, &certs, &count); rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_certs() failed", TVL_LOCATION("libp11_helper", where));
    const PKCS11_CERT* cert = find_named(token_, certs, count, "cert", name);
    if (!cert || !cert->x509)
        throw Error(ErrorCode(not_found), "error reading certificate", TVL_LOCATION("libp11_helper", where));
    X509* copy = X509_dup(cert->x509);
    if (!copy)
        throw Error(ErrorCode(null_pointer), "X509_dup() failed", TVL_LOCATION("libp11_helper", where));
    TVL_LOG(trace_info) << "read certificate: " << name << std::endl;
    return copy;
}

}  // namespace Tvl
