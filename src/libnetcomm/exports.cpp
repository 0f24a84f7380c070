// The exported C interface: each function finds the conversation behind the handle and calls the operation.
// Nothing may escape into a C caller: every exception is caught and traced, and gives code 720115.

#define LIBNETCOMM_BUILD
#include "libnetcomm/netcomm.h"

#include "foundation/basekit/ossl_scard_if.h"
#include "libnetcomm/codepage_list.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstdio>
#include <exception>

const char* libnetcomm_version = Karvex::version;
int32_t libnetcomm_if_version = Karvex::if_version;

namespace {

template <class F, class R> R guarded(const char* name, uint32_t* rc, R failed, F&& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        KV_ERROR(name, "%s\n", e.what());
    } catch (...) {
        KV_ERROR(name, "unknown exception\n");
    }
    if (rc)
        *rc = Rc::UNKNOWN_SOCKET_ERROR;
    return failed;
}

template <class F> void guarded_void(const char* name, uint32_t* rc, F&& body)
{
    guarded(name, rc, 0, [&] {
        body();
        return 0;
    });
}

Karvex* strict(void** handle) { return Karvex::find(handle, true); }

// The handle's conversation, or a new one, listening; without a conversation the process cannot go on.
void listening(void** h, uint32_t* rc, uint16_t port, const char* host, const char* name)
{
    guarded_void(name, rc, [&] {
        Karvex* k = Karvex::find(h, false);
        if (!k)
            k = Karvex::init(h, "DUMMY", rc);
        if (!k) {
            std::fprintf(stderr, "FATAL: Karvex instance not found\n");
            std::fflush(stderr);
            std::abort();
        }
        k->initserver(rc, port, host);
    });
}

}  // namespace

