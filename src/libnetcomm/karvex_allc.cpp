// The steps of the client's logon in order, as the scheduler's dialogue has them (protocol 0 and 1).

#include "libnetcomm/codepage_list.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const old_version = "01.00.00";
}  // namespace

void Karvex::allc(
    const char* ip, uint16_t host_port, uint16_t pc_port, uint16_t timeout, uint16_t check_password, uint32_t* rc)
{
    auto end = [&]() { KV_TRACE("Karvex::allc", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc))); };
    static thread_local char greeting[EZA_BUF_MAX + 1];
    KV_TRACE("Karvex::allc", "hport = %ld, pcport = %ld, ip = %s\n", static_cast<long>(host_port),
        static_cast<long>(pc_port), ip ? ip : "");
    snd_count = 0;
    more_data = 1;
    read_ahead = false;
    drop_input();
    *rc = 0;
    if (crypt_mode == 1 && !has_kvl_dll()) {
        *rc = Rc::CM_PROGRAM_PARAMETER_CHECK;
        return end();
    }
    // Every wait of the logon is bounded: by the receive time-out when one is set, else by the connect
    // time-out. The setting itself is given back on every way out.
    struct Bounded {
        int32_t& current;
        int32_t saved;
        ~Bounded() { current = saved; }
    } bounded {rcv_timeout, rcv_timeout};
    if (rcv_timeout < 1)
        rcv_timeout = timeout ? timeout : 60;
    int32_t n = 0;
    bool give_socket = false;
    if (protocol == -1) {
        initclient(rc, host_port, ip, timeout, true, false);
        if (*rc)
            return end();
        if (!autodetect_protocol(rc, greeting, &n))
            return end();
    } else if (protocol == 1) {
        initclient(rc, host_port, ip, timeout, true, false);
        if (*rc)
            return end();
        KV_TRACE("Karvex::allc", "switching to simple socket\n");
        make_active(plain_socket);
        n = receive_not_empty(greeting, rc);
        if (n < 0)
            return end();
        if (!std::strstr(greeting, "PROTOCOL=1")) {
            *rc = Rc::HANDSHAKE_FAILED;
            return end();
        }
    } else {
        initclient(rc, host_port, ip, timeout, true, true);
        if (*rc)
            return end();
        n = receive_not_empty(greeting, rc);
        if (n < 0)
            return end();
        if (std::strstr(greeting, "PROTOCOL=1") || protocol != 0) {
            *rc = Rc::HANDSHAKE_FAILED;
            return end();
        }
    }
    if (protocol == 1) {
        if (n < 16) {
            *rc = Rc::HANDSHAKE_FAILED;
            return end();
        }
        parse_scheduler_info(greeting);
    } else if (n > 6) {
        parse_scheduler_info(greeting);
        give_socket = std::strstr(greeting, "GIVESOCKET") != nullptr;
        if (std::strstr(greeting, "PWDCHGNOTOK"))
            enabled = 0;
        else if (std::strstr(greeting, "PWDCHGOK"))
            enabled = 1;
    } else {
        std::strcpy(server_version, old_version);
    }
    const bool old_server = std::strcmp(server_version, old_version) == 0;
    if (pc_port != 0 && old_server) {
        *rc = Rc::NO_PC_PORT_SUPPORT;
        return end();
    }
    more_data = 1;
    String logon;
    if (old_server) {
        logon = symdest;
    } else if (protocol == 1) {
        logon.format("SYMDEST=%s CRYPTMODE=%d", symdest, crypt_mode);
        if (tag[0]) {
            String t;
            t.format(" TAG=%s", tag);
            logon += t;
        }
    } else {
        String wait;
        if (bounded.saved >= 0)
            wait.format("WAITCON=%d", static_cast<int>(timeout) + bounded.saved);
        logon.format("PASCHK=%s;SYMDEST=%s;PCPORT=%d;FIRSTCHK=NO;VERNUM=23;%s", check_password ? "YES" : "NO", symdest,
            static_cast<int>(pc_port), wait.str());
        logon += ";USESNDBLK=Y;SENDCONF=Y;PWDCHGWANTED=";
        logon += crypt_mode < 4 && new_password[0] ? "Y" : "N";
        if (give_socket)
            logon += ";STARTASSERVER=Y";
    }
    const uint32_t logon_length = static_cast<uint32_t>(logon.length());
    send_filter(logon.str(), logon_length, logon_length, rc, 0, 0);
    if (*rc)
        return end();
    if (protocol == 1 && send_no_cont(rc) != 0)
        return end();
    if (protocol == 0 && crypt_mode < 4) {
        send_credentials(rc);
        if (*rc)
            return end();
    }
    snd_count = 0;
    if (protocol == 0 && !check_auth(rc))
        return end();
    bool continue_as_client = false;
    if (protocol == 1 || give_socket) {
        for (;;) {
            more_data = 1;
            char next[8];
            if (peek(next, 6) != 6) {
                *rc = Rc::CANNOT_CONTINUE_AS_CLIENT;
                return end();
            }
            const int32_t length = digits_value(next, 5);
            if (length < 7 || length > EZA_BUF_MAX) {
                *rc = Rc::CANNOT_CONTINUE_AS_CLIENT;
                return end();
            }
            uint32_t ignored = 0;
            // The prefix is taken already; a TLS socket may hold the rest decrypted.
            select(timeout ? timeout : 60, &ignored, length - input_ready());
            const int32_t got = rcv(greeting, -1, rc, 0, 1);
            if (got < 0 || *rc != 0) {
                if (*rc == 0)
                    *rc = Rc::CANNOT_CONTINUE_AS_CLIENT;
                return end();
            }
            if (got > 0) {
                n = got;
                break;
            }
        }
        if (protocol == 1) {
            const char* give = std::strstr(greeting, "GIVE=OK");
            if (give) {
                const int32_t skip = static_cast<int32_t>(give - greeting) + 13 - n;
                if (skip > 0) {
                    char discard[16];
                    uint32_t ignored = 0;
                    const int32_t got = timed_recv_common(discard, skip, 10, &ignored);
                    KV_TRACE("Karvex::allc", "SOCKET RECV [1] (len=%d)\n", static_cast<int>(got));
                }
            } else {
                *rc = std::strstr(greeting, "GIVE=NOREG") ? Rc::START_NOT_ALLOWED
                    : std::strstr(greeting, "GIVE=NOTAK") ? Rc::SOCKET_NOT_TAKEN
                                                          : Rc::APF_FAILURE;
                return end();
            }
        } else {
            continue_as_client = std::strstr(greeting, "CONTINUEMODE=CLIENT") != nullptr;
        }
    }
    snd_count = 0;
    if (protocol == 0) {
        if (!continue_as_client) {
            *rc = Rc::HANDSHAKE_FAILED;
            return;
        }
        if (!active_->reset_reuse_option())
            KV_TRACE("Karvex::allc", "WARNING: Cannot reset REUSE option\n");
        active_->release_tls();
        more_data = 1;
    } else if (crypt_mode >= 3) {
        KV_TRACE("Karvex::allc", "switching to secure socket\n");
        make_active(tls_socket);
        if (!tls_socket.init_client()) {
            *rc = tls_socket.error_code() == Rc::CERT_NOT_VERIFIED ? Rc::CERT_NOT_VERIFIED : Rc::HANDSHAKE_FAILED;
            KV_ERROR("Karvex::allc", "allc() rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
            // Nothing can be sent without TLS: the end of the conversation must not try to and fail again.
            tls_socket.close();
            return;
        }
        tls_socket.clear_error();
    }
    if (*rc)
        return end();
    if (!old_server) {
        uint32_t ignored = 0;
        if (input_ready() == 0)
            select(10, &ignored, 1);
        if (protocol == 1) {
            const int32_t got = rcv(greeting, -1, rc, 0, 0);
            if (got < 0 || (*rc && got == 0)) {
                if (*rc == 0)
                    *rc = Rc::HANDSHAKE_FAILED;
                return end();
            }
            if (got < 1 || static_cast<size_t>(got) != strnlen(greeting, static_cast<size_t>(got) + 1) ||
                !parse_remote_config(greeting)) {
                *rc = Rc::HANDSHAKE_FAILED;
                return end();
            }
            String second;
            if (crypt_mode == 4)
                second = "PWDCHGWANTED=NO PASCHK=YES";
            else
                second.format(
                    "PWDCHGWANTED=%s PASCHK=%s", new_password[0] ? "YES" : "NO", check_password ? "YES" : "NO");
            const uint32_t length = static_cast<uint32_t>(second.length());
            send_filter(second.str(), length, length, rc, 0, 0);
            if (*rc == 0 && crypt_mode < 4)
                send_credentials(rc);
        }
        if (*rc)
            return end();
        if (!check_auth(rc))
            return end();
    }
    *rc = 0;
    if (snd_block_len > 0)
        write_block(rc);
    // The connection stays where it is from now on: reads may fill the input buffer.
    read_ahead = *rc == 0;
    end();
}
