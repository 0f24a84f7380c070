#include "libnetcomm/socket_secure.h"

#include "foundation/basekit/cert/cert.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/ossl_scard_if.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

const char* const source = "socket_secure";

// Connections of client handshakes to their sockets, for the state callback.
std::mutex map_mutex;
std::map<const SSL*, SocketSecure*>& ssl_socket_map()
{
    static auto* map = new std::map<const SSL*, SocketSecure*>;
    return *map;
}

void ssl_info_cb(const SSL* ssl, int, int)
{
    std::lock_guard lock(map_mutex);
    auto it = ssl_socket_map().find(ssl);
    if (it == ssl_socket_map().end()) {
        LOGGER_LOG(5, source, "ssl_info_cb", "error setting tls state: sec_obj not found in map\n");
        return;
    }
    it->second->set_tls_state(SSL_state_string(ssl));
}

int verify_cb(int preverify, X509_STORE_CTX*) { return preverify; }

const char* ssl_error_name(int code, char* buffer, size_t size)
{
    static const char* const names[] = {"SSL_ERROR_NONE", "SSL_ERROR_SSL", "SSL_ERROR_WANT_READ",
        "SSL_ERROR_WANT_WRITE", "SSL_ERROR_WANT_X509_LOOKUP", nullptr, "SSL_ERROR_ZERO_RETURN",
        "SSL_ERROR_WANT_CONNECT", "SSL_ERROR_WANT_ACCEPT"};
    if (code == SSL_ERROR_SYSCALL)
        std::snprintf(buffer, size, "SSL_ERROR_SYSCALL %d", SocketBase::last_errno());
    else if (code >= 0 && code < static_cast<int>(std::size(names)) && names[code])
        std::snprintf(buffer, size, "%s", names[code]);
    else
        std::snprintf(buffer, size, "Unexpected SSL error %d", code);
    return buffer;
}

bool names_match(const char* expected, const char* received)
{
    if (expected[0] == '*' && expected[1] == '\0')
        return true;
    return received[0] != '\0' && String::compareNoCase(expected, received) == 0;
}

}  // namespace

struct SocketSecure::Stores {
    std::unique_ptr<Tvl::WinCertStore> root;
    std::unique_ptr<Tvl::OsslCertStore> store;
};

void TlsState::free_connection()
{
    if (connection) {
        {
            std::lock_guard lock(map_mutex);
            ssl_socket_map().erase(connection);
        }
        SSL_free(connection);
        connection = nullptr;
    }
    if (context) {
        SSL_CTX_free(context);
        context = nullptr;
    }
}

SocketSecure::SocketSecure() : state_(new TlsState), stores_(std::make_unique<Stores>()) { }

SocketSecure::~SocketSecure()
{
    give_up_state();
    released_ = false;
    stores_->store.reset();
    stores_->root.reset();
}

void SocketSecure::give_up_state()
{
    if (!state_)
        return;
    if (state_->count <= 1) {
        if (state_->count == 1)
            state_->free_connection();
        delete state_;
    } else {
        --state_->count;
    }
    state_ = nullptr;
}

void SocketSecure::set_common_name(const char* name) { commonName_ = name; }
void SocketSecure::set_pem_ca(const char* path) { caFile_ = path; }
void SocketSecure::set_pem_chain(const char* path) { chainFile_ = path; }
void SocketSecure::set_pem_key(const char* path) { keyFile_ = path; }

bool SocketSecure::connect(const char* host, uint16_t port, bool reuse)
{
    if (!SocketBase::connect(host, port, reuse))
        return false;
    hostName_ = host;
    return true;
}

void SocketSecure::close()
{
    SocketBase::close();
    give_up_state();
    state_ = new TlsState;
    ERR_clear_error();
}

int SocketSecure::duplicate_handle()
{
    state_->free_connection();
    return SocketBase::duplicate_handle();
}

void SocketSecure::release_tls()
{
    released_ = true;
    state_->free_connection();
}

void SocketSecure::take_over(SocketSecure& other)
{
    reset();
    const int side = other.side();
    const int family = other.family();
    adopt(other.release_handle(), side, family);
    give_up_state();
    state_ = other.state_;
    ++state_->count;
}

