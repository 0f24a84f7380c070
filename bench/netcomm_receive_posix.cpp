// Receiving 999,999 records of 200 bytes through libnetcomm (framing and code-page translation) against the
// peer: a bare socket read of the same bytes with one table look-up per byte. Both read from the same loopback
// partner writing the same prepared stream; the best of a few runs counts. The formatting calls the library
// makes are counted too: with tracing off, receiving formats no trace text.
#include "libnetcomm/netcomm.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int record_count = 999999;
constexpr int payload_size = 200;
constexpr int runs = 3;

std::atomic<long> formatted {0};

// EBCDIC 273 for the few characters the partner's side of the dialogue needs.
unsigned char host_char(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(0xF0 + (c - '0'));
    static const char* const letters[] = {"ABCDEFGHI", "JKLMNOPQR", "STUVWXYZ"};
    static const unsigned char starts[] = {0xC1, 0xD1, 0xE2};
    for (int row = 0; row < 3; ++row)
        if (const char* at = std::strchr(letters[row], c); at && c)
            return static_cast<unsigned char>(starts[row] + (at - letters[row]));
    switch (c) {
    case ' ':
        return 0x40;
    case '=':
        return 0x7E;
    case '.':
        return 0x4B;
    default:
        return 0x6F;  // '?'
    }
}

void append_record(std::string& out, char flag, const std::string& text)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%05zu%c", text.size() + 6, flag);
    for (const char* p = prefix; *p; ++p)
        out += static_cast<char>(host_char(*p));
    for (char c : text)
        out += static_cast<char>(host_char(c));
}

const std::string& end_of_turn()
{
    static const std::string end = [] {
        std::string s;
        append_record(s, 'N', "");
        return s;
    }();
    return end;
}

