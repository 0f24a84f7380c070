#include "libcardauth/libp11_helper.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"

#include <openssl/err.h>

#include <map>
#include <memory>
#include <vector>

namespace Tvl {

struct Libp11Init::Shared {
    PKCS11_CTX* ctx = nullptr;
    std::string module;
    PKCS11_SLOT* slots = nullptr;
    unsigned int count = 0;
    // Lists of earlier reads: never released, since that closes every session on their slots.
    std::vector<std::pair<PKCS11_SLOT*, unsigned int>> earlier;
    std::vector<PKCS11_CTX*> abandoned;  // contexts of a module that was finalized under them
};

namespace {

// Kept reachable for the process; see the header.
std::map<std::string, Libp11Init::Shared>& contexts()
{
    static auto* all = new std::map<std::string, Libp11Init::Shared>;
    return *all;
}

const char* text(const char* value) { return value ? value : ""; }

}  // namespace

Libp11Init::Libp11Init(const std::string& module)
{
    auto& all = contexts();
    auto it = all.find(module);
    if (it == all.end()) {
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
        it = all.emplace(module, Shared {ctx, module}).first;
    }
    shared_ = &it->second;
    TVL_LOG(trace_info) << "ctx: manufacturer=" << text(shared_->ctx->manufacturer)
                        << ", description=" << text(shared_->ctx->description) << std::endl;
    TVL_LOG(trace_info) << "libp11 initialized" << std::endl;
}

Libp11Init::~Libp11Init() { TVL_LOG(trace_info) << "libp11 destroyed" << std::endl; }

void Libp11Init::read_scard()
{
    pin_required_ = false;
    slot_ = nullptr;
    token_ = nullptr;
    PKCS11_SLOT* slots = nullptr;
    unsigned int count = 0;
    int rc = PKCS11_enumerate_slots(shared_->ctx, &slots, &count);
    if (rc != 0) {
        // The module is one per process: the engine of an ended session finalized it under this context,
        // whose lists are gone with it. Loading it again starts afresh.
        TVL_LOG(trace_warn) << "PKCS11_enumerate_slots() failed, the module is loaded again" << std::endl;
        ERR_clear_error();
        PKCS11_CTX_unload(shared_->ctx);
        // The old context and its lists cannot be released (that would call into the finalized module): kept,
        // as earlier lists are, and a new context takes their place.
        if (shared_->slots)
            shared_->earlier.emplace_back(shared_->slots, shared_->count);
        shared_->abandoned.push_back(shared_->ctx);
        shared_->slots = nullptr;
        shared_->count = 0;
        shared_->ctx = PKCS11_CTX_new();
        rc = shared_->ctx ? PKCS11_CTX_load(shared_->ctx, shared_->module.c_str()) : -1;
        if (rc == 0)
            rc = PKCS11_enumerate_slots(shared_->ctx, &slots, &count);
    }
    if (rc != 0)
        throw OsslError(OsslErrorCode(rc), "PKCS11_enumerate_slots() failed",
            TVL_LOCATION("libp11_helper", "Tvl::Libp11Init::read_scard"));
    if (shared_->slots)
        shared_->earlier.emplace_back(shared_->slots, shared_->count);
    shared_->slots = slots;
    shared_->count = count;
    PKCS11_SLOT* slot = PKCS11_find_token(shared_->ctx, shared_->slots, shared_->count);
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

}  // namespace Tvl
