// Preloaded into a server under test: every listen() of the process and its children appends the socket's
// local address and port to the file that LISTEN_RECORD names, so that a listener that lived for a moment
// only is seen too.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int listen(int fd, int backlog)
{
    using Listen = int (*)(int, int);
    static const Listen real = reinterpret_cast<Listen>(::dlsym(RTLD_NEXT, "listen"));
    sockaddr_storage local {};
    socklen_t length = sizeof local;
    char address[INET6_ADDRSTRLEN] = "?";
    unsigned port = 0;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        if (local.ss_family == AF_INET6) {
            const auto& in6 = reinterpret_cast<const sockaddr_in6&>(local);
            ::inet_ntop(AF_INET6, &in6.sin6_addr, address, sizeof address);
            port = ntohs(in6.sin6_port);
        } else if (local.ss_family == AF_INET) {
            const auto& in4 = reinterpret_cast<const sockaddr_in&>(local);
            ::inet_ntop(AF_INET, &in4.sin_addr, address, sizeof address);
            port = ntohs(in4.sin_port);
        }
    }
    // An unbound socket shows as 0.0.0.0 port 0: listen() binds it to every address.
    if (const char* record = std::getenv("LISTEN_RECORD")) {
        char line[96];
        const int size = std::snprintf(line, sizeof line, "%s %u\n", address, port);
        const int out = ::open(record, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (out >= 0) {
            (void)!::write(out, line, static_cast<size_t>(size));
            ::close(out);
        }
    }
    return real(fd, backlog);
}
