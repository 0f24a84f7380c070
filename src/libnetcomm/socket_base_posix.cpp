#include "libnetcomm/socket_base.h"

#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Requests and answers are small records that wait for each other: without this every turn waits for the
// peer's delayed acknowledgement.
void send_without_delay(int fd)
{
    const int on = 1;
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int native_option(SocketBase::Option option)
{
    switch (option) {
    case SocketBase::opt_reuse_addr:
        return SO_REUSEADDR;
    case SocketBase::opt_keep_alive:
        return SO_KEEPALIVE;
    case SocketBase::opt_oob_inline:
        return SO_OOBINLINE;
    }
    return -1;
}

const char* option_failure(SocketBase::Option option)
{
    switch (option) {
    case SocketBase::opt_reuse_addr:
        return "Cannot make socket reusable";
    case SocketBase::opt_keep_alive:
        return "Cannot set KEEPALIVE";
    case SocketBase::opt_oob_inline:
        return "Cannot set OOB data to be received inline";
    }
    return "Cannot set UNKOWN option";
}

// A failure that no system call reported: set_error then records 720115.
void no_system_error() { errno = 0; }

int poll_for(int handle, short events, int milliseconds)
{
    pollfd entry {handle, events, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const int n = ::poll(&entry, 1, milliseconds < 0 ? -1 : milliseconds);
        if (n >= 0 || errno != EINTR)
            return n < 0 ? n : (n == 0 ? 0 : ((entry.revents & POLLNVAL) ? (errno = EBADF, -1) : 1));
        if (milliseconds >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            milliseconds = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
    }
}

}  // namespace

NoSigpipe::NoSigpipe()
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &old_);
}

NoSigpipe::~NoSigpipe()
{
    if (!pending_) {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        const timespec none {0, 0};
        const int saved = errno;
        while (sigtimedwait(&pipe, nullptr, &none) > 0) { }
        errno = saved;
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

SocketBase::SocketBase() = default;

SocketBase::~SocketBase() = default;

int32_t SocketBase::last_errno() { return errno == 0 ? Rc::UNKNOWN_SOCKET_ERROR : Rc::from_errno(errno); }

void SocketBase::set_error(const char* text, int32_t code)
{
    if (code == 0)
        code = last_errno();
    std::snprintf(errorText_, sizeof errorText_, "%s", text);
    errorCode_ = code;
    LOGGER_LOG(2, "socket", "SocketBase::set_error", "Socket error: %s (%d)\n", text, code);
    if (failureShown_.exchange(true))
        return;
    std::printf("Socket error: %s (%d)\n", text, code);
    std::fflush(stdout);
}

void SocketBase::clear_error()
{
    errorText_[0] = '\0';
    errorCode_ = 0;
    failureShown_ = false;
}

bool SocketBase::set_host(const char* host)
{
    if (!host || std::strlen(host) >= sizeof host_) {
        no_system_error();
        set_error("IP addr too long", 0);
        return false;
    }
    std::snprintf(host_, sizeof host_, "%s", host);
    return true;
}

bool SocketBase::resolve_address(const char* host)
{
    char port[8];
    std::snprintf(port, sizeof port, "%u", port_);
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = ::getaddrinfo(host, port, &hints, &result);
    if (rc != 0 || !result || (result->ai_family != AF_INET && result->ai_family != AF_INET6)) {
        const int32_t code = rc != 0 ? Rc::from_resolver(rc, errno) : Rc::WSANO_DATA;
        if (result)
            ::freeaddrinfo(result);
        set_error("Cannot resolve address", code);
        return false;
    }
    std::memset(address_, 0, sizeof address_);
    std::memcpy(address_, result->ai_addr, result->ai_addrlen);
    addressLength_ = result->ai_addrlen;
    family_ = result->ai_family;
    ::freeaddrinfo(result);
    return true;
}

bool SocketBase::set_socket_option(int handle, Option option, bool on)
{
    const int value = on ? 1 : 0;
    if (::setsockopt(handle, SOL_SOCKET, native_option(option), &value, sizeof value) == 0)
        return true;
    set_error(option_failure(option), 0);
    return false;
}

void SocketBase::set_option(Option option, bool on) { set_socket_option(handle(), option, on); }

bool SocketBase::reset_reuse_option() { return set_socket_option(handle(), opt_reuse_addr, false); }

void SocketBase::set_side(int side)
{
    if (side_ != side_undefined && side_ != side) {
        std::printf("Side: %d -> %d\n", side_, side);
        no_system_error();
        set_error("Side change", 0);
        return;
    }
    side_ = side;
}

bool SocketBase::set_blocking(bool blocking)
{
    const int flags = ::fcntl(handle(), F_GETFL);
    if (flags < 0)
        return false;
    const int wanted = blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
    return wanted == flags || ::fcntl(handle(), F_SETFL, wanted) == 0;
}

bool SocketBase::connect(const char* host, uint16_t port, bool reuse)
{
    if (side_ == side_server) {
        no_system_error();
        set_error("Server called connect()", 0);
        return false;
    }
    side_ = side_client;
    // A descriptor left open by an earlier failure has no address of its own: start afresh.
    if (handle() >= 0)
        close();
    set_host(host);
    port_ = port;
    if (!resolve_address(host))
        return false;
    const int fd = ::socket(family_, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        set_error("Cannot create socket", 0);
        return false;
    }
    handle_.store(fd);
    if (reuse)
        set_socket_option(fd, opt_reuse_addr, true);

    int32_t failure = 0;
    if (connectTimeoutMs_ > 0)
        set_blocking(false);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(address_), addressLength_) != 0) {
        if (errno == EINPROGRESS || errno == EINTR) {
            const int ready = poll_for(fd, POLLOUT, connectTimeoutMs_ > 0 ? connectTimeoutMs_ : -1);
            int error = 0;
            socklen_t length = sizeof error;
            if (ready == 0)
                failure = Rc::WSAETIMEDOUT;
            else if (ready < 0)
                failure = last_errno();
            else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                failure = last_errno();
            else if (error != 0)
                failure = Rc::from_errno(error);
        } else {
            failure = last_errno();
        }
    }
    if (failure == 0 && connectTimeoutMs_ > 0 && !set_blocking(true))
        failure = last_errno();
    if (failure != 0) {
        set_error("Cannot connect to server", failure);
        close();
        return false;
    }
    send_without_delay(fd);
    return set_socket_option(fd, opt_oob_inline, true);
}

