// Cancelling a running answer: the stop letter goes out as urgent data, and everything the partner still
// sends is dropped up to its acknowledgement "###END###" and the end of its turn. A drain that fails or
// times out leaves a code, so an old answer is never taken for the next one.

#include "libnetcomm/codepage_list.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr int prefix_wait = 20;
constexpr int payload_wait = 10;
// The longest payload a drain reads; a longer one is a broken stream.
constexpr int32_t drain_max = EZA_BUF_MAX + 1;
}  // namespace

void Karvex::stop(uint32_t* rc)
{
    CodePageList& list = CodePageList::instance();
    char marker[10] = "###END###";
    list.to_host(marker, 9);
    KV_TRACE("Karvex::stop", "%s", "Send STOP (OOB)\n");
    // Nothing is owed when the partner's turn had already ended: a time-out then is no failure.
    const bool turn_over = more_data == 0;
    char letter = 'S';
    list.to_host(&letter, 1);
    *rc = 0;
    if (snd_block_len > 0) {
        write_block(rc);
        *rc = 0;
    }
    for (int tries = 0; tries < 100; ++tries) {
        const int64_t sent = active_->send(&letter, 1, SocketBase::flag_oob);
        if (sent > 0)
            break;
        if (sent < 0) {
            *rc = static_cast<uint32_t>(socket_code(sent));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    rcv_block_pos = -1;
    look_ahead_timed_out = false;
    bool acknowledged = false;
    bool kept_block = false;
    static thread_local char payload[EZA_BUF_MAX + 2];
    while (*rc == 0) {
        char prefix[8] = {};
        int32_t n = 0;
        char flag = 0;
        const int32_t got = read_prefix(prefix, prefix_wait, rc, &n, &flag);
        if (got == 0) {
            uint32_t ignored = 0;
            tcp_deal(&ignored, true);
            *rc = Rc::CM_DEALLOCATED_NORMAL;
        }
        if (got == -2 || (got == 1 && n > drain_max)) {
            KV_ERROR("Karvex::stop", "%s\n", "bytes to be received exceed data_buffer");
            fail_stream(rc, Rc::OVERFLOWING_MESSAGE);
            break;
        }
        if (got != 1)
            break;
        if (n == 0) {
            if (flag == 'N') {
                more_data = 0;
                break;
            }
            continue;
        }
        const int32_t read = timed_recv_common(payload, n, payload_wait, rc);
        if (read != n) {
            fail_stream(rc, *rc ? static_cast<int32_t>(*rc) : Rc::WSAECONNRESET);
            break;
        }
        if (flag == 'B') {
            int32_t pos = 0;
            while (pos + 5 <= n) {
                char digits[6];
                std::memcpy(digits, payload + pos, 5);
                list.from_host(digits, 5);
                const int32_t sub = digits_value(digits, 5);
                if (sub < 0 || pos + 5 + sub > n)
                    break;
                pos += 5 + sub;
                if (sub == 9 && std::memcmp(payload + pos - 9, marker, 9) == 0) {
                    acknowledged = true;
                    break;
                }
            }
            if (acknowledged) {
                if (pos < n) {
                    std::memcpy(rcv_block, payload + pos, static_cast<size_t>(n - pos));
                    rcv_block_len = n - pos;
                    rcv_block[rcv_block_len] = 0;
                    rcv_block_pos = 0;
                    kept_block = true;
                }
                more_data = 1;
                break;
            }
            continue;
        }
        if (n >= 9 && std::memcmp(payload, marker, 9) == 0) {
            acknowledged = true;
            if (flag == 'N')
                more_data = 0;
            break;
        }
        if (flag == 'N') {
            more_data = 0;
            break;
        }
    }
    if (*rc == Rc::WSAETIMEDOUT && turn_over)
        *rc = 0;
    if (*rc == 0 && acknowledged && more_data && !kept_block) {
        recv_stop(true);
        char next[8];
        const int saved = rcv_timeout;
        rcv_timeout = prefix_wait;
        if (peek(next, 6) == 6 && std::strcmp(next, "00006N") == 0) {
            take_input(6);
            more_data = 0;
            rcv_block_pos = -1;
        }
        rcv_timeout = saved;
    }
    if (*rc && *rc != Rc::CM_DEALLOCATED_NORMAL && active_->handle() >= 0)
        fail_stream(rc, static_cast<int32_t>(*rc));
    snd_count = 0;
    KV_TRACE("Karvex::stop", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
}