void SocketSecure::set_ssl_error(const char* pattern, int result)
{
    const int saved = errno;
    const int code = SSL_get_error(state_->connection, result);
    // A peer gone without closing TLS cut the stream: the code of a reset connection, not of a protocol fault.
    const bool cut = code == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
    // OpenSSL's reasons go to the trace: the terminal shows the failure's own line, once (set_error).
    if (code == SSL_ERROR_SSL) {
        while (const unsigned long entry = ERR_get_error()) {
            char text[256];
            LOGGER_LOG(2, source, "SocketSecure::set_ssl_error", "===> %s\n", ERR_error_string(entry, text));
        }
    }
    char name[64];
    errno = saved;
    ssl_error_name(code, name, sizeof name);
    static thread_local char text[200];
    std::snprintf(text, sizeof text, pattern, name);
    // Only a failed system call leaves a code worth keeping; a protocol failure is 720115.
    errno = code == SSL_ERROR_SYSCALL ? saved : 0;
    set_error(text, cut ? Rc::WSAECONNRESET : 0);
}

bool SocketSecure::create_ssl()
{
    state_->connection = SSL_new(state_->context);
    if (!state_->connection) {
        errno = 0;
        set_error("Could not create SSL structure", 0);
        return false;
    }
    if (SSL_set_fd(state_->connection, handle()) != 1) {
        errno = 0;
        set_error("Could not connect socket to SSL structure", 0);
        return false;
    }
    return true;
}

bool SocketSecure::init_common_context()
{
    SSL_CTX* context = state_->context;
    auto fail = [this](const char* text) {
        errno = 0;
        set_error(text, 0);
        return false;
    };
    SSL_CTX_set_options(context, SSL_OP_ALL | SSL_OP_NO_SSLv3);
    const int fallback = SSL_CTX_get_security_level(context);
    const int level = securityLevel_ == -1 ? fallback : securityLevel_;
    LOGGER_LOG(5, source, "SocketSecure::init_common_context", "using security level %d (system default = %d)\n", level,
        fallback);
    SSL_CTX_set_security_level(context, level);
    if (SSL_CTX_set_min_proto_version(context, TLS1_VERSION) != 1)
        return fail("Could set minimum protocol version");
    if (SSL_CTX_set_cipher_list(context, "ALL:!ADH:!MD5:@STRENGTH") != 1)
        return fail("Could find a valid cipher");
    if (clientCert_) {
        // The client signs with RSA or DSA keys only: a card's EC key finds no scheme here.
        static char sigalgs[] = "RSA+SHA1:RSA+SHA224:RSA+SHA256:RSA+SHA384:RSA+SHA512:DSA+SHA1:DSA+SHA224:"
                                "DSA+SHA256:DSA+SHA384:DSA+SHA512";
        if (SSL_CTX_set1_client_sigalgs_list(context, sigalgs) != 1)
            return fail("Could not set sigalgs");
        if (tlsVersionMax_ == -1 || tlsVersionMax_ > 2)
            tlsVersionMax_ = 2;
    }
    const int versions[] = {TLS1_VERSION, TLS1_1_VERSION, TLS1_2_VERSION};
    const int version = tlsVersionMax_ >= 0 && tlsVersionMax_ <= 2 ? versions[tlsVersionMax_] : TLS1_3_VERSION;
    LOGGER_LOG(5, source, "SocketSecure::init_common_context", "setting max tls version to %d\n", tlsVersionMax_);
    if (SSL_CTX_set_max_proto_version(context, version) != 1)
        return fail("Could not set tls version max");
    return true;
}

