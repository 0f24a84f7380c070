// The client's logon: connect with retries, find the scheduler's protocol, identify the conversation, send the
// credentials, read the verdict, follow the hand-over and switch to TLS where the crypt mode asks for it.
// In crypt modes 3 and 4 nothing secret ever travels without TLS: a plain greeting of the older protocol ends
// the logon before anything is sent.

#include "foundation/basekit/ossl_scard_if.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void copy_version(char* target, const char* source)
{
    std::memset(target, 0, 9);
    std::memcpy(target, source, strnlen(source, 8));
}

}  // namespace

void Karvex::store_credential(char* field, const char* text, uint32_t* rc, const char* method, const char* skipped)
{
    if (crypt_mode == 4) {
        KV_TRACE(method, "%s", skipped);
        return;
    }
    const size_t n = text ? strnlen(text, 101) : 0;
    if (n == 0 || n > 100) {
        *rc = Rc::CM_SECURITY_NOT_VALID;
        return;
    }
    std::memset(field, 0, 101);
    std::memcpy(field, text, n);
    *rc = 0;
}

void Karvex::scsu(const char* text, uint32_t* rc)
{
    store_credential(user_id, text, rc, "Karvex::scsu", "WARNING: scsu call skipped (with PKI)\n");
}
void Karvex::scsp(const char* text, uint32_t* rc)
{
    store_credential(password, text, rc, "Karvex::scsp", "WARNING: scsp call skipped (with PKI)\n");
}
void Karvex::scsn(const char* text, uint32_t* rc)
{
    store_credential(new_password, text, rc, "Karvex::scsn", "WARNING: scsn call skipped (with PKI)\n");
}

void Karvex::set_tag(const char* text)
{
    std::memset(tag, 0, sizeof tag);
    if (text)
        std::strncpy(tag, text, 8);
}

bool Karvex::can_pwdchg() const
{
    KV_TRACE("Karvex::can_pwdchg", "Asked for 'can_pwdchg': avail=%ld, enabled=%ld\n", static_cast<long>(avail),
        static_cast<long>(enabled));
    return avail && enabled;
}

void Karvex::getpeer(uint32_t* rc, uint16_t* port, char* address)
{
    *rc = active_->get_peer(address, 40, port) ? 0 : static_cast<uint32_t>(active_->error_code());
}

