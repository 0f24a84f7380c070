// Creating, finding and ending conversations, the fatal exit and the hand-over of a socket.

#include "libnetcomm/karvex.h"

#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Conversations alive; a handle is found here before its object is touched.
std::mutex live_mutex;
std::set<const Karvex*> live;

// The whole drain at the end of a conversation, however much the partner still sends.
constexpr int drain_seconds = 1;

const char builtin_logger[] =
    "<?xml version='1.0' encoding='ASCII'?><talvora><logger><target level='%d'include='type;msgNr;program;node;"
    "time'exclude='date;file;class;method;line'/><target formatter='line' sender='stdout'><file "
    "pathMask='karvex.log'/></target></logger></talvora>";

}  // namespace

KarvexSettings& karvex_settings()
{
    static KarvexSettings settings;
    return settings;
}

Karvex::Karvex()
    : active_(&plain_socket), crypt_mode(1), eye_catcher("EZA_PARM"), protocol(-1), autodetect_proto_trial_time_max(3)
{
}

Karvex::~Karvex()
{
    {
        std::lock_guard lock(live_mutex);
        live.erase(this);
    }
    std::memset(eye_catcher, 0, sizeof eye_catcher);
    std::memset(password, 0, sizeof password);
    std::memset(new_password, 0, sizeof new_password);
}

Karvex* Karvex::init(void** handle, const char* symdest, uint32_t* rc)
{
    KV_TRACE("Karvex::init", "libnetcomm version=%s, interface version=%d\n", version, if_version);
    if (handle)
        *handle = nullptr;
    const size_t n = symdest ? std::strlen(symdest) : 0;
    if (n == 0 || n > 19) {
        *rc = Rc::CM_PROGRAM_PARAMETER_CHECK;
        return nullptr;
    }
    *rc = Rc::CM_OK;
    KarvexSettings& s = karvex_settings();
    if (!s.logger_env_read) {
        s.logger_env_read = true;
        if (const char* xml = std::getenv("LOGGER_XML")) {
            String fallback;
            fallback.format(builtin_logger, 0);
            Logger::instance().init("library", "karvex", 0, xml, fallback.text(), nullptr, 0, nullptr);
        }
    }
    auto* k = new Karvex;
    {
        std::lock_guard lock(live_mutex);
        live.insert(k);
    }
    if (handle)
        *handle = k;
    init_protocol();
    init_crypt_mode();
    k->protocol = s.protocol;
    k->crypt_mode = s.crypt_mode;
    k->autodetect_proto_trial_time_max = s.trial_time_max;
    if (k->crypt_mode == 3 || k->crypt_mode == 4 || s.use_tls)
        k->configure_tls();
    std::strncpy(k->symdest, symdest, 19);
    return k;
}

void Karvex::configure_tls()
{
    KarvexSettings& s = karvex_settings();
    active_ = &tls_socket;
    tls_socket.set_client_cert(crypt_mode == 4);
    tls_socket.set_pem_ca(s.pem_ca.text());
    tls_socket.set_pem_chain(s.pem_chain.text());
    tls_socket.set_pem_key(s.pem_key.text());
    // An empty name is the program's way of saying "none".
    tls_socket.set_common_name(s.common_name.empty() ? nullptr : s.common_name.text());
    tls_socket.set_tls_version_max(s.tls_version_max);
    tls_socket.set_security_level(s.security_level);
}

Karvex* Karvex::find(void** handle, bool strict)
{
    Karvex* k = nullptr;
    if (handle && *handle) {
        std::lock_guard lock(live_mutex);
        auto* candidate = static_cast<const Karvex*>(*handle);
        if (live.count(candidate) && std::memcmp(candidate->eye_catcher, "EZA_PARM", 9) == 0)
            k = const_cast<Karvex*>(candidate);
    }
    if (!k && strict)
        abort("missing id in find()");
    return k;
}

void Karvex::abort(const char* message)
{
    KV_ERROR("Karvex::abort", "%s, aborting...\n", message);
    std::fprintf(stderr, "FATAL: %s\n", message);
    std::fflush(stderr);
    std::_Exit(2);
}

namespace {

[[noreturn]] void abort_with(const char* text)
{
    KV_ERROR("Karvex::abort", "%s", text);
    KV_ERROR("Karvex::abort", ", aborting...\n");
    std::fprintf(stderr, "%s, aborting...\n", text);
    std::fflush(stderr);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::_Exit(2);
}

}  // namespace

// Each width formats with its own conversion ("%d" for 32 bits, "%ld" for 64).
void Karvex::abort(const char* format, int32_t value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    abort_with(text);
}

void Karvex::abort(const char* format, int64_t value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, static_cast<long>(value));
    abort_with(text);
}

void Karvex::deal(uint32_t* rc)
{
    *rc = Rc::CM_OK;
    // A socket shut down by cm_shutdown is only closed: its conversation was ended at once.
    if (active_->handle() >= 0 && !active_->aborted()) {
        send_cont();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        active_->shutdown(drain_seconds);
        active_->close();
    }
    delete this;
}

void Karvex::tcp_deal(uint32_t* rc, bool final_record)
{
    if (final_record && active_->handle() >= 0 && !active_->aborted()) {
        send_cont();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A partner that keeps sending cannot hold the end longer than the drain limit.
        active_->shutdown(drain_seconds);
    }
    const int32_t code = active_->error_code();
    active_->close();
    drop_input();
    *rc = static_cast<uint32_t>(code);
    snd_block_len = 0;
    snd_block[0] = 0;
    KV_TRACE("Karvex::tcp_deal", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
}

int64_t Karvex::give_socket(uint32_t* rc)
{
    *rc = Rc::CM_OK;
    if (snd_block_len > 0) {
        write_block(rc);
        if (*rc != 0) {
            active_->close();
            delete this;
            return -1;
        }
    }
    const int duplicate = active_->duplicate_handle();
    if (duplicate < 0)
        *rc = Rc::GIVE_SOCKET_FAILED;
    // The duplicate carries the connection; the original descriptor is closed without a shutdown.
    active_->close();
    delete this;
    return duplicate < 0 ? -1 : duplicate;
}

const char* Karvex::get_tls_state_str() const { return crypt_mode >= 3 ? tls_socket.get_tls_state() : ""; }

void Karvex::shutdown_io() { active_->abort_io(); }

void Karvex::make_active(SocketBase& socket)
{
    drop_input();
    if (&socket == active_)
        return;
    socket.adopt_from(*active_);
    active_ = &socket;
}