bool SocketBase::listen(uint16_t port, const char* host)
{
    side_ = side_server;
    port_ = port;
    family_ = 0;
    bool haveAddress = false;
    if (host) {
        if (!set_host(host) || !resolve_address(host))
            return false;
        haveAddress = true;
    }
    int fd = -1;
    if (family_ != AF_INET) {
        fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0)
            family_ = AF_INET6;
    }
    // Only a listen on every address may fall back to IPv4: an IPv6 address cannot go on an IPv4 socket, and
    // the any-address in its place would listen where the caller did not ask.
    if (fd < 0 && !(haveAddress && family_ == AF_INET6)) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0)
            family_ = AF_INET;
    }
    if (fd < 0) {
        family_ = 0;
        set_error("Cannot create socket", 0);
        return false;
    }
    handle_.store(fd);
    auto fail = [&] {
        ::close(fd);
        handle_.store(-1);
        return false;
    };
    if (!set_socket_option(fd, opt_reuse_addr, true) || !bind_address(haveAddress))
        return fail();
    std::printf("Listen backlog queue size = %d\n", 1024);
    if (::listen(fd, 1024) != 0) {
        set_error("Cannot listen on socket", 0);
        return fail();
    }
    return true;
}

bool SocketBase::bind_address(bool haveAddress)
{
    const int fd = handle();
    int result;
    if (family_ == AF_INET6) {
        const int off = 0;
        if (::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off) != 0) {
            set_error("Cannot reset IPV6_V6ONLY", 0);
            return false;
        }
        sockaddr_in6 any {};
        if (haveAddress)
            std::memcpy(&any, address_, sizeof any);
        any.sin6_family = AF_INET6;
        any.sin6_port = htons(port_);
        result = ::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any);
    } else {
        sockaddr_in any {};
        if (haveAddress)
            std::memcpy(&any, address_, sizeof any);
        any.sin_family = AF_INET;
        any.sin_port = htons(port_);
        char dotted[INET_ADDRSTRLEN] = "0.0.0.0";
        ::inet_ntop(AF_INET, &any.sin_addr, dotted, sizeof dotted);
        std::printf("Binding to ipaddr %s\n", dotted);
        result = ::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any);
    }
    if (result != 0) {
        set_error("Cannot bind socket to port", 0);
        std::printf("  m_af=%d, AF_INET=%d, AF_INET6=%d\n", family_, AF_INET, AF_INET6);
        return false;
    }
    if (port_ == 0) {
        // Port 0 asks the system for one; keep the one it chose.
        sockaddr_storage bound {};
        socklen_t length = sizeof bound;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
            port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                      : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    }
    return true;
}

