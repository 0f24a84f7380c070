// Reading from the conversation's socket: exact reads with a wait before each, the look-ahead, the stop
// letters of the partner, and the record prefix. Bytes come through one input buffer, so a look-ahead never
// loses what it saw and, after the logon, a record costs no system call of its own.

#include "libnetcomm/codepage_list.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cerrno>
#include <cstring>

int32_t Karvex::digits_value(const char* p, int n)
{
    int32_t value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

int32_t Karvex::socket_code(int64_t result) const
{
    int32_t code = result == -1 ? SocketBase::last_errno() : 0;
    if (code == 0 || code == Rc::UNKNOWN_SOCKET_ERROR)
        code = active_->error_code();
    return code ? code : Rc::WSAECONNRESET;
}

// Reads from the socket behind what the buffer holds: the missing bytes only during the logon, as much as
// fits once it is over. Without wait, returns -1 with EAGAIN when nothing is there.
int64_t Karvex::fill_input(int32_t wanted, bool wait)
{
    if (!input)
        input = std::make_unique<char[]>(input_capacity);
    if (input_pos > 0) {
        std::memmove(input.get(), input.get() + input_pos, static_cast<size_t>(input_ready()));
        input_len -= input_pos;
        input_pos = 0;
    }
    const int32_t room = read_ahead ? input_capacity - input_len : wanted - input_len;
    if (room <= 0)
        return 0;
    const int64_t got = active_->recv(input.get() + input_len, room, wait ? 0 : SocketBase::flag_dontwait);
    if (got > 0)
        input_len += static_cast<int32_t>(got);
    return got;
}

int64_t Karvex::sock_read(char* buffer, int64_t count)
{
    if (input_ready() == 0) {
        if (!read_ahead)
            return active_->recv(buffer, count, 0);
        const int64_t got = fill_input(input_capacity, true);
        if (got <= 0)
            return got;
    }
    const int32_t n = static_cast<int32_t>(count < input_ready() ? count : input_ready());
    std::memcpy(buffer, input.get() + input_pos, static_cast<size_t>(n));
    take_input(n);
    return n;
}

void Karvex::select(int timeout, uint32_t* rc, int64_t count)
{
    KV_TRACE("Karvex::select", "timeout = %ld\n", static_cast<long>(timeout));
    switch (active_->select(timeout, count)) {
    case SocketBase::select_ready:
        *rc = 0;
        break;
    case SocketBase::select_timeout:
        *rc = Rc::WSAETIMEDOUT;
        break;
    case SocketBase::select_error:
        *rc = Rc::CM_ALLOCATE_FAILURE_NO_RETRY;
        break;
    default:
        *rc = static_cast<uint32_t>(-1);
        break;
    }
    KV_TRACE("Karvex::select", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
}

int32_t Karvex::timed_recv_common(char* buffer, int32_t count, int timeout, uint32_t* rc)
{
    int32_t got = 0;
    int64_t last = 1;
    while (got < count) {
        if (timeout > 0 && input_ready() == 0) {
            select(timeout, rc, count - got);
            if (*rc != 0) {
                last_got = got;
                return -1;
            }
        }
        last = sock_read(buffer + got, count - got);
        if (last < 1) {
            KV_TRACE("Karvex::timed_recv_common", "recv timed out (offset=%ld, nn=%ld)\n", static_cast<long>(got),
                static_cast<long>(last));
            break;
        }
        got += static_cast<int32_t>(last);
    }
    last_got = got;
    KV_TRACE("Karvex::timed_recv_common", "SOCKET RECV [2] (len=%d)\n", static_cast<int>(got));
    if (last < 1) {
        if (last < 0)
            *rc = static_cast<uint32_t>(socket_code(last));
        return last < 0 ? -1 : 0;
    }
    return got;
}

int32_t Karvex::peek(char* buffer, int32_t count, uint32_t* wait_rc)
{
    if (wait_rc)
        *wait_rc = 0;
    while (input_ready() < count) {
        if (rcv_timeout > 0) {
            uint32_t rc = 0;
            select(rcv_timeout, &rc, count - input_ready());
            if (rc != 0) {
                if (wait_rc)
                    *wait_rc = rc;
                KV_TRACE("Karvex::peek", "peek: rc = %ld\n", -1L);
                return -1;
            }
        }
        const int64_t got = fill_input(count, true);
        if (got < 1) {
            KV_TRACE("Karvex::peek", "peek: rc = %ld\n", static_cast<long>(got));
            return static_cast<int32_t>(got);
        }
    }
    std::memcpy(buffer, input.get() + input_pos, static_cast<size_t>(count));
    CodePageList::instance().from_host(buffer, count);
    buffer[count] = 0;
    KV_TRACE("Karvex::peek", "peek: rc = %ld, buf = %s\n", static_cast<long>(count), buffer);
    return count;
}

void Karvex::recv_stop(bool receiving)
{
    char letter = 'S';
    CodePageList::instance().to_host(&letter, 1);
    if (active_->handle() < 0)
        return;
    bool seen = false;
    for (;;) {
        if (rcv_block_pos >= 0) {
            if (rcv_block_pos >= rcv_block_len || rcv_block[rcv_block_pos] != letter)
                break;
            seen = true;
            if (++rcv_block_pos >= rcv_block_len)
                rcv_block_pos = -1;
            continue;
        }
        if (input_ready() == 0) {
            if (read_ahead) {
                if (fill_input(input_capacity, false) <= 0)
                    break;
            } else {
                char byte = 0;
                if (active_->test_recv(&byte) != 1 || byte != letter)
                    break;
                fill_input(1, true);
            }
        }
        if (input.get()[input_pos] != letter)
            break;
        seen = true;
        take_input(1);
    }
    if (seen) {
        snd_block_len = 0;
        snd_block[0] = 0;
        if (!receiving) {
            uint32_t ignored = 0;
            send_filter("###END###", 9, 9, &ignored, 0, 0);
            stop_received = 1;
            KV_TRACE("Karvex::recv_stop", "%s", "STOP received\n");
            return;
        }
    }
    if (receiving)
        stop_received = 0;
}

// The 6 prefix bytes, translated, with stop letters in front of them skipped. 1 with the prefix read, 0 when
// the partner closed before it, -1 on failure (a prefix cut off closes the conversation), -2 for a length that
// is no number of at least 6.
int32_t Karvex::read_prefix(char* prefix, int timeout, uint32_t* rc, int32_t* payload, char* flag)
{
    int32_t have = 0;
    for (;;) {
        const int32_t got = timed_recv_common(prefix + have, 6 - have, timeout, rc);
        if (got <= 0) {
            if (have + last_got > 0) {
                // Cut inside a prefix: the stream is out of step.
                fail_stream(rc, got < 0 ? static_cast<int32_t>(*rc) : Rc::WSAECONNRESET);
                return -1;
            }
            return got;
        }
        CodePageList::instance().from_host(prefix + have, 6 - have);
        int32_t stops = 0;
        while (stops < 6 && prefix[stops] == 'S')
            ++stops;
        if (stops == 0)
            break;
        std::memmove(prefix, prefix + stops, static_cast<size_t>(6 - stops));
        have = 6 - stops;
    }
    prefix[6] = 0;
    KV_TRACE("Karvex::rcv", "prefix = %s\n", prefix);
    const int32_t length = digits_value(prefix, 5);
    *flag = prefix[5];
    *payload = length - 6;
    return length < 6 ? -2 : 1;
}

int32_t Karvex::take_sub_record(char* buffer, uint32_t* rc)
{
    if (rcv_block_pos + 5 > rcv_block_len)
        return overflow(rc, "sub-record past the end of its block at", static_cast<long>(rcv_block_pos));
    char digits[6];
    std::memcpy(digits, rcv_block + rcv_block_pos, 5);
    CodePageList::instance().from_host(digits, 5);
    const int32_t n = digits_value(digits, 5);
    if (n < 0 || n > EZA_BUF_MAX)
        return overflow(rc, "(1)", static_cast<long>(n));
    if (rcv_block_pos + 5 + n > rcv_block_len)
        return overflow(rc, "sub-record past the end of its block: nn =", static_cast<long>(n));
    std::memcpy(buffer, rcv_block + rcv_block_pos + 5, static_cast<size_t>(n));
    rcv_block_pos += n + 5;
    if (rcv_block_pos >= rcv_block_len)
        rcv_block_pos = -1;
    return n;
}
