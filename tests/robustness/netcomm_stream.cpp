// libnetcomm's logon and framing against a partner that speaks damaged bytes: a loopback peer writes the
// whole stream and closes, and the client logs on and reads records until the library ends the turn or the
// conversation. A record longer than the library's limit, or a write past the caller's buffer, is a fault.

#include "support/mutation.h"

#include "libnetcomm/netcomm.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using qorin::test::mutation_samples;

namespace {

constexpr int32_t kPayloadMax = 32000;
constexpr size_t kBuffer = 32008;

// Writes the stream, ends its side and drains what the client says until it closes.
void serve(int listener, const std::string& stream)
{
    const int peer = ::accept(listener, nullptr, nullptr);
    if (peer < 0)
        return;
    timeval limit {2, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    for (size_t done = 0; done < stream.size();) {
        const ssize_t sent = ::send(peer, stream.data() + done, stream.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            break;
        done += size_t(sent);
    }
    ::shutdown(peer, SHUT_WR);
    char sink[4096];
    while (::recv(peer, sink, sizeof sink, 0) > 0) { }
    ::close(peer);
}

void read_netcomm_stream(std::string_view bytes)
{
    static const bool settings = [] {
        std::signal(SIGPIPE, SIG_IGN);
        cm_set_crypt_mode(1);
        cm_set_protocol(0);
        return true;
    }();
    (void)settings;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener >= 0)
            ::close(listener);
        throw std::runtime_error("no loopback listener");
    }
    std::thread peer(serve, listener, std::string(bytes));

    void* handle = nullptr;
    uint32_t rc = 0;
    cm_init(&handle, "TEST", &rc);
    cm_scsu(&handle, "TESTUSER", &rc);
    cm_scsp(&handle, "pw", &rc);
    cm_allc(&handle, "127.0.0.1", ntohs(address.sin_port), 0, 2, 1, &rc);
    std::string fault;
    if (rc == 0) {
        cm_set_rcv_timeout(&handle, 1);
        uint32_t length = 7;
        cm_send_bin_filter(&handle, "REQUEST", &length, 7, nullptr, &rc, 0, 0);
        std::vector<char> buffer(kBuffer + 64, '\x5a');
        for (int record = 0; rc == 0 && record < 1000; ++record) {
            const int32_t got = cm_rcv_bin(&handle, buffer.data(), -1, &rc, 0, 0);
            if (got > kPayloadMax)
                fault = "a record of " + std::to_string(got) + " bytes was handed out";
            for (size_t i = kBuffer; i < buffer.size(); ++i)
                if (buffer[i] != '\x5a')
                    fault = "a receive wrote past its buffer";
            if (!fault.empty() || got <= 0)
                break;
        }
    }
    uint32_t ended = 0;
    if (handle)
        cm_deal(&handle, &ended);
    // Wakes the peer when the client never connected.
    ::shutdown(listener, SHUT_RDWR);
    peer.join();
    ::close(listener);
    if (!fault.empty())
        throw std::runtime_error(fault);
}

}  // namespace

QORIN_MUTATION_READER(netcomm_stream, mutation_samples("netcomm_stream"), read_netcomm_stream);
