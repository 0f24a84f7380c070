#include "dispatcher.h"

#include "conversation/netcomm_channel.h"
#include "libnetcomm/netcomm.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin {

int FreeLoopbackPort(QString& error)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = QString("No free port: %1").arg(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

namespace {

bool FromLoopback(void** handle)
{
    char address[64] = {};
    uint16_t port = 0;
    uint32_t rc = 0;
    cm_getpeer(handle, &rc, &port, address);
    return rc == 0 &&
        (std::strncmp(address, "127.", 4) == 0 || std::strncmp(address, "::ffff:127.", 11) == 0 ||
            std::strcmp(address, "::1") == 0);
}

// The scheduler's greeting and the client's answer: "SYMDEST=... CRYPTMODE=n". The crypt mode, or -1.
int Greet(void** handle)
{
    const char greeting[] = "PROTOCOL=1 LONGVER=07.04.00 ZEPSV3 STANDIN";
    uint32_t length = sizeof greeting - 1;
    uint32_t rc = 0;
    cm_send(handle, greeting, &length, nullptr, &rc, 1);
    if (rc)
        return -1;
    int mode = -1;
    static char buffer[32016];
    for (;;) {
        int32_t got = cm_rcv_bin(handle, buffer, -1, &rc, 0, 0);
        if (rc || got < 0)
            return -1;
        if (got == 0)
            return mode;
        QByteArray record(buffer, got);
        qsizetype at = record.indexOf("CRYPTMODE=");
        if (at >= 0)
            mode = record.mid(at + 10, 1).toInt();
    }
}

[[noreturn]] void ServeClient(const Site& site, const ServerConfig& config, int fd, int mode)
{
    // Only the client's socket stays open here: the dispatcher's listener must not live on in a child.
    if (fd != 3) {
        ::dup2(fd, 3);
        fd = 3;
    }
    ::close_range(4, ~0U, 0);
    ::setenv("GIVEN_SOCKET", QByteArray::number(fd).constData(), 1);
    ::setenv("PROTOCOL", "1", 1);
    ::setenv("TCPCRYPT_CLT", QByteArray::number(mode).constData(), 1);
    ::setenv("INI_FILE", config.serverIni.toLocal8Bit().constData(), 1);
    ::setenv("SYMDEST", "QORIN", 1);
    void* handle = nullptr;
    uint32_t rc = 0;
    char user[101] = {};
    char password[101] = {};
    cm_accp_get_credentials(&handle, &rc, user, sizeof user, password, sizeof password);
    std::memset(password, 0, sizeof password);
    if (rc != 0) {
        std::fprintf(stderr, "ulmix-standin: logon not accepted: %s\n", cm_rc2str(static_cast<int32_t>(rc)));
        std::_Exit(1);
    }
    // In crypt mode 4 the verified card certificate stood for the credentials.
    std::fprintf(stderr, "ulmix-standin[%d]: %s logged on (crypt mode %d)\n", static_cast<int>(::getpid()),
        *user ? user : "a card holder", mode);
    {
        auto channel = channel::NetcommChannel(handle, true);
        Session session(site, *channel, config.account);
        session.m_clientGone = [fd] {
            pollfd entry {fd, POLLRDHUP, 0};
            return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
        };
        session.Run();
    }
    std::_Exit(0);
}

// One acceptor process waits on the listening conversation at a time. cm_accept closes the listening socket
// it accepted on; in the acceptor that is only its inherited copy, so the dispatcher's socket keeps listening
// and clients that queue meanwhile are neither refused nor reset.
[[noreturn]] void AcceptOne(
    const Site& site, const ServerConfig& config, void* listener, int acceptedPipe, pid_t dispatcher)
{
    // A served client ends with the stand-in, also when that ended before this line.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != dispatcher)
        std::_Exit(1);
    void* connection = nullptr;
    uint32_t rc = 0;
    cm_accept(&listener, &connection, &rc);
    const char accepted = rc == 0 && connection ? 1 : 0;
    (void)!::write(acceptedPipe, &accepted, 1);
    ::close(acceptedPipe);
    uint32_t ignored = 0;
    if (!accepted) {
        std::fprintf(stderr, "ulmix-standin: accept failed: %s\n", cm_rc2str(static_cast<int32_t>(rc)));
        std::_Exit(1);
    }
    if (!FromLoopback(&connection)) {
        std::fprintf(stderr, "ulmix-standin: a client from another host was turned away\n");
        cm_deal(&connection, &ignored);
        std::_Exit(1);
    }
    // A client that connects and says nothing does not keep its process for ever.
    cm_set_rcv_timeout(&connection, 30);
    int mode = Greet(&connection);
    if (mode != 1 && mode != 3 && mode != 4) {
        cm_deal(&connection, &ignored);
        std::_Exit(1);
    }
    int fd = static_cast<int>(cm_give_socket(&connection, &rc));
    if (fd < 0)
        std::_Exit(1);
    ServeClient(site, config, fd, mode);
}

}  // namespace

int Serve(const Site& site, const ServerConfig& config, int port, const std::function<void()>& onReady)
{
    ::signal(SIGCHLD, SIG_IGN);  // served clients need no reaping
    ::signal(SIGPIPE, SIG_IGN);
    // For this machine only: nothing ever listens on another address.
    void* listener = nullptr;
    uint32_t rc = 0;
    cm_initserver_host(&listener, &rc, static_cast<uint16_t>(port), "127.0.0.1");
    if (rc != 0) {
        std::fprintf(stderr, "ulmix-standin: cannot listen on 127.0.0.1 port %d: %s\n", port,
            cm_rc2str(static_cast<int32_t>(rc)));
        return 1;
    }
    onReady();
    for (;;) {
        int accepted[2];
        if (::pipe2(accepted, O_CLOEXEC) != 0) {
            std::fprintf(stderr, "ulmix-standin: %s\n", std::strerror(errno));
            return 1;
        }
        const pid_t dispatcher = ::getpid();
        pid_t child = ::fork();
        if (child == 0) {
            ::close(accepted[0]);
            AcceptOne(site, config, listener, accepted[1], dispatcher);
        }
        ::close(accepted[1]);
        char done = 0;
        ssize_t got = child > 0 ? ::read(accepted[0], &done, 1) : -1;
        ::close(accepted[0]);
        // A failed accept or fork is not retried at full speed.
        if (got != 1 || !done)
            ::usleep(200 * 1000);
    }
}

}  // namespace standin