bool SocketSecure::init_client_context()
{
    state_->context = SSL_CTX_new(TLS_client_method());
    if (!state_->context) {
        errno = 0;
        set_error("Could not create SSL context", 0);
        return false;
    }
    try {
        if (caFile_.empty()) {
            LOGGER_LOG(5, source, "SocketSecure::init_client_context",
                "loading certificates from Windows Certificate Store\n");
            if (!stores_->root)
                stores_->root = std::make_unique<Tvl::WinCertStore>("ROOT");
            stores_->store.reset();
            stores_->store = std::make_unique<Tvl::OsslCertStore>("store0", state_->context, "");
            const unsigned count = stores_->store->convert(stores_->root.get());
            LOGGER_LOG(5, source, "SocketSecure::init_client_context",
                "loaded %u certificates from Windows Certificate Store\n", count);
        } else {
            LOGGER_LOG(
                5, source, "SocketSecure::init_client_context", "loading certificates from file: %s\n", caFile_.str());
            const int result = SSL_CTX_load_verify_locations(state_->context, caFile_.str(), nullptr);
            if (result != 1)
                throw Tvl::OsslError(Tvl::OsslErrorCode(result), "SSL_CTX_load_verify_locations() failed",
                    TVL_LOCATION(source, "SocketSecure::init_client_context"));
        }
    } catch (const Tvl::ErrorBase& e) {
        errno = 0;
        set_error(e.what(), 0);
        state_->free_connection();
        return false;
    }
    if (clientCert_) {
        if (scard_) {
            EVP_PKEY* key = nullptr;
            X509* cert = nullptr;
            const char* failure = nullptr;
            bool fromCard = false;  // the card's own failure, else OpenSSL's refusal of what it gave
            if (scard_->ossl_get_private_key(&key) != 0) {
                failure = scard_->get_last_error_msg();
                fromCard = true;
            } else if (SSL_CTX_use_PrivateKey(state_->context, key) != 1) {
                failure = "SSL_CTX_use_PrivateKey() failed";
            } else if (scard_->ossl_get_certificate(&cert) != 0) {
                failure = scard_->get_last_error_msg();
                fromCard = true;
            } else if (SSL_CTX_use_certificate(state_->context, cert) != 1) {
                failure = "SSL_CTX_use_certificate() failed";
            }
            if (failure) {
                if (fromCard)
                    LOGGER_LOG(5, source, "SocketSecure::init_client_context", "WITH_PKI: %s\n", failure);
                else
                    LOGGER_LOG(5, source, "SocketSecure::init_client_context", "%s\n", failure);
                set_error(failure, Rc::UNKNOWN_SOCKET_ERROR);
                state_->free_connection();
                return false;
            }
        } else {
            LOGGER_LOG(5, source, "SocketSecure::init_client_context",
                "WITH_PKI: interface not registered -> PKI not available\n");
        }
    }
    SSL_CTX_set_verify(state_->context, SSL_VERIFY_PEER, verify_cb);
    SSL_CTX_set_verify_depth(state_->context, 4);
    if (!init_common_context()) {
        state_->free_connection();
        return false;
    }
    return true;
}

bool SocketSecure::post_connection_check()
{
    auto refuse = [this] {
        set_error("Could not verify certificate", Rc::CERT_NOT_VERIFIED);
        return false;
    };
    const char* expected = commonName_.absent() ? hostName_.text() : commonName_.text();
    X509* cert = SSL_get1_peer_certificate(state_->connection);
    if (!cert)
        return refuse();
    if (!expected) {
        X509_free(cert);
        return refuse();
    }
    char received[256] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, received, sizeof received) < 0)
        received[0] = '\0';
    received[sizeof received - 1] = '\0';
    if (!names_match(expected, received)) {
        LOGGER_LOG(5, source, "SocketSecure::post_connection_check",
            "expected cert with cn='%s' but received cn='%s'\n", expected, received);
        X509_free(cert);
        return refuse();
    }
    X509_free(cert);
    if (SSL_get_verify_result(state_->connection) != X509_V_OK)
        return refuse();
    return true;
}

void SocketSecure::debug_cipher(const char* method)
{
    const SSL_CIPHER* cipher = SSL_get_current_cipher(state_->connection);
    if (!cipher)
        return;
    int algBits = 0;
    const int bits = SSL_CIPHER_get_bits(cipher, &algBits);
    LOGGER_LOG(5, source, method, "cipher info: name=%s, secret_bits=%d, alg_bits=%d, version=%s\n",
        SSL_CIPHER_get_name(cipher), bits, algBits, SSL_CIPHER_get_version(cipher));
}

bool SocketSecure::init_client()
{
    released_ = false;
    state_->free_connection();
    set_side(side_client);
    if (!init_client_context() || !create_ssl()) {
        state_->free_connection();
        return false;
    }
    {
        std::lock_guard lock(map_mutex);
        ssl_socket_map()[state_->connection] = this;
    }
    tlsState_.store("");
    SSL_set_info_callback(state_->connection, ssl_info_cb);
    int result;
    {
        // A silent peer must not hold the handshake longer than a connect may take.
        set_io_timeout_ms(connect_timeout_ms());
        NoSigpipe guard;
        result = SSL_connect(state_->connection);
        const int saved = errno;
        set_io_timeout_ms(0);
        errno = saved;
    }
    if (result != 1) {
        // Every verification failure is one code, at once; a time-out is a time-out.
        const long verify = SSL_get_verify_result(state_->connection);
        const int code = SSL_get_error(state_->connection, result);
        if (verify != X509_V_OK) {
            LOGGER_LOG(5, source, "SocketSecure::init_client", "certificate verification failed: %s\n",
                X509_verify_cert_error_string(verify));
            set_error("Could not verify certificate", Rc::CERT_NOT_VERIFIED);
        } else if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
            set_error("Could not SSL_connect (time-out)", Rc::WSAETIMEDOUT);
        } else {
            set_ssl_error("Could not SSL_connect (%s)", result);
        }
        state_->free_connection();
        return false;
    }
    LOGGER_LOG(5, source, "SocketSecure::init_client", "actual using %s\n", SSL_get_version(state_->connection));
    debug_cipher("SocketSecure::debug_cipher");
    if (!post_connection_check()) {
        state_->free_connection();
        return false;
    }
    clear_error();
    return true;
}