extern "C" {

int32_t cm_check_if_version(uint32_t version)
{
    if (version == static_cast<uint32_t>(Karvex::if_version))
        return 0;
    std::fprintf(stderr, "libnetcomm interface version check failed: version specified=%d, expected=%d\n",
        static_cast<int>(version), Karvex::if_version);
    return -1;
}

void* cm_init(void** handle, const char* symdest, uint32_t* rc)
{
    return guarded("cm_init", rc, static_cast<void*>(nullptr),
        [&] { return static_cast<void*>(Karvex::init(handle, symdest, rc)); });
}

void cm_scsu(void** h, const char* t, uint32_t* rc)
{
    guarded_void("cm_scsu", rc, [&] { strict(h)->scsu(t, rc); });
}
void cm_scsp(void** h, const char* t, uint32_t* rc)
{
    guarded_void("cm_scsp", rc, [&] { strict(h)->scsp(t, rc); });
}
void cm_scsn(void** h, const char* t, uint32_t* rc)
{
    guarded_void("cm_scsn", rc, [&] { strict(h)->scsn(t, rc); });
}

void cm_set_tag(void** h, const char* tag, uint32_t* rc)
{
    guarded_void("cm_set_tag", rc, [&] {
        strict(h)->set_tag(tag);
        *rc = 0;
    });
}

void* cm_allc(
    void** h, const char* ip, uint16_t host_port, uint16_t pc_port, uint16_t timeout, uint16_t check, uint32_t* rc)
{
    guarded_void("cm_allc", rc, [&] { strict(h)->allc(ip, host_port, pc_port, timeout, check, rc); });
    return nullptr;
}

void cm_set_rcv_timeout(void** h, int32_t seconds)
{
    guarded_void("cm_set_rcv_timeout", nullptr, [&] { strict(h)->set_rcv_timeout(seconds); });
}

uint8_t cm_can_pwdchg(void** h)
{
    return guarded("cm_can_pwdchg", nullptr, uint8_t(0), [&] { return uint8_t(strict(h)->can_pwdchg() ? 1 : 0); });
}

void cm_getpeer(void** h, uint32_t* rc, uint16_t* port, char* address)
{
    guarded_void("cm_getpeer", rc, [&] { strict(h)->getpeer(rc, port, address); });
}

const char* cm_get_tls_state_str(void** h, uint32_t* rc)
{
    if (rc)
        *rc = Rc::CM_PARAMETER_ERROR;
    return guarded("cm_get_tls_state_str", nullptr, "", [&] {
        Karvex* k = Karvex::find(h, false);
        return k ? k->get_tls_state_str() : "";
    });
}

void cm_deal(void** h, uint32_t* rc)
{
    *rc = 17;
    guarded_void("cm_deal", rc, [&] {
        if (Karvex* k = Karvex::find(h, false))
            k->deal(rc);
    });
}

void cm_shutdown(void** h)
{
    guarded_void("cm_shutdown", nullptr, [&] {
        if (Karvex* k = Karvex::find(h, false))
            k->shutdown_io();
    });
}

void cm_send(void** h, const char* text, uint32_t* length, void*, uint32_t* rc, int32_t end)
{
    guarded_void("cm_send", rc, [&] { strict(h)->send_filter(text, *length, *length, rc, end, 0); });
}

void cm_send_bin(void** h, const void* data, uint32_t* length, uint32_t text_length, void*, uint32_t* rc, int32_t end)
{
    guarded_void("cm_send_bin", rc, [&] { strict(h)->send_filter(data, *length, text_length, rc, end, 0); });
}

void cm_send_bin_filter(void** h, const void* data, uint32_t* length, uint32_t text_length, void*, uint32_t* rc,
    int32_t end, int32_t filter)
{
    guarded_void(
        "cm_send_bin_filter", rc, [&] { strict(h)->send_filter(data, *length, text_length, rc, end, filter); });
}

void cm_send_filter(void** h, const char* text, uint32_t* length, void*, uint32_t* rc, int32_t end, int32_t filter)
{
    guarded_void("cm_send_filter", rc, [&] { strict(h)->send_filter(text, *length, *length, rc, end, filter); });
}

void cm_flush_send_buffer(void** h)
{
    guarded_void("cm_flush_send_buffer", nullptr, [&] {
        uint32_t rc = 0;
        strict(h)->flush_send_buffer(&rc);
    });
}

int32_t cm_rcv(void** h, char* buffer, uint32_t* rc, int32_t filter, int32_t no_look_ahead)
{
    return guarded("cm_rcv", rc, -1, [&] { return strict(h)->rcv(buffer, -1, rc, filter, no_look_ahead); });
}

int32_t cm_rcv2(void** h, char* buffer, uint32_t* rc, uint32_t* more, int32_t filter)
{
    return guarded("cm_rcv2", rc, -1, [&] {
        Karvex* k = strict(h);
        *rc = 0;
        const int32_t n = k->rcv(buffer, -1, rc, filter, 0);
        *more = k->more() ? 1 : 0;
        return n;
    });
}

int32_t cm_rcv_bin(void** h, void* buffer, int32_t text_length, uint32_t* rc, int32_t filter, int32_t no_look_ahead)
{
    return guarded(
        "cm_rcv_bin", rc, -1, [&] { return strict(h)->rcv(buffer, text_length, rc, filter, no_look_ahead); });
}

void cm_stop(void** h, uint32_t* rc)
{
    guarded_void("cm_stop", rc, [&] { strict(h)->stop(rc); });
}

void cm_set_oob_b_cnt(void** h, int32_t count)
{
    guarded_void("cm_set_oob_b_cnt", nullptr, [&] { strict(h)->set_oob_b_cnt(count); });
}

void cm_set_oob_n_cnt(void** h, int32_t count)
{
    guarded_void("cm_set_oob_n_cnt", nullptr, [&] { strict(h)->set_oob_n_cnt(count); });
}

void cm_set_crypt_mode(int32_t mode)
{
    guarded_void("cm_set_crypt_mode", nullptr, [&] { Karvex::set_crypt_mode(mode); });
}
void cm_set_crypt_key(const char* t)
{
    guarded_void("cm_set_crypt_key", nullptr, [&] { Karvex::set_crypt_key(t); });
}
void cm_set_kvl_dll(const char* t)
{
    guarded_void("cm_set_kvl_dll", nullptr, [&] { karvex_settings().kvl_dll = t ? t : ""; });
}
uint8_t cm_has_kvl_dll(void)
{
    return guarded("cm_has_kvl_dll", nullptr, uint8_t(0), [] { return uint8_t(Karvex::has_kvl_dll() ? 1 : 0); });
}
void cm_set_pem_ca(const char* t)
{
    guarded_void("cm_set_pem_ca", nullptr, [&] { Karvex::set_pem_ca(t); });
}
void cm_set_pem_chain(const char* t)
{
    guarded_void("cm_set_pem_chain", nullptr, [&] { Karvex::set_pem_chain(t); });
}
void cm_set_pem_key(const char* t)
{
    guarded_void("cm_set_pem_key", nullptr, [&] { Karvex::set_pem_key(t); });
}
void cm_set_common_name(const char* t)
{
    guarded_void("cm_set_common_name", nullptr, [&] { Karvex::set_common_name(t && *t ? t : nullptr); });
}
void cm_set_security_level(int32_t v)
{
    guarded_void("cm_set_security_level", nullptr, [&] { Karvex::set_security_level(v); });
}
void cm_set_tls_version_max(int32_t v)
{
    guarded_void("cm_set_tls_version_max", nullptr, [&] { Karvex::set_tls_version_max(v); });
}
void cm_set_protocol(int32_t v)
{
    guarded_void("cm_set_protocol", nullptr, [&] { Karvex::set_protocol(v); });
}
void cm_set_autodetect_proto_trial_time_max(int32_t v)
{
    guarded_void(
        "cm_set_autodetect_proto_trial_time_max", nullptr, [&] { Karvex::set_autodetect_proto_trial_time_max(v); });
}

int32_t cm_pki_register_if(void* pki, uint32_t version)
{
    return guarded("cm_pki_register_if", nullptr, 1,
        [&] { return Karvex::set_pki_if(static_cast<Tvl::OsslScardIf*>(pki), version); });
}

int32_t cm_pki_unregister_if(void)
{
    return guarded("cm_pki_unregister_if", nullptr, 1, [] { return Karvex::set_pki_if(nullptr, 0); });
}

int32_t cm_init_logger(uint32_t level, const char* config_file)
{
    return guarded("cm_init_logger", nullptr, 3, [&] {
        String builtin;
        Logger::builtinConfiguration(builtin, static_cast<int>(level));
        return Logger::instance().init("library", "karvex", 0, config_file, builtin.text(), nullptr, 0, nullptr);
    });
}

int32_t cm_logger_init(const char* type, const char* program, int32_t run, const char* config, const char* builtin,
    void* notification, int32_t append, const char* question)
{
    return guarded("cm_logger_init", nullptr, 3, [&] {
        return Logger::instance().init(
            type, program, run, config, builtin, static_cast<Logger::Notification*>(notification), append, question);
    });
}

void cm_logger_proLog(const char* title, const char* compiled, const char* started)
{
    guarded_void("cm_logger_proLog", nullptr, [&] { Logger::instance().proLog(title, compiled, started); });
}

const char* cm_rc2str(int32_t rc) { return Rc::cm_rc2str(rc); }

const char* cm_trnslt_getTableList(void)
{
    return guarded("cm_trnslt_getTableList", nullptr, "", [] { return CodePageList::instance().get_table_list(); });
}

int32_t cm_trnslt_get_table_idx_by_name(const char* name)
{
    return guarded("cm_trnslt_get_table_idx_by_name", nullptr, -1, [&] { return Karvex::print_codepages(name); });
}

int32_t cm_trnslt_setTable(uint32_t index)
{
    return guarded("cm_trnslt_setTable", nullptr, -1,
        [&] { return index > 36u ? -1 : CodePageList::instance().set_table(static_cast<int>(index)); });
}

void cm_encrypt(char* out, const char* text, int32_t translate, int32_t mode)
{
    guarded_void("cm_encrypt", nullptr, [&] { Karvex::encrypt(out, text ? text : "", translate, mode); });
}

void cm_decrypt(char* out, const char* cipher, int32_t translate, int32_t size)
{
    guarded_void("cm_decrypt", nullptr, [&] { Karvex::decrypt(out, cipher, translate, size); });
}

void tst_encrypt_3(char* out, const char* text, int32_t translate)
{
    guarded_void("tst_encrypt_3", nullptr, [&] { Karvex::encrypt_3(out, text ? text : "", translate); });
}

void tst_decrypt_3(char* out, const char* cipher, int32_t translate, int32_t size)
{
    guarded_void("tst_decrypt_3", nullptr, [&] { Karvex::decrypt_3(out, cipher, translate, size); });
}

void cm_initserver(void** h, uint32_t* rc, uint16_t port) { listening(h, rc, port, nullptr, "cm_initserver"); }

void cm_initserver_host(void** h, uint32_t* rc, uint16_t port, const char* host)
{
    listening(h, rc, port, host, "cm_initserver_host");
}

void* cm_accept(void** listen, void** new_handle, uint32_t* rc)
{
    return guarded("cm_accept", rc, static_cast<void*>(nullptr),
        [&] { return static_cast<void*>(strict(listen)->accept(new_handle, rc)); });
}

void cm_accp(void** h, uint32_t* rc)
{
    guarded_void("cm_accp", rc, [&] { Karvex::accp_get_credentials(h, rc, nullptr, 0, nullptr, 0, 15); });
}

void cm_accp_get_credentials(
    void** h, uint32_t* rc, char* user, int32_t user_size, char* password, int32_t password_size)
{
    guarded_void("cm_accp_get_credentials", rc,
        [&] { Karvex::accp_get_credentials(h, rc, user, user_size, password, password_size, 15); });
}

int64_t cm_give_socket(void** h, uint32_t* rc)
{
    return guarded("cm_give_socket", rc, int64_t(-1), [&] {
        Karvex* k = Karvex::find(h, false);
        return k ? k->give_socket(rc) : int64_t(-1);
    });
}

}  // extern "C"