void Karvex::initclient(uint32_t* rc, uint16_t port, const char* ip, int timeout, bool reuse, bool handshake)
{
    KarvexSettings& s = karvex_settings();
    if (!s.pki_done && !s.pki_if) {
        const char* init = std::getenv("KARVEX_PKI_INIT");
        if (init && std::strtoul(init, nullptr, 0) == 1) {
            const int result = init_pki();
            if (result != 0)
                KV_TRACE("Karvex::initclient", "WITH_PKI: init_pki() returned %d: PKI not available\n", result);
        }
    }
    tls_socket.set_scard_if(s.pki_if);
    if (crypt_mode == 4 && s.pki_if) {
        KV_TRACE("Karvex::initclient", "WITH_PKI: initclient(): calling ossl_load()\n");
        if (s.pki_if->ossl_load() != 0) {
            KV_TRACE("Karvex::initclient", "WITH_PKI: %s\n", s.pki_if->get_last_error_msg());
            *rc = Rc::HANDSHAKE_FAILED;
            return;
        }
    }
    if (timeout <= 0)
        timeout = 60;
    // A new logon: its first failure is shown, whatever an earlier one showed.
    plain_socket.clear_error();
    tls_socket.clear_error();
    KV_TRACE("Karvex::initclient", "Connecting to %s:%d (timeout=%d)\n", ip, port, timeout);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(timeout);
    for (;;) {
        *rc = 0;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        active_->set_connect_timeout_ms(left.count() > 0 ? static_cast<int>(left.count()) : 1);
        bool ok = active_->connect(ip, port, reuse);
        const bool connected = ok;
        if (ok)
            KV_TRACE("Karvex::initclient", "Connected to %s:%d\n", ip, port);
        if (ok && handshake)
            ok = active_->init_client();
        if (ok) {
            active_->clear_error();
            return;
        }
        *rc = static_cast<uint32_t>(active_->error_code() ? active_->error_code() : Rc::WSAECONNREFUSED);
        active_->close();
        // A retry cannot mend a name that does not resolve or a handshake that the server refused; a refused
        // or timed-out connect may be a server that is still starting.
        const bool permanent = *rc == Rc::CERT_NOT_VERIFIED || *rc == Rc::WSAHOST_NOT_FOUND ||
            *rc == Rc::WSANO_RECOVERY || *rc == Rc::WSANO_DATA || *rc == Rc::WSAEAFNOSUPPORT ||
            (connected && *rc == Rc::UNKNOWN_SOCKET_ERROR);
        if (permanent) {
            KV_ERROR("Karvex::initclient", "initclient() rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
            return;
        }
        if (std::chrono::steady_clock::now() + std::chrono::milliseconds(200) > deadline) {
            KV_ERROR("Karvex::initclient", "connect rc = %d (%s)\n", static_cast<int>(*rc),
                Rc::cm_rc2str(static_cast<int32_t>(*rc)));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

int Karvex::parse_scheduler_protocol(const char* text)
{
    if (!std::strstr(text, "PROTOCOL=1"))
        return 0;
    KV_TRACE("Karvex::parse_scheduler_protocol", "Scheduler says '%s'\n", "PROTOCOL=1");
    return 1;
}

// The first non-empty record; a failed or ending receive gives -1 with its code.
int32_t Karvex::receive_not_empty(char* buffer, uint32_t* rc)
{
    for (;;) {
        const int32_t n = rcv(buffer, -1, rc, 0, 0);
        if (n > 0)
            return n;
        if (n < 0 || *rc != 0 || active_->handle() < 0) {
            if (*rc == 0)
                *rc = Rc::HANDSHAKE_FAILED;
            return -1;
        }
    }
}

bool Karvex::autodetect_protocol(uint32_t* rc, char* buffer, int32_t* length)
{
    KV_TRACE("Karvex::autodetect_protocol", "autodetecting protocol\n");
    KV_TRACE("Karvex::autodetect_protocol", "switching to simple socket\n");
    make_active(plain_socket);
    const int32_t saved = rcv_timeout;
    if (crypt_mode >= 3) {
        KV_TRACE("Karvex::autodetect_protocol", "waiting %ds max on simple socket for server response\n",
            autodetect_proto_trial_time_max);
        rcv_timeout = autodetect_proto_trial_time_max < 1 ? -1 : autodetect_proto_trial_time_max;
    }
    *length = rcv(buffer, -1, rc, 0, 0);
    rcv_timeout = saved;
    if (*length == 0) {
        *rc = Rc::HANDSHAKE_FAILED;
        return false;
    }
    if (*length > 0) {
        protocol = parse_scheduler_protocol(buffer);
        KV_TRACE("Karvex::autodetect_protocol", "Detected protocol %d\n", protocol);
        // A plain greeting without the newer protocol would carry the credentials without TLS.
        if (crypt_mode >= 3 && protocol != 1) {
            *rc = Rc::HANDSHAKE_FAILED;
            return false;
        }
        return true;
    }
    if (*rc != Rc::WSAETIMEDOUT || active_->handle() < 0) {
        if (*rc == 0)
            *rc = Rc::HANDSHAKE_FAILED;
        return false;
    }
    *rc = 0;
    KV_TRACE("Karvex::autodetect_protocol", "assuming ZEPXSHD with TLS\n");
    KV_TRACE("Karvex::autodetect_protocol", "switching to secure socket\n");
    if (crypt_mode < 3) {
        *rc = Rc::HANDSHAKE_FAILED;
        return false;
    }
    make_active(tls_socket);
    if (!tls_socket.init_client()) {
        *rc = tls_socket.error_code() == Rc::CERT_NOT_VERIFIED ? Rc::CERT_NOT_VERIFIED : Rc::HANDSHAKE_FAILED;
        if (*rc == Rc::CERT_NOT_VERIFIED)
            KV_ERROR("Karvex::autodetect_protocol", "autodetect_protocol() rc = %s\n",
                Rc::cm_rc2str(static_cast<int32_t>(*rc)));
        tls_socket.close();
        return false;
    }
    tls_socket.clear_error();
    *length = receive_not_empty(buffer, rc);
    if (*length < 0)
        return false;
    protocol = parse_scheduler_protocol(buffer);
    KV_TRACE("Karvex::autodetect_protocol", "Detected protocol %d\n", protocol);
    return true;
}

void Karvex::parse_scheduler_info(const char* text)
{
    const char* longver = std::strstr(text, "LONGVER=");
    if (protocol == 1) {
        if (longver)
            copy_version(server_version, longver + 8);
        return;
    }
    server_version[0] = 0;
    if (std::strstr(text, "ZEPSV2R2")) {
        copy_version(server_version, "02.02.00");
    } else if (std::strstr(text, "ZEPSV2R3")) {
        copy_version(server_version, "02.03.00");
    } else if (std::strstr(text, "ZEPSV3R0")) {
        copy_version(server_version, longver ? longver + 8 : "03.00.00");
    } else if (std::strstr(text, "ZEPCSHDV2R1")) {
        copy_version(server_version, "02.01.00");
    } else if (const char* p = std::strstr(text, "ZEPSV")) {
        copy_version(server_version, "03.00.00");
        if (p[5] >= '0' && p[5] <= '9' && std::atoi(p + 5) >= 3 && longver)
            copy_version(server_version, longver + 8);
    }
}

void Karvex::parse_config_item(const char* key, const char* value)
{
    static const struct {
        const char* value;
        int32_t code;
    } verdicts[] = {{"OK", 0}, {"NOT_OK", Rc::CM_SECURITY_NOT_VALID}, {"NO_NPW", Rc::PWCHANGE_FAILED},
        {"NOT_APF", Rc::APF_FAILURE}, {"NO_EXP", Rc::PASSWORD_EXPIRED}, {"NO_RV", Rc::ACCESS_REVOKED},
        {"NO_GRV", Rc::GROUP_ACCESS_REVOKED}, {"NO_TAK", Rc::SOCKET_NOT_TAKEN}, {"NO_SA", Rc::START_NOT_ALLOWED}};
    if (std::strcmp(key, "PWD") == 0) {
        auth_rc = value ? Rc::CM_SECURITY_NOT_VALID : 0;
        for (const auto& v : verdicts)
            if (value && std::strcmp(value, v.value) == 0)
                auth_rc = v.code;
    } else if (std::strcmp(key, "BLK") == 0) {
        if (protocol == 0)
            use_send_blocks = value && std::strcmp(value, "Y") == 0;
    } else if (std::strcmp(key, "PWDCHG") == 0) {
        avail = value && std::strcmp(value, "AVAIL") == 0;
    }
}

bool Karvex::parse_remote_config(const char* text)
{
    KV_TRACE("Karvex::parse_remote_config", "Remote configuration: %s\n", text);
    if (protocol == 0)
        use_send_blocks = 0;
    const size_t n = std::strlen(text);
    if (n < 7 || std::strncmp(text, "CONFIG:", 7) != 0)
        return false;
    if (n == 7)
        return crypt_mode == 4;
    const char* p = text + 7;
    while (*p) {
        const char* end = std::strchr(p, ';');
        const size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (len > 0) {
            std::string item(p, len);
            const size_t eq = item.find('=');
            std::string key = item.substr(0, eq).substr(0, 19);
            if (eq == std::string::npos) {
                parse_config_item(key.c_str(), nullptr);
            } else {
                std::string value = item.substr(eq + 1).substr(0, 19);
                parse_config_item(key.c_str(), value.c_str());
            }
        }
        p += len;
        if (*p == ';')
            ++p;
    }
    return true;
}

void Karvex::send_credentials(uint32_t* rc)
{
    send_crypted(user_id, rc, crypt_mode);
    if (*rc)
        return;
    send_crypted(password, rc, crypt_mode);
    std::memset(password, 0, sizeof password);
    if (*rc)
        return;
    if (new_password[0]) {
        if (!enabled) {
            *rc = Rc::PWCHANGE_NOT_SUPPORTED_DAEMON;
            return;
        }
        send_crypted(new_password, rc, crypt_mode);
        std::memset(new_password, 0, sizeof new_password);
    }
}

bool Karvex::check_auth(uint32_t* rc)
{
    static thread_local char answer[EZA_BUF_MAX + 1];
    const int32_t n = rcv(answer, -1, rc, 0, 0);
    if (n < 0 || (*rc != 0 && n == 0)) {
        if (*rc == 0)
            *rc = Rc::HANDSHAKE_FAILED;
        return false;
    }
    if (protocol == 1) {
        if (n >= 4 && std::strncmp(answer, "PWD=", 4) == 0) {
            static const struct {
                const char* text;
                int32_t code;
            } verdicts[] = {{"PWD=OK", 0}, {"PWD=NO_NPW", Rc::PWCHANGE_NOT_SUPPORTED_SERVER},
                {"PWD=NO_SA", Rc::START_NOT_ALLOWED}, {"PWD=NO_TAK", Rc::SOCKET_NOT_TAKEN},
                {"PWD=NOT_OK", Rc::CM_SECURITY_NOT_VALID}};
            for (const auto& v : verdicts)
                if (std::strncmp(answer, v.text, std::strlen(v.text)) == 0) {
                    *rc = static_cast<uint32_t>(v.code);
                    return v.code == 0;
                }
            KV_TRACE("Karvex::check_auth", "Unknown result buffer=%s\n", answer);
        }
        *rc = Rc::HANDSHAKE_FAILED;
        return false;
    }
    if (n > 0 && static_cast<size_t>(n) == strnlen(answer, static_cast<size_t>(n) + 1) && parse_remote_config(answer)) {
        if (auth_rc == 0)
            return true;
        const int32_t no_npw = avail ? Rc::PWCHANGE_FAILED : Rc::PWCHANGE_NOT_SUPPORTED_SERVER;
        *rc = static_cast<uint32_t>(auth_rc == Rc::PWCHANGE_FAILED ? no_npw : auth_rc);
        return false;
    }
    if (n == 2 && std::strncmp(answer, "OK", 2) == 0)
        return true;
    static const struct {
        int32_t length;
        const char* a;
        const char* b;
        int32_t code;
    } short_answers[] = {{6, "NOT OK", "NOT_OK", Rc::CM_SECURITY_NOT_VALID},
        {6, "SYMDES", "SYMDES", Rc::CM_TPN_NOT_RECOGNIZED}, {6, "NO EXP", "NO_EXP", Rc::PASSWORD_EXPIRED},
        {6, "NO GRV", "NO_GRV", Rc::GROUP_ACCESS_REVOKED}, {6, "NO TAK", "NO_TAK", Rc::SOCKET_NOT_TAKEN},
        {7, "NOT APF", "NOT_APF", Rc::APF_FAILURE}, {5, "NO RV", "NO_RV", Rc::ACCESS_REVOKED},
        {5, "NO SA", "NO_SA", Rc::START_NOT_ALLOWED}};
    *rc = Rc::CM_SECURITY_NOT_VALID;
    for (const auto& s : short_answers)
        if (n == s.length &&
            (std::strncmp(answer, s.a, static_cast<size_t>(n)) == 0 ||
                std::strncmp(answer, s.b, static_cast<size_t>(n)) == 0))
            *rc = static_cast<uint32_t>(s.code);
    return false;
}
