#pragma once
// One stream socket of a conversation: resolving, connect (bounded by a time-out), listen and accept,
// options, waiting for input, urgent data, the peer's address and the hand-over of a descriptor to another
// process. The layer never throws and never raises SIGPIPE: an operation returns a flag or a count and leaves
// a code of the return-code space (errno mapped) and a text in the object. Plain and TLS sockets derive from
// it, so framing, stop, logon and the server side run unchanged over both.

#include <atomic>
#include <csignal>
#include <cstdint>
#include <memory>

// Keeps SIGPIPE of this thread from ending the process while a write to a closed peer fails with EPIPE;
// a signal raised meanwhile is taken off the thread before the old mask returns.
class NoSigpipe {
public:
    NoSigpipe();
    ~NoSigpipe();
    NoSigpipe(const NoSigpipe&) = delete;
    NoSigpipe& operator=(const NoSigpipe&) = delete;

private:
    sigset_t old_;
    bool pending_;
};

class SocketBase {
public:
    enum Side { side_undefined = 0, side_client = 1, side_server = 2 };
    enum Option { opt_reuse_addr, opt_keep_alive, opt_oob_inline };
    // flag_dontwait: return at once, -1 with EAGAIN when nothing is there.
    enum Flags { flag_oob = 1, flag_peek = 2, flag_dontwait = 4 };
    enum SelectResult { select_ready = 0, select_timeout = 1, select_error = 2 };

    SocketBase();
    virtual ~SocketBase();
    SocketBase(const SocketBase&) = delete;
    SocketBase& operator=(const SocketBase&) = delete;

    virtual std::unique_ptr<SocketBase> accept() = 0;
    virtual void close();
    virtual bool connect(const char* host, uint16_t port, bool reuse);
    virtual bool init_client() { return true; }
    // An inheritable duplicate of the descriptor for a process started afterwards; -1 on failure.
    virtual int duplicate_handle();
    virtual void release_tls() = 0;
    // Bytes read, 0 when the peer closed, -1 on error (code in last_errno()); EINTR is retried.
    virtual int64_t recv(void* buffer, int64_t length, int flags);
    // Every byte or -1: short sends and EINTR are looped.
    virtual int64_t send(const void* buffer, int64_t length, int flags) = 0;
    // Half close and drain what the peer still sends; the drain's last result.
    virtual int shutdown(int seconds);
    virtual bool attach(int handle) = 0;
    virtual const char* name() const = 0;
    // select_ready, select_timeout or select_error; wanted below 1 is ready at once.
    virtual int select(int seconds, int64_t wanted);

    bool set_host(const char* host);
    bool resolve_address(const char* host);
    // Code 0 takes the last system error (mapped), or 720115 when there is none. One failure, one message: the
    // first failure since clear_error is written to standard output, and what follows it (a connect retried
    // every 200 ms; the peek, read, write and close alert of a line the peer closed) goes to the trace alone.
    void set_error(const char* text, int32_t code);
    bool set_socket_option(int handle, Option option, bool on);
    void set_option(Option option, bool on);
    bool reset_reuse_option();
    void set_side(int side);
    bool listen(uint16_t port, const char* host);
    bool bind_address(bool haveAddress);
    // The accepted descriptor or -1; family gets the peer's address family.
    int accept_socket(int* family);
    bool get_peer(char* address, int size, uint16_t* port);
    // 1 a byte waits, 0 none (or closed), below 0 on error; the descriptor is blocking again afterwards.
    int test_recv(char* buffer);
    int drain_input(int seconds);
    void reset();

    // Ends every blocking call on the socket from another thread (shutdown of both directions); the owner
    // still closes it, and nothing more is written to it.
    void abort_io();
    bool aborted() const { return aborted_.load(); }
    // Bounds connect (0: the system's own limit).
    void set_connect_timeout_ms(int milliseconds) { connectTimeoutMs_ = milliseconds; }
    int connect_timeout_ms() const { return connectTimeoutMs_; }
    // Switches the descriptor's blocking mode; false on failure.
    bool set_blocking(bool blocking);
    // Bounds every blocking read and write of the descriptor (0: no bound); a handshake uses it.
    bool set_io_timeout_ms(int milliseconds);
    // Waits at most milliseconds for input or an urgent byte: select_ready, select_timeout or select_error.
    int poll_input(int milliseconds);

    int handle() const { return handle_.load(); }
    int32_t error_code() const { return errorCode_; }
    const char* error_text() const { return errorText_; }
    void clear_error();
    // Gives the descriptor up without closing it (to an object that takes the connection over).
    int release_handle() { return handle_.exchange(-1); }
    // Takes the other's descriptor, side and family (the other keeps none): a conversation moves one
    // connection between its plain and its TLS socket.
    void adopt_from(SocketBase& other)
    {
        const int side = other.side();
        const int family = other.family();
        const bool aborted = other.aborted();
        adopt(other.release_handle(), side, family);
        aborted_.store(aborted);
    }
    int side() const { return side_; }
    int family() const { return family_; }
    const char* host() const { return host_; }
    uint16_t port() const { return port_; }
    // The mapped code of the last failed system call of this thread.
    static int32_t last_errno();

protected:
    void adopt(int handle, int side, int family);

    char host_[80] = {};
    uint16_t port_ = 0;
    int family_ = 0;
    int side_ = side_undefined;
    std::atomic<int> handle_ {-1};
    std::atomic<bool> aborted_ {false};
    char errorText_[80] = {};
    int32_t errorCode_ = 0;
    // A failure was written to standard output since clear_error.
    std::atomic<bool> failureShown_ {false};
    int connectTimeoutMs_ = 0;
    // The resolved address (sockaddr_storage), kept between resolve and connect or bind.
    alignas(8) unsigned char address_[128] = {};
    unsigned addressLength_ = 0;
};
