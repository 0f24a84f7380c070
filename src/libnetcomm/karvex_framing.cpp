// Records on the stream: a 6-character prefix of length and flag in the host code page, then the payload.
// Sends go out directly or collected as sub-records of a block; receives hand out one record or sub-record
// per call and look ahead for the end of the partner's turn. A cut, oversized or garbled record closes the
// conversation with its code, never leaving the stream out of step.

#include "libnetcomm/codepage_list.h"
#include "libnetcomm/crypter.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstdio>
#include <cstring>

namespace {

// The five zero-padded digits of a record's length prefix (records are shorter than 100000 bytes); one call per
// row of a result, so no formatted print.
void put_length5(char* p, long n)
{
    for (int i = 4; i >= 0; --i, n /= 10)
        p[i] = static_cast<char>('0' + n % 10);
}

// The trace form of a payload: at most 1000 bytes. A sent text ends at its first zero byte; in a received
// payload zero bytes are shown as ".".
void trace_payload(const char* method, const char* what, const char* data, int32_t length, bool filter, bool sent)
{
    if (!Logger::instance().admits(5))
        return;
    if (filter) {
        KV_TRACE(method, "%s <%s>\n", what, "filtered");
        return;
    }
    int32_t shown = length < 1000 ? length : 1000;
    if (sent && shown > 0)
        shown = static_cast<int32_t>(strnlen(data, static_cast<size_t>(shown)));
    String text(shown + 4);
    text.assign(data, shown);
    char* p = text.data();
    for (int32_t i = 0; p && i < shown; ++i)
        if (p[i] == 0)
            p[i] = '.';
    if (sent ? length > 1000 : length >= 1000)
        text += "...";
    KV_TRACE(method, "%s <%s>\n", what, text.str());
}

}  // namespace

void Karvex::set_rcv_timeout(int seconds)
{
    rcv_timeout = seconds < 1 ? -1 : seconds;
    KV_TRACE("Karvex::set_rcv_timeout", "timeout = %ld\n", static_cast<long>(rcv_timeout));
}

