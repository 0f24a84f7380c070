#pragma once
// One conversation of the library: its two sockets (plain and TLS, one of them active), the logon data, the
// framing state and a copy of the process-wide settings as they stood at its creation. A handle is the
// object's address; the set of live conversations tells a live handle from a stale one, so a freed object
// is never read. Every operation reports through a return code and never throws.

#include "libnetcomm/libvanta/string.h"
#include "libnetcomm/socket_secure.h"
#include "libnetcomm/socket_simple.h"

#include <cstdint>
#include <memory>

namespace Tvl {
class OsslScardIf;
}
class Ini;

inline constexpr int EZA_BUF_MAX = 32006;
inline constexpr int payload_max = 32000;

// The settings that conversations start from: environment first, then the cm_set_* calls.
struct KarvexSettings {
    int crypt_mode = 0;  // 0 unset until the environment is read
    String crypt_key, pem_ca, pem_chain, pem_key, common_name;
    int tls_version_max = -1;
    int security_level = -1;
    int protocol = -1;
    int trial_time_max = 3;
    String kvl_dll = "";
    Tvl::OsslScardIf* pki_if = nullptr;
    bool pki_done = false;
    // The environment's logger configuration is applied once, at the first conversation.
    bool logger_env_read = false;
    // Server side.
    String codepage, db_type, db_name, tns;
    bool db_check = false;
    bool use_tls = false;
};
KarvexSettings& karvex_settings();

class Karvex {
public:
    static constexpr const char* version = "2.9.1";
    static constexpr int if_version = 2;

    static Karvex* init(void** handle, const char* symdest, uint32_t* rc);
    static Karvex* find(void** handle, bool strict);
    [[noreturn]] static void abort(const char* message);
    [[noreturn]] static void abort(const char* format, int32_t value);
    [[noreturn]] static void abort(const char* format, int64_t value);
    ~Karvex();

    // Settings (process-wide).
    static void init_crypt_mode();
    static void init_protocol();
    static void set_crypt_mode(int mode);
    static void set_crypt_key(const char* text);
    static void set_pem_ca(const char* text);
    static void set_pem_chain(const char* text);
    static void set_pem_key(const char* text);
    static void set_common_name(const char* text);
    static void set_security_level(int level);
    static void set_tls_version_max(int version);
    static void set_protocol(int protocol);
    static void set_autodetect_proto_trial_time_max(int seconds);
    static int set_pki_if(Tvl::OsslScardIf* pki, uint32_t if_version);
    static int init_pki();
    static bool has_kvl_dll();
    static int print_codepages(const char* name);
    static int get_ini_value(
        Ini& ini, const char* section, const char* key, String& value, const char* fallback, bool required);

    // End.
    void deal(uint32_t* rc);
    void tcp_deal(uint32_t* rc, bool final_record);
    int64_t give_socket(uint32_t* rc);
    const char* get_tls_state_str() const;
    void shutdown_io();

    // Logon (client).
    void scsu(const char* text, uint32_t* rc);
    void scsp(const char* text, uint32_t* rc);
    void scsn(const char* text, uint32_t* rc);
    void set_tag(const char* text);
    void allc(
        const char* ip, uint16_t host_port, uint16_t pc_port, uint16_t timeout, uint16_t check_password, uint32_t* rc);
    void initclient(uint32_t* rc, uint16_t port, const char* ip, int timeout, bool reuse, bool handshake);
    bool can_pwdchg() const;
    void getpeer(uint32_t* rc, uint16_t* port, char* address);

    // Framing.
    void send_filter(const void* data, uint32_t length, uint32_t text_length, uint32_t* rc, int end_flag, int filter);
    void send_flushing(const void* data, uint32_t length, uint32_t text_length, uint32_t* rc, char flag);
    int send_no_cont(uint32_t* rc);
    void send_cont();
    void flush_send_buffer(uint32_t* rc);
    int32_t rcv(void* buffer, int32_t text_length, uint32_t* rc, int filter, int no_look_ahead);
    void set_rcv_timeout(int seconds);
    void set_oob_n_cnt(int count) { oob_n_cnt = count; }
    void set_oob_b_cnt(int count) { oob_b_cnt = count; }
    bool more() const { return more_data != 0; }

    // Stop.
    void stop(uint32_t* rc);

    // Cipher texts.
    static void encrypt(char* out, const char* text, int translate, int mode);
    static void decrypt(char* out, const char* cipher, int translate, int out_size);
    static void encrypt_3(char* out, const char* text, int translate);
    static void decrypt_3(char* out, const char* cipher, int translate, int out_size);
    void send_crypted(const char* credential, uint32_t* rc, int mode);

