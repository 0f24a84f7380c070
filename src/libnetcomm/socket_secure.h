#pragma once
// TLS over the base socket: the client handshake with a check of the server certificate's common name and
// chain, the server handshake with an optional client-certificate check, encrypted read, peek and write, a
// wait that counts data already decrypted, and the release and renewal of TLS when a connection is handed
// to another process. OpenSSL is reached through the forwarders bound by file name; the trust comes from a CA
// file or, without one, the system's CA store, copied once per socket.

#include "libnetcomm/libvanta/string.h"
#include "libnetcomm/socket_base.h"

#include <atomic>
#include <memory>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace Tvl {
class OsslScardIf;
}

// Context and connection of one TLS connection; shared while an accepted connection moves into another
// conversation object.
struct TlsState {
    int count = 1;
    SSL_CTX* context = nullptr;
    SSL* connection = nullptr;
    void free_connection();
};

class SocketSecure : public SocketBase {
public:
    SocketSecure();
    ~SocketSecure() override;

    std::unique_ptr<SocketBase> accept() override;
    void close() override;
    bool connect(const char* host, uint16_t port, bool reuse) override;
    bool init_client() override;
    int duplicate_handle() override;
    void release_tls() override;
    int64_t recv(void* buffer, int64_t length, int flags) override;
    int64_t send(const void* buffer, int64_t length, int flags) override;
    int shutdown(int seconds) override;
    bool attach(int handle) override;
    const char* name() const override { return "secure"; }
    int select(int seconds, int64_t wanted) override;

    // Null clears a setting; the empty common name is a value (it matches no certificate).
    void set_common_name(const char* name);
    void set_pem_ca(const char* path);
    void set_pem_chain(const char* path);
    void set_pem_key(const char* path);
    void set_security_level(int level) { securityLevel_ = level; }
    // -1 unlimited, 0 TLS 1.0, 1 TLS 1.1, 2 TLS 1.2, other TLS 1.3.
    void set_tls_version_max(int version) { tlsVersionMax_ = version; }
    int tls_version_max() const { return tlsVersionMax_; }
    void set_client_cert(bool on) { clientCert_ = on; }
    void set_scard_if(Tvl::OsslScardIf* scard) { scard_ = scard; }
    // OpenSSL's short state text of the last state change; safe to read from another thread.
    const char* get_tls_state() const { return tlsState_.load(); }
    bool released() const { return released_; }

    // Resets this object and takes the other's descriptor and a share of its TLS connection.
    void take_over(SocketSecure& other);

    // OpenSSL's callback: records the state text of the connection's socket.
    void set_tls_state(const char* text) { tlsState_.store(text); }

private:
    bool init_server();
    bool init_client_context();
    bool init_server_context();
    bool init_common_context();
    bool create_ssl();
    bool post_connection_check();
    void debug_cipher(const char* method);
    void set_ssl_error(const char* pattern, int result);
    void give_up_state();
    // A read or peek that never waits: -1 with EAGAIN when nothing is ready.
    int64_t recv_now(void* buffer, int count, bool peek);
    // A wait on the descriptor for at most milliseconds: select_ready, select_timeout, select_error.
    int wait_readable(int milliseconds);

    String commonName_;
    TlsState* state_;
    String hostName_;
    bool released_ = false;
    String caFile_, chainFile_, keyFile_;
    bool clientCert_ = false;
    int tlsVersionMax_ = -1;
    int securityLevel_ = -1;
    std::atomic<const char*> tlsState_ {""};
    Tvl::OsslScardIf* scard_ = nullptr;
    struct Stores;
    std::unique_ptr<Stores> stores_;
};