bool SocketSecure::init_server_context()
{
    auto fail = [this](const char* text) {
        errno = 0;
        set_error(text, 0);
        state_->free_connection();
        return false;
    };
    state_->context = SSL_CTX_new(TLS_server_method());
    if (!state_->context)
        return fail("Could not create SSL context");
    if (SSL_CTX_use_certificate_chain_file(state_->context, chainFile_.absent() ? "tvl-chain.pem" : chainFile_.str()) !=
        1)
        return fail("Could not get chain pem file");
    if (SSL_CTX_use_PrivateKey_file(
            state_->context, keyFile_.absent() ? "tvl-key.pem" : keyFile_.str(), SSL_FILETYPE_PEM) != 1)
        return fail("Could not get private key pem file");
    if (clientCert_) {
        if (caFile_.empty())
            return fail("PKI requested, but no CA specified\n");
        if (SSL_CTX_load_verify_locations(state_->context, caFile_.str(), nullptr) != 1)
            return fail("Could not get CA file");
        SSL_CTX_set_verify(state_->context, SSL_VERIFY_PEER, verify_cb);
    } else {
        SSL_CTX_set_verify(state_->context, SSL_VERIFY_NONE, nullptr);
    }
    if (!init_common_context()) {
        state_->free_connection();
        return false;
    }
    return true;
}

bool SocketSecure::init_server()
{
    state_->free_connection();
    set_side(side_server);
    if (!init_server_context() || !create_ssl()) {
        state_->free_connection();
        return false;
    }
    int result;
    {
        set_io_timeout_ms(connect_timeout_ms());
        NoSigpipe guard;
        result = SSL_accept(state_->connection);
        const int saved = errno;
        set_io_timeout_ms(0);
        errno = saved;
    }
    if (result != 1) {
        set_ssl_error("Could not SSL_accept (%s)", result);
        state_->free_connection();
        return false;
    }
    LOGGER_LOG(5, source, "SocketSecure::init_server", "actual using %s\n", SSL_get_version(state_->connection));
    debug_cipher("SocketSecure::debug_cipher");
    if (!clientCert_)
        return true;
    if (X509* cert = SSL_get1_peer_certificate(state_->connection)) {
        X509_free(cert);
        if (SSL_get_verify_result(state_->connection) == X509_V_OK)
            return true;
    } else {
        errno = 0;
        set_error("Got no client certificate", 0);
    }
    set_error("Could not verify certificate", Rc::CERT_NOT_VERIFIED);
    close();
    return false;
}

bool SocketSecure::attach(int handle)
{
    handle_.store(handle);
    set_option(opt_oob_inline, true);
    return init_server();
}

std::unique_ptr<SocketBase> SocketSecure::accept()
{
    int family = 0;
    const int fd = accept_socket(&family);
    if (fd < 0)
        return nullptr;
    auto socket = std::make_unique<SocketSecure>();
    socket->adopt(fd, side_server, family);
    socket->set_option(opt_oob_inline, true);
    socket->clientCert_ = clientCert_;
    socket->caFile_ = caFile_;
    socket->chainFile_ = chainFile_;
    socket->keyFile_ = keyFile_;
    socket->tlsVersionMax_ = tlsVersionMax_;
    socket->securityLevel_ = securityLevel_;
    socket->connectTimeoutMs_ = connectTimeoutMs_;
    if (socket->init_server())
        return socket;
    set_error(socket->error_text(), socket->error_code());
    socket->close();
    return nullptr;
}