bool write_all(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, std::min<size_t>(size, 1 << 16), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool read_exact(int fd, std::string& out, size_t size)
{
    out.resize(size);
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::recv(fd, out.data() + at, size - at, 0);
        if (n <= 0)
            return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

// One record of the client's: its host-code-page payload.
bool read_record(int fd, std::string& payload)
{
    std::string prefix;
    if (!read_exact(fd, prefix, 6))
        return false;
    int length = 0;
    for (int i = 0; i < 5; ++i)
        length = length * 10 + (static_cast<unsigned char>(prefix[i]) - 0xF0);
    return length >= 6 && read_exact(fd, payload, static_cast<size_t>(length - 6));
}

bool wait_for_end_of_turn(int fd)
{
    std::string seen;
    char byte = 0;
    while (::recv(fd, &byte, 1, 0) == 1) {
        seen += byte;
        if (seen.size() >= 6 && seen.compare(seen.size() - 6, 6, end_of_turn()) == 0)
            return true;
    }
    return false;
}

struct Listener {
    int fd = -1;
    uint16_t port = 0;
    Listener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 1) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            std::perror("listen");
            std::exit(1);
        }
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    int accept_one() const
    {
        const int c = ::accept(fd, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(c, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
        return c;
    }
};

// The partner's side of a protocol-0 logon without TLS: greeting, three records, verdict and hand-over.
bool partner_logon(int fd)
{
    std::string out;
    append_record(out, 'Y', "ZEPSV3R0 LONGVER=03.01.00 GIVESOCKET PWDCHGOK");
    out += end_of_turn();
    if (!write_all(fd, out.data(), out.size()))
        return false;
    std::string record;
    for (int i = 0; i < 3; ++i)
        if (!read_record(fd, record))
            return false;
    out.clear();
    append_record(out, 'Y', "OK");
    append_record(out, 'Y', "CONTINUEMODE=CLIENT");
    append_record(out, 'Y', "OK");
    out += end_of_turn();
    return write_all(fd, out.data(), out.size());
}

// Answers each turn of the client with the whole prepared stream.
void partner(const Listener& listener, const std::string& stream, int turns, bool logon)
{
    const int fd = listener.accept_one();
    if (logon && !partner_logon(fd))
        std::fprintf(stderr, "logon dialogue broken off\n");
    for (int turn = 0; turn < turns && wait_for_end_of_turn(fd); ++turn)
        write_all(fd, stream.data(), stream.size());
    ::shutdown(fd, SHUT_WR);
    char byte;
    while (::recv(fd, &byte, 1, 0) > 0) { }
    ::close(fd);
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The peer: plain reads of the same bytes, each byte through a translation table into the caller's buffer.
double bare_run(int fd, const unsigned char* table, size_t expected, unsigned& check)
{
    static std::vector<unsigned char> in(1 << 16), out(1 << 16);
    const auto start = Clock::now();
    write_all(fd, end_of_turn().data(), end_of_turn().size());
    size_t total = 0;
    while (total < expected) {
        const ssize_t n = ::recv(fd, in.data(), in.size(), 0);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            out[static_cast<size_t>(i)] = table[in[static_cast<size_t>(i)]];
        check += out[0];
        total += static_cast<size_t>(n);
    }
    const double elapsed = seconds_since(start);
    if (total != expected)
        std::fprintf(stderr, "bare read got %zu of %zu bytes\n", total, expected);
    return elapsed;
}

double library_run(void*& handle, long& records)
{
    static std::vector<char> buffer(32008);
    uint32_t rc = 0;
    uint32_t length = 2;
    const auto start = Clock::now();
    cm_send(&handle, "GO", &length, nullptr, &rc, 0);
    records = 0;
    for (;;) {
        const int32_t n = cm_rcv(&handle, buffer.data(), &rc, 0, 0);
        if (n <= 0 || rc != 0)
            break;
        ++records;
    }
    const double elapsed = seconds_since(start);
    if (rc != 0)
        std::fprintf(stderr, "receive ended with rc %u (%s)\n", rc, cm_rc2str(static_cast<int32_t>(rc)));
    return elapsed;
}

}  // namespace

// Every formatting call the library makes goes through these; the bench's own output does not.
extern "C" int vsnprintf(char* s, size_t n, const char* format, va_list args)
{
    using fn = int (*)(char*, size_t, const char*, va_list);
    static const auto real = reinterpret_cast<fn>(::dlsym(RTLD_NEXT, "vsnprintf"));
    ++formatted;
    return real(s, n, format, args);
}

extern "C" int __vsnprintf_chk(char* s, size_t n, int flag, size_t size, const char* format, va_list args)
{
    using fn = int (*)(char*, size_t, int, size_t, const char*, va_list);
    static const auto real = reinterpret_cast<fn>(::dlsym(RTLD_NEXT, "__vsnprintf_chk"));
    ++formatted;
    return real(s, n, flag, size, format, args);
}

int main()
{
    std::string stream;
    stream.reserve(static_cast<size_t>(record_count) * (payload_size + 6) + 6);
    std::string payload(payload_size, 'x');
    for (int i = 0; i < record_count; ++i) {
        std::snprintf(payload.data(), payload.size(), "ROW %07d ", i);
        payload[12] = 'X';
        append_record(stream, 'Y', payload);
    }
    stream += end_of_turn();

    unsigned char table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>((i * 167 + 13) & 0xFF);

    // The peer first.
    double bare = 1e9;
    unsigned check = 0;
    {
        Listener listener;
        std::thread other(partner, std::cref(listener), std::cref(stream), runs, false);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(listener.port);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            std::perror("connect");
            return 1;
        }
        for (int run = 0; run < runs; ++run)
            bare = std::min(bare, bare_run(fd, table, stream.size(), check));
        ::close(fd);
        other.join();
    }

    // The library, tracing off: no logger was set up and LOGGER_XML is not read here.
    ::unsetenv("LOGGER_XML");
    cm_set_protocol(0);
    cm_set_crypt_mode(1);
    cm_set_kvl_dll(QORIN_KEY_LIBRARY);
    double ours = 1e9;
    long records = 0;
    long formatted_receiving = 0;
    {
        Listener listener;
        std::thread other(partner, std::cref(listener), std::cref(stream), runs, true);
        void* handle = nullptr;
        uint32_t rc = 0;
        cm_init(&handle, "BENCH", &rc);
        cm_scsu(&handle, "BENCHUSR", &rc);
        cm_scsp(&handle, "bench-pw", &rc);
        cm_allc(&handle, "127.0.0.1", listener.port, 0, 10, 1, &rc);
        if (rc != 0) {
            std::fprintf(stderr, "logon failed: %u %s\n", rc, cm_rc2str(static_cast<int32_t>(rc)));
            return 1;
        }
        for (int run = 0; run < runs; ++run) {
            const long before = formatted.load();
            ours = std::min(ours, library_run(handle, records));
            formatted_receiving += formatted.load() - before;
        }
        cm_deal(&handle, &rc);
        other.join();
    }

    // The counter does see the library's formatting once a trace goes somewhere.
    char path[] = "/tmp/netcomm-bench-XXXXXX";
    const int trace = ::mkstemp(path);
    const std::string config = "<talvora><logger><target formatter='line' sender='file' level='5'><file path='" +
        std::string(path) + "'/></target></logger></talvora>";
    cm_logger_init("library", "bench", 0, nullptr, config.c_str(), nullptr, 0, nullptr);
    const long before = formatted.load();
    char out[512];
    cm_decrypt(out, "D1", 1, sizeof out);
    const long formatted_tracing = formatted.load() - before;
    ::close(trace);
    ::unlink(path);

    const double megabytes = static_cast<double>(stream.size()) / 1e6;
    std::printf("records %ld of %d bytes, stream %.1f MB, best of %d runs (check %u)\n", records, payload_size,
        megabytes, runs, check);
    std::printf("bare socket read with a table look-up per byte: %.3f s (%.0f MB/s)\n", bare, megabytes / bare);
    std::printf("libnetcomm, framed and translated:              %.3f s (%.0f MB/s)\n", ours, megabytes / ours);
    std::printf("libnetcomm / bare read: %.2f (must be at most 3)\n", ours / bare);
    std::printf("texts formatted while receiving, tracing off: %ld (must be 0)\n", formatted_receiving);
    std::printf("texts formatted by one failed decryption, tracing on: %ld (must be above 0)\n", formatted_tracing);
    const bool good = records == record_count && ours <= 3 * bare && formatted_receiving == 0 && formatted_tracing > 0;
    return good ? 0 : 1;
}