int SocketBase::accept_socket(int* family)
{
    if (side_ == side_client) {
        no_system_error();
        set_error("Client called accept()", 0);
        return -1;
    }
    side_ = side_server;
    sockaddr_storage peer {};
    socklen_t length = sizeof peer;
    int fd;
    do
        fd = ::accept4(handle(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        set_error("Cannot accept connection request of client", 0);
        return -1;
    }
    send_without_delay(fd);
    if (family)
        *family = peer.ss_family;
    if (!set_socket_option(fd, opt_keep_alive, true)) {
        set_error("Cannot set keep alive option", 0);
        ::close(fd);
        return -1;
    }
    char host[1025];
    char service[32];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host, sizeof host, service, sizeof service,
            NI_NUMERICHOST | NI_NUMERICSERV) == 0)
        std::printf("New connection from %s:%s\n", host, service);
    return fd;
}

bool SocketBase::get_peer(char* address, int size, uint16_t* port)
{
    sockaddr_storage peer {};
    socklen_t length = sizeof peer;
    if (::getpeername(handle(), reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        set_error("Cannot get peer name", 0);
        return false;
    }
    if (peer.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<sockaddr_in*>(&peer);
        ::inet_ntop(AF_INET, &in->sin_addr, address, static_cast<socklen_t>(size));
        *port = ntohs(in->sin_port);
        return true;
    }
    if (peer.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<sockaddr_in6*>(&peer);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, address, static_cast<socklen_t>(size));
        *port = ntohs(in6->sin6_port);
        return true;
    }
    no_system_error();
    set_error("Cannot get peer name - unknown protocol", 0);
    return false;
}

int SocketBase::duplicate_handle()
{
    // dup() leaves close-on-exec off, so a process started afterwards inherits the copy.
    const int copy = ::dup(handle());
    if (copy < 0)
        set_error("Could not duplicate socket handle", 0);
    return copy;
}

int64_t SocketBase::recv(void* buffer, int64_t length, int flags)
{
    const int native = ((flags & flag_oob) ? MSG_OOB : 0) | ((flags & flag_peek) ? MSG_PEEK : 0) |
        ((flags & flag_dontwait) ? MSG_DONTWAIT : 0);
    ssize_t n;
    do
        n = ::recv(handle(), buffer, static_cast<size_t>(static_cast<uint32_t>(length)), native);
    while (n < 0 && errno == EINTR);
    return n;
}

int SocketBase::select(int seconds, int64_t wanted)
{
    if (wanted < 1)
        return select_ready;
    if (handle() < 0)
        return select_error;
    return poll_input(seconds < 0 ? 0 : seconds * 1000);
}

int SocketBase::poll_input(int milliseconds)
{
    const int n = poll_for(handle(), POLLIN | POLLPRI, milliseconds);
    if (n < 0) {
        std::printf("select returned: %s (%d)", std::strerror(errno), errno);
        return select_error;
    }
    return n == 0 ? select_timeout : select_ready;
}

bool SocketBase::set_io_timeout_ms(int milliseconds)
{
    timeval limit {milliseconds / 1000, (milliseconds % 1000) * 1000};
    return ::setsockopt(handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 &&
        ::setsockopt(handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

int SocketBase::drain_input(int seconds)
{
    char scratch[32000];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int64_t result;
    do {
        if (seconds > 0) {
            const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
            // The time-out bounds the whole drain, not each read: a peer that trickles cannot hold it.
            if (left.count() <= 0)
                return select_timeout;
            const int waited = select(static_cast<int>(left.count()), 1);
            if (waited != select_ready)
                return waited;
        }
        result = recv(scratch, sizeof scratch, 0);
    } while (result > 0);
    return static_cast<int>(result);
}

int SocketBase::shutdown(int seconds)
{
    ::shutdown(handle(), SHUT_WR);
    return drain_input(seconds);
}

int SocketBase::test_recv(char* buffer)
{
    int64_t n = recv(buffer, 1, flag_peek | flag_dontwait);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            n = 0;
        else
            set_error("Cannot test_recv", 0);
    }
    return static_cast<int>(n);
}

void SocketBase::abort_io()
{
    const int fd = handle();
    if (fd >= 0) {
        aborted_.store(true);
        ::shutdown(fd, SHUT_RDWR);
    }
}

void SocketBase::close()
{
    const int fd = handle_.exchange(-1);
    aborted_.store(false);
    if (fd >= 0)
        ::close(fd);
}

void SocketBase::reset()
{
    host_[0] = '\0';
    port_ = 0;
    family_ = 0;
    side_ = side_undefined;
    clear_error();
    handle_.store(-1);
}

void SocketBase::adopt(int handle, int side, int family)
{
    handle_.store(handle);
    aborted_.store(false);
    side_ = side;
    family_ = family;
}