    // Server side.
    // host: the address to listen on; none listens on every address.
    void initserver(uint32_t* rc, uint16_t port, const char* host = nullptr);
    Karvex* accept(void** new_handle, uint32_t* rc);
    static void accp_get_credentials(
        void** handle, uint32_t* rc, char* user, int user_size, char* password, int password_size, int timeout);
    static int init_server_parms();
    static void init_server_codepage();

    SocketBase& active() const { return *active_; }
    int protocol_number() const { return protocol; }
    int crypt() const { return crypt_mode; }

private:
    Karvex();
    void configure_tls();
    void store_credential(char* field, const char* text, uint32_t* rc, const char* method, const char* skipped);
    bool block_mode() const { return protocol == 1 || use_send_blocks; }
    void write_block(uint32_t* rc);
    int32_t timed_recv_common(char* buffer, int32_t count, int timeout, uint32_t* rc);
    int32_t read_exact(char* buffer, int32_t count, int timeout, uint32_t* rc);
    void select(int timeout, uint32_t* rc, int64_t count);
    // wait_rc, when given, takes the code of a wait that failed (10060 for a time-out), else 0.
    int32_t peek(char* buffer, int32_t count, uint32_t* wait_rc = nullptr);
    void recv_stop(bool receiving);
    void look_ahead(uint32_t* rc);
    void fail_stream(uint32_t* rc, int32_t code);
    bool autodetect_protocol(uint32_t* rc, char* buffer, int32_t* length);
    int32_t receive_not_empty(char* buffer, uint32_t* rc);
    static int parse_scheduler_protocol(const char* text);
    void parse_scheduler_info(const char* text);
    bool parse_remote_config(const char* text);
    void parse_config_item(const char* key, const char* value);
    void send_credentials(uint32_t* rc);
    bool check_auth(uint32_t* rc);
    void make_active(SocketBase& socket);
    static void encode_1(char* out, const char* text, int translate);
    static void encode_3(char* out, const char* text, int translate);
    void get_and_check_credentials(
        uint32_t* rc, String& answer, char* user, int user_size, char* password, int password_size);

    SocketBase* active_;
    int crypt_mode;
    char eye_catcher[9];
    int32_t snd_count = 0;
    int32_t oob_n_cnt = 100;
    int32_t oob_b_cnt = 10;
    int32_t rcv_timeout = -1;
    uint8_t more_data = 1;
    uint8_t stop_received = 0;
    char user_id[101] = {};
    char password[101] = {};
    char new_password[101] = {};
    char symdest[20] = {};
    char tag[9] = {};
    char server_version[9] = {};
    int32_t rcv_block_pos = -1;
    char rcv_block[EZA_BUF_MAX + 1] = {};
    int32_t rcv_block_len = 0;
    int32_t snd_block_len = 0;
    char snd_block[EZA_BUF_MAX + 1] = {};
    uint8_t use_send_blocks = 0;
    uint8_t enabled = 0;
    uint8_t avail = 0;
    int32_t auth_rc = 0;
    int32_t protocol;
    SocketSimple plain_socket;
    SocketSecure tls_socket;
    int32_t autodetect_proto_trial_time_max;
    // Bytes taken from the socket but not yet handed out. During the logon only what a step asks for is read
    // (the connection may next go to TLS or to another process); once it is over, reads fill the buffer.
    static constexpr int32_t input_capacity = 65536;
    std::unique_ptr<char[]> input;
    int32_t input_pos = 0;
    int32_t input_len = 0;
    bool read_ahead = false;
    int32_t last_got = 0;
    // The look-ahead waited the whole receive time-out for the next record of a turn: that wait was the next
    // receive's, which then waits no more.
    bool look_ahead_timed_out = false;

    // The decimal value of n digits, or -1 when one of them is not a digit.
    static int32_t digits_value(const char* p, int n);
    int32_t input_ready() const { return input_len - input_pos; }
    void drop_input() { input_pos = input_len = 0; }
    void take_input(int32_t n)
    {
        input_pos += n;
        if (input_pos >= input_len)
            drop_input();
    }
    int64_t sock_read(char* buffer, int64_t count);
    int64_t fill_input(int32_t wanted, bool wait);
    int32_t socket_code(int64_t result) const;
    int32_t read_prefix(char* prefix, int timeout, uint32_t* rc, int32_t* payload, char* flag);
    int32_t take_sub_record(char* buffer, uint32_t* rc);
    int32_t overflow(uint32_t* rc, const char* text, long value);
};

// The library's trace lines: level 5 unless named, source "karvex", the method named.
#define KV_TRACE(method, ...) LOGGER_LOG(5, "karvex", method, __VA_ARGS__)
#define KV_INFO(method, ...) LOGGER_LOG(3, "karvex", method, __VA_ARGS__)
#define KV_WARN(method, ...) LOGGER_LOG(2, "karvex", method, __VA_ARGS__)
#define KV_ERROR(method, ...) LOGGER_LOG(1, "karvex", method, __VA_ARGS__)