void Karvex::send_flushing(const void* data, uint32_t length, uint32_t text_length, uint32_t* rc, char flag)
{
    char record[EZA_BUF_MAX + 8];
    if (length > static_cast<uint32_t>(EZA_BUF_MAX - 6))
        length = EZA_BUF_MAX - 6;
    if (text_length > length)
        text_length = length;
    put_length5(record, static_cast<long>(length + 6));
    record[5] = flag;
    if (length)
        std::memcpy(record + 6, data, length);
    CodePageList& list = CodePageList::instance();
    list.to_host_dbcs(record, 6);
    list.to_host_dbcs(record + 6, static_cast<int32_t>(text_length));
    const int64_t sent = active_->send(record, length + 6, 0);
    // A logon record holds the enciphered password; the stack of a request thread is reused.
    secure_zero(record, length + 6);
    KV_TRACE("Karvex::snd_data_plain", "SOCKET SEND [1] (len=%d)\n", static_cast<int>(length + 6));
    *rc = sent < 0 ? static_cast<uint32_t>(socket_code(sent)) : 0;
    KV_TRACE("Karvex::send_flushing", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
}

void Karvex::write_block(uint32_t* rc)
{
    send_flushing(snd_block, static_cast<uint32_t>(snd_block_len), 0, rc, 'B');
    snd_block_len = 0;
    snd_block[0] = 0;
}

void Karvex::flush_send_buffer(uint32_t* rc)
{
    if (snd_block_len > 0)
        write_block(rc);
}

void Karvex::send_filter(
    const void* data, uint32_t length, uint32_t text_length, uint32_t* rc, int end_flag, int filter)
{
    if (stop_received) {
        *rc = Rc::CM_PROGRAM_ERROR_PURGING;
        stop_received = 0;
        return;
    }
    if (length > static_cast<uint32_t>(payload_max)) {
        *rc = Rc::CM_PROGRAM_PARAMETER_CHECK;
        return;
    }
    if (text_length > length)
        text_length = length;
    look_ahead_timed_out = false;
    ++snd_count;
    const char flag = end_flag == 1 ? 'N' : 'Y';
    more_data = 1;
    *rc = 0;
    trace_payload("Karvex::send_filter", "PAYLOAD SEND:", static_cast<const char*>(data),
        static_cast<int32_t>(text_length), filter != 0, true);
    int limit = oob_n_cnt;
    const int32_t n = static_cast<int32_t>(length);
    if (block_mode() && end_flag == 1) {
        if (snd_block_len > 0) {
            write_block(rc);
            if (*rc)
                return;
        }
        send_flushing(data, length, text_length, rc, 'N');
        limit = oob_b_cnt;
    } else if (block_mode()) {
        if (n + 12 + snd_block_len >= EZA_BUF_MAX || n + 5 > payload_max) {
            if (snd_block_len > 0)
                write_block(rc);
            if (snd_count > oob_b_cnt) {
                snd_count = 1;
                recv_stop(false);
                if (stop_received) {
                    *rc = Rc::CM_PROGRAM_ERROR_PURGING;
                    stop_received = 0;
                    return;
                }
            }
        }
        if (*rc == 0 && n + 5 > payload_max) {
            // Too long for a block of its own: its own record.
            send_flushing(data, length, text_length, rc, 'Y');
        } else if (*rc == 0 && n > 0) {
            CodePageList& list = CodePageList::instance();
            char* p = snd_block + snd_block_len;
            put_length5(p, static_cast<long>(n));
            p[5] = 0;
            list.to_host(p, 5);
            std::memcpy(p + 5, data, length);
            list.to_host_dbcs(p + 5, static_cast<int32_t>(text_length));
            snd_block_len += n + 5;
            snd_block[snd_block_len] = 0;
        }
        if (stop_received) {
            *rc = Rc::CM_PROGRAM_ERROR_PURGING;
            stop_received = 0;
        }
        return;
    } else {
        send_flushing(data, length, text_length, rc, flag);
    }
    if (snd_count > limit) {
        snd_count = 1;
        recv_stop(false);
        if (stop_received) {
            *rc = Rc::CM_PROGRAM_ERROR_PURGING;
            stop_received = 0;
        }
    }
}

int Karvex::send_no_cont(uint32_t* rc)
{
    char end[8];
    std::snprintf(end, sizeof end, "%0*dN", 5, 6);
    CodePageList::instance().to_host(end, 6);
    *rc = 0;
    if (snd_block_len > 0)
        write_block(rc);
    int result = 0;
    const int64_t sent = *rc ? -1 : active_->send(end, 6, 0);
    if (sent < 0) {
        const uint32_t code = *rc ? *rc : static_cast<uint32_t>(socket_code(sent));
        uint32_t ignored = 0;
        tcp_deal(&ignored, true);
        *rc = code;
        result = -1;
    } else {
        KV_TRACE("Karvex::send_no_cont", "SOCKET SEND [2] (len=%d)\n", 6);
    }
    KV_TRACE("Karvex::send_no_cont", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
    return result;
}

void Karvex::send_cont()
{
    char end[8];
    std::snprintf(end, sizeof end, "%0*dQ", 5, 6);
    CodePageList::instance().to_host(end, 6);
    if (snd_block_len > 0) {
        uint32_t ignored = 0;
        write_block(&ignored);
    }
    active_->send(end, 6, 0);
}

// A record cut off, garbled or too long: the conversation ends with its code.
void Karvex::fail_stream(uint32_t* rc, int32_t code)
{
    uint32_t ignored = 0;
    tcp_deal(&ignored, false);
    rcv_block_pos = -1;
    *rc = static_cast<uint32_t>(code);
}

int32_t Karvex::overflow(uint32_t* rc, const char* text, long value)
{
    if (std::strcmp(text, "(1)") == 0)
        KV_TRACE("Karvex::rcv", "nn = %ld > EZA_BUF_MAX (1)", value);
    else if (std::strcmp(text, "(2)") == 0)
        KV_TRACE("Karvex::rcv", "nn = %ld > EZA_BUF_MAX (2)", value);
    else
        KV_TRACE("Karvex::rcv", "%s %ld\n", text, value);
    uint32_t ignored = 0;
    tcp_deal(&ignored, true);
    rcv_block_pos = -1;
    *rc = Rc::OVERFLOWING_MESSAGE;
    return -1;
}

void Karvex::look_ahead(uint32_t* rc)
{
    recv_stop(true);
    char next[8];
    uint32_t waited = 0;
    if (peek(next, 6, &waited) <= 0) {
        look_ahead_timed_out = waited == Rc::WSAETIMEDOUT && more_data;
        return;
    }
    if (std::strcmp(next, "00006N") == 0) {
        take_input(6);
        more_data = 0;
        KV_TRACE("Karvex::rcv", "SOCKET RECV [3] (len=%d)\n", 6);
    } else if (std::strcmp(next, "00006Q") == 0) {
        take_input(6);
        more_data = 0;
        uint32_t ignored = 0;
        tcp_deal(&ignored, true);
        *rc = Rc::CM_DEALLOCATED_NORMAL;
    }
}

int32_t Karvex::rcv(void* out, int32_t text_length, uint32_t* rc, int filter, int no_look_ahead)
{
    static thread_local char local[EZA_BUF_MAX + 1];
    *rc = 0;
    local[0] = 0;
    int32_t result = 0;
    auto finish = [&]() {
        KV_TRACE("Karvex::rcv", "rc = %s, n_ret = %ld\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)),
            static_cast<long>(result));
        if (result >= 0) {
            if (result < payload_max)
                local[result] = 0;
            const int32_t translate = text_length < 0 || text_length > result ? result : text_length;
            CodePageList::instance().from_host_dbcs(local, translate);
            if (result > 0)
                trace_payload("Karvex::rcv", "PAYLOAD RECV:", local, result, filter != 0, false);
            std::memcpy(out, local, static_cast<size_t>(result + 1 < payload_max ? result + 1 : payload_max));
        }
        return result;
    };
    if (active_->handle() < 0) {
        *rc = Rc::WSAENOTSOCK;
        return -1;
    }
    if (snd_count > 0 && send_no_cont(rc) != 0)
        return finish();
    if (!more_data) {
        more_data = 1;
        return finish();
    }
    snd_count = 0;
    recv_stop(true);
    for (;;) {
        if (rcv_block_pos >= 0) {
            result = take_sub_record(local, rc);
            if (result < 0)
                return result;
            if (rcv_block_pos >= 0)
                return finish();
            break;
        }
        if (look_ahead_timed_out) {
            look_ahead_timed_out = false;
            if (input_ready() == 0 && active_->select(0, 6) != SocketBase::select_ready) {
                KV_TRACE("Karvex::rcv", "%s", "no record within the time-out after the last one\n");
                *rc = Rc::WSAETIMEDOUT;
                return -1;
            }
        }
        char prefix[8];
        int32_t payload = 0;
        char flag = 0;
        const int32_t got = read_prefix(prefix, rcv_timeout, rc, &payload, &flag);
        if (got == 0) {
            KV_TRACE("Karvex::rcv", "NO BYTECNT RECEIVED\n");
            fail_stream(rc, Rc::CM_DEALLOCATED_NORMAL);
            return finish();
        }
        if (got == -1)
            return -1;
        if (got == -2)
            return overflow(rc, "invalid record length: nn =", static_cast<long>(payload + 6));
        if (payload == 0 && flag == 'N') {
            more_data = 0;
            return finish();
        }
        if (payload == 0 && flag == 'Q') {
            uint32_t ignored = 0;
            tcp_deal(&ignored, true);
            *rc = Rc::CM_DEALLOCATED_NORMAL;
            more_data = 0;
            return finish();
        }
        if (flag != 'Y' && flag != 'B' && flag != 'N') {
            *rc = Rc::CM_PROGRAM_ERROR_PURGING;
            return finish();
        }
        // Up to 32006 bytes are read whatever the flag, so that the stream stays in step; the caller gets at
        // most 32000 of them.
        if (payload > EZA_BUF_MAX)
            return overflow(rc, "(2)", static_cast<long>(payload));
        char* target = flag == 'B' ? rcv_block : local;
        const int32_t read = payload ? timed_recv_common(target, payload, rcv_timeout, rc) : 0;
        if (read != payload) {
            // Cut inside a payload, by a close, a failure or a time-out.
            fail_stream(rc, read < 0 && *rc ? static_cast<int32_t>(*rc) : Rc::WSAECONNRESET);
            return -1;
        }
        if (flag == 'N')
            more_data = 0;
        if (flag != 'B') {
            result = payload;
            break;
        }
        rcv_block_len = payload;
        rcv_block[payload] = 0;
        rcv_block_pos = payload > 0 ? 0 : -1;
        recv_stop(true);
        if (rcv_block_pos < 0) {
            if (payload > 0)
                continue;
            result = 0;
            break;
        }
    }
    *rc = 0;
    if (!no_look_ahead)
        look_ahead(rc);
    return finish();
}
