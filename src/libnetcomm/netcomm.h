#ifndef LIBNETCOMM_NETCOMM_H
#define LIBNETCOMM_NETCOMM_H
/* The C interface of libnetcomm: the conversation with the server's scheduler (connect, logon, framed records,
   stop), its process-wide settings, code pages and credential cipher texts, and the server side.

   A handle is a caller-owned pointer variable; every call that works on a conversation takes its address.
   Return codes (rc) are caller-owned 32-bit variables written through their address: 0 is success, the values
   and their texts are those of cm_rc2str. Texts are 8-bit and zero-terminated, in the PC code page. Buffers
   stay the caller's. Nothing here throws. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(LIBNETCOMM_BUILD)
#define NETCOMM_API __attribute__((visibility("default")))
#else
#define NETCOMM_API
#endif

/* Version text "2.9.1" and interface version 2. */
NETCOMM_API extern const char* libnetcomm_version;
NETCOMM_API extern int32_t libnetcomm_if_version;

/* Conversation set-up and end (client). */
NETCOMM_API int32_t cm_check_if_version(uint32_t if_version);
NETCOMM_API void* cm_init(void** handle, const char* symdest, uint32_t* rc);
NETCOMM_API void cm_scsu(void** handle, const char* user_id, uint32_t* rc);
NETCOMM_API void cm_scsp(void** handle, const char* password, uint32_t* rc);
NETCOMM_API void cm_scsn(void** handle, const char* new_password, uint32_t* rc);
NETCOMM_API void cm_set_tag(void** handle, const char* tag, uint32_t* rc);
NETCOMM_API void* cm_allc(void** handle, const char* ip, uint16_t host_port, uint16_t pc_port, uint16_t connect_timeout,
    uint16_t check_password, uint32_t* rc);
NETCOMM_API void cm_set_rcv_timeout(void** handle, int32_t seconds);
NETCOMM_API uint8_t cm_can_pwdchg(void** handle);
/* address: at least 40 characters. */
NETCOMM_API void cm_getpeer(void** handle, uint32_t* rc, uint16_t* port, char* address);
NETCOMM_API const char* cm_get_tls_state_str(void** handle, uint32_t* rc);
NETCOMM_API void cm_deal(void** handle, uint32_t* rc);
/* Shuts the conversation's socket down from another thread, so that a call blocked on it returns; the
   conversation ends without a further word: cm_deal then only closes the socket. */
NETCOMM_API void cm_shutdown(void** handle);

/* Records. Receive buffers hold at least 32000 bytes. */
NETCOMM_API void cm_send(
    void** handle, const char* text, uint32_t* length, void* spare, uint32_t* rc, int32_t end_flag);
NETCOMM_API void cm_send_bin(void** handle, const void* data, uint32_t* length, uint32_t text_length, void* spare,
    uint32_t* rc, int32_t end_flag);
NETCOMM_API void cm_send_bin_filter(void** handle, const void* data, uint32_t* length, uint32_t text_length,
    void* spare, uint32_t* rc, int32_t end_flag, int32_t filter);
NETCOMM_API void cm_send_filter(
    void** handle, const char* text, uint32_t* length, void* spare, uint32_t* rc, int32_t end_flag, int32_t filter);
NETCOMM_API void cm_flush_send_buffer(void** handle);
NETCOMM_API int32_t cm_rcv(void** handle, char* buffer, uint32_t* rc, int32_t filter, int32_t no_look_ahead);
NETCOMM_API int32_t cm_rcv2(void** handle, char* buffer, uint32_t* rc, uint32_t* more, int32_t filter);
NETCOMM_API int32_t cm_rcv_bin(
    void** handle, void* buffer, int32_t text_length, uint32_t* rc, int32_t filter, int32_t no_look_ahead);
NETCOMM_API void cm_stop(void** handle, uint32_t* rc);
NETCOMM_API void cm_set_oob_b_cnt(void** handle, int32_t count);
NETCOMM_API void cm_set_oob_n_cnt(void** handle, int32_t count);

/* Process-wide settings, made before conversations start. */
NETCOMM_API void cm_set_crypt_mode(int32_t mode);
NETCOMM_API void cm_set_crypt_key(const char* key_file);
NETCOMM_API void cm_set_kvl_dll(const char* file_name);
NETCOMM_API uint8_t cm_has_kvl_dll(void);
NETCOMM_API void cm_set_pem_ca(const char* file);
NETCOMM_API void cm_set_pem_chain(const char* file);
NETCOMM_API void cm_set_pem_key(const char* file);
/* "" clears the setting: the server certificate must then carry the host name given to cm_allc. */
NETCOMM_API void cm_set_common_name(const char* name);
NETCOMM_API void cm_set_security_level(int32_t level);
NETCOMM_API void cm_set_tls_version_max(int32_t version);
NETCOMM_API void cm_set_protocol(int32_t protocol);
NETCOMM_API void cm_set_autodetect_proto_trial_time_max(int32_t seconds);
/* pki_if: the smart-card library's interface object (a C++ Tvl::OsslScardIf), interface version 4. */
NETCOMM_API int32_t cm_pki_register_if(void* pki_if, uint32_t if_version);
NETCOMM_API int32_t cm_pki_unregister_if(void);

/* Logger. notification: a C++ object of the logger's notification interface, or null. */
NETCOMM_API int32_t cm_init_logger(uint32_t level, const char* config_file);
NETCOMM_API int32_t cm_logger_init(const char* type, const char* program, int32_t run_number, const char* config_file,
    const char* builtin_config, void* notification, int32_t append, const char* question_text);
NETCOMM_API void cm_logger_proLog(const char* title, const char* compiled, const char* started);

/* Return codes, code pages and cipher texts. */
NETCOMM_API const char* cm_rc2str(int32_t rc);
NETCOMM_API const char* cm_trnslt_getTableList(void);
NETCOMM_API int32_t cm_trnslt_get_table_idx_by_name(const char* name);
NETCOMM_API int32_t cm_trnslt_setTable(uint32_t index);
/* out: at least 501 bytes; mode -1 is the process-wide crypt mode. */
NETCOMM_API void cm_encrypt(char* out, const char* text, int32_t translate, int32_t mode);
NETCOMM_API void cm_decrypt(char* out, const char* cipher, int32_t translate, int32_t out_size);
NETCOMM_API void tst_encrypt_3(char* out, const char* text, int32_t translate);
NETCOMM_API void tst_decrypt_3(char* out, const char* cipher, int32_t translate, int32_t out_size);

/* Server side. */
NETCOMM_API void cm_initserver(void** handle, uint32_t* rc, uint16_t port);
/* As cm_initserver, on the one address that host names (a name or a numeric address) instead of every one.
   An address that cannot be listened on here (an IPv6 one without IPv6, one of another machine) fails with its
   return code and listens nowhere. */
NETCOMM_API void cm_initserver_host(void** handle, uint32_t* rc, uint16_t port, const char* host);
NETCOMM_API void* cm_accept(void** listen_handle, void** new_handle, uint32_t* rc);
NETCOMM_API void cm_accp(void** handle, uint32_t* rc);
NETCOMM_API void cm_accp_get_credentials(
    void** handle, uint32_t* rc, char* user, int32_t user_size, char* password, int32_t password_size);
NETCOMM_API int64_t cm_give_socket(void** handle, uint32_t* rc);

#ifdef __cplusplus
}
#endif

#endif
