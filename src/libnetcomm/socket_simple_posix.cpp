#include "libnetcomm/socket_simple.h"

#include <cerrno>
#include <sys/socket.h>

std::unique_ptr<SocketBase> SocketSimple::accept()
{
    int family = 0;
    const int fd = accept_socket(&family);
    if (fd < 0)
        return nullptr;
    auto socket = std::make_unique<SocketSimple>();
    socket->adopt(fd, side_server, family);
    // Urgent bytes inline, or the client's stop letter would be lost.
    socket->set_option(opt_oob_inline, true);
    return socket;
}

int64_t SocketSimple::send(const void* buffer, int64_t length, int flags)
{
    const int native = MSG_NOSIGNAL | ((flags & flag_oob) ? MSG_OOB : 0);
    const auto* bytes = static_cast<const char*>(buffer);
    const auto total = static_cast<int64_t>(static_cast<uint32_t>(length));
    int64_t sent = 0;
    while (sent < total) {
        const ssize_t n = ::send(handle(), bytes + sent, static_cast<size_t>(total - sent), native);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        sent += n;
    }
    return sent;
}

bool SocketSimple::attach(int handle)
{
    handle_.store(handle);
    set_option(opt_oob_inline, true);
    return true;
}

void SocketSimple::take_over(SocketBase& other)
{
    reset();
    const int family = other.family();
    const int side = other.side();
    adopt(other.release_handle(), side, family);
}