int64_t SocketSecure::recv(void* buffer, int64_t length, int flags)
{
    if (handle() < 0) {
        errno = 0;
        set_error("Socket not open", 0);
        return -3;
    }
    if (released_ && !init_client()) {
        set_error("Could not reestablish SSL connection", error_code());
        return -2;
    }
    if (!state_->connection) {
        errno = 0;
        set_error("SSL not initialized", 0);
        return -2;
    }
    const int count = static_cast<int>(length > 0x7fffffff ? 0x7fffffff : length);
    if (flags & flag_dontwait)
        return recv_now(buffer, count, (flags & flag_peek) != 0);
    if (flags & flag_peek) {
        const int n = SSL_peek(state_->connection, buffer, count);
        if (n >= 0)
            return n;
        if (SSL_get_error(state_->connection, n) == SSL_ERROR_WANT_READ)
            return 0;
        set_ssl_error("Could not peek (%s)", n);
        return -1;
    }
    for (;;) {
        NoSigpipe guard;
        const int n = SSL_read(state_->connection, buffer, count);
        if (n > 0)
            return n;
        const int code = SSL_get_error(state_->connection, n);
        if (code == SSL_ERROR_ZERO_RETURN)
            return 0;
        if (code == SSL_ERROR_SYSCALL && errno == EINTR)
            continue;
        set_ssl_error("Could not read (%s)", n);
        return -1;
    }
}

int64_t SocketSecure::recv_now(void* buffer, int count, bool peek)
{
    // Decrypted bytes are there without any I/O; otherwise only a readable descriptor is worth a look.
    if (SSL_pending(state_->connection) == 0 && poll_input(0) != select_ready) {
        errno = EAGAIN;
        return -1;
    }
    set_blocking(false);
    int n;
    {
        NoSigpipe guard;
        n = peek ? SSL_peek(state_->connection, buffer, count) : SSL_read(state_->connection, buffer, count);
    }
    const int code = n > 0 ? SSL_ERROR_NONE : SSL_get_error(state_->connection, n);
    const int saved = errno;
    set_blocking(true);
    errno = saved;
    if (n > 0)
        return n;
    if (code == SSL_ERROR_ZERO_RETURN)
        return 0;
    if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
        errno = EAGAIN;
        return -1;
    }
    set_ssl_error(peek ? "Could not peek (%s)" : "Could not read (%s)", n);
    return -1;
}

int64_t SocketSecure::send(const void* buffer, int64_t length, int)
{
    if (handle() < 0) {
        errno = 0;
        set_error("Socket not open", 0);
        return -3;
    }
    if (!state_->connection) {
        errno = 0;
        set_error("SSL not initialized", 0);
        return -2;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    const auto total = static_cast<int64_t>(static_cast<uint32_t>(length));
    int64_t sent = 0;
    NoSigpipe guard;
    while (sent < total) {
        const int part = static_cast<int>(total - sent > 0x7fffffff ? 0x7fffffff : total - sent);
        const int n = SSL_write(state_->connection, bytes + sent, part);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (SSL_get_error(state_->connection, n) == SSL_ERROR_SYSCALL && errno == EINTR)
            continue;
        set_ssl_error("Could not write (%s)", n);
        return -1;
    }
    return sent;
}

int SocketSecure::shutdown(int seconds)
{
    if (state_->connection) {
        NoSigpipe guard;
        const int result = SSL_shutdown(state_->connection);
        if (result < 0)
            set_ssl_error("error in shutdown (%s)", result);
    }
    return SocketBase::shutdown(seconds);
}

int SocketSecure::select(int seconds, int64_t wanted)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + (seconds < 1 ? std::chrono::milliseconds(1) : std::chrono::seconds(seconds));
    for (auto now = clock::now(); now < deadline; now = clock::now()) {
        if (handle() < 0) {
            errno = 0;
            set_error("Socket not open", 0);
            return select_error;
        }
        if (state_->connection && SSL_pending(state_->connection) >= wanted)
            return select_ready;
        if (released_ && !init_client())
            return select_error;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        const int waited = poll_input(static_cast<int>(left < 1000 ? (left < 1 ? 1 : left) : 1000));
        if (waited == select_timeout)
            continue;
        if (waited != select_ready || !state_->connection)
            return waited;
        // A look that never blocks: TLS 1.3 tickets and partial records would hold a blocking one.
        char byte;
        set_blocking(false);
        const int n = SSL_peek(state_->connection, &byte, 1);
        const int code = n > 0 ? SSL_ERROR_NONE : SSL_get_error(state_->connection, n);
        set_blocking(true);
        if (n > 0 || code == SSL_ERROR_ZERO_RETURN || code == SSL_ERROR_SYSCALL)
            return select_ready;  // data, or an end that the next read reports
        if (code != SSL_ERROR_WANT_READ && code != SSL_ERROR_WANT_WRITE)
            return select_error;
    }
    return select_timeout;
}
