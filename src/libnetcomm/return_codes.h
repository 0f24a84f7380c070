#pragma once
// The one signed 32-bit space of return codes: CPI-C codes (0..137), socket error numbers in the 10000 range
// that peers and scripts already know, and the library's own codes from 720102. System errors are mapped
// into the socket range here, so a caller sees the same number on every platform.

#include <cstdint>

namespace Rc {

enum : int32_t {
    CM_OK = 0,
    CM_ALLOCATE_FAILURE_NO_RETRY = 1,
    CM_SECURITY_NOT_VALID = 6,
    CM_TPN_NOT_RECOGNIZED = 9,
    CM_DEALLOCATED_NORMAL = 18,
    CM_PARAMETER_ERROR = 19,
    CM_PROGRAM_ERROR_PURGING = 22,
    CM_PROGRAM_PARAMETER_CHECK = 24,

    // Socket error numbers.
    WSAEINTR = 10004,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEDESTADDRREQ = 10039,
    WSAEMSGSIZE = 10040,
    WSAEPROTOTYPE = 10041,
    WSAENOPROTOOPT = 10042,
    WSAEPROTONOSUPPORT = 10043,
    WSAESOCKTNOSUPPORT = 10044,
    WSAEOPNOTSUPP = 10045,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETOOMANYREFS = 10059,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAEHOSTDOWN = 10064,
    WSAEHOSTUNREACH = 10065,
    WSAENOTEMPTY = 10066,
    WSAEPROCLIM = 10067,
    WSAEUSERS = 10068,
    WSAHOST_NOT_FOUND = 11001,
    WSATRY_AGAIN = 11002,
    WSANO_RECOVERY = 11003,
    WSANO_DATA = 11004,

    // The library's own codes.
    APF_FAILURE = 720102,
    HANDSHAKE_FAILED = 720103,
    NO_PC_PORT_SUPPORT = 720104,
    PASSWORD_EXPIRED = 720105,
    ACCESS_REVOKED = 720106,
    GROUP_ACCESS_REVOKED = 720107,
    SOCKET_NOT_TAKEN = 720108,
    START_NOT_ALLOWED = 720109,
    PWCHANGE_NOT_SUPPORTED_DAEMON = 720110,
    PWCHANGE_NOT_SUPPORTED_SERVER = 720111,
    PWCHANGE_FAILED = 720112,
    DECRYPTION_FAILED = 720113,
    GIVE_SOCKET_FAILED = 720114,
    UNKNOWN_SOCKET_ERROR = 720115,
    CERT_NOT_VERIFIED = 720116,
    CANNOT_CONTINUE_AS_CLIENT = 720117,
    OVERFLOWING_MESSAGE = 720118,
    NO_PASSWORD_CHECK = 720122,
};

// The CPI-C name of a code, or null.
const char* cm_rc_name(int32_t code);
// The socket, system or library text; any other code is formatted into a ring of ten buffers as
// "Unknown IP error, RC=%s" (with its CPI-C name) or "Unknown IP error, RC=%d".
const char* rc2str(int32_t code);
// The CPI-C name first, else rc2str: what cm_rc2str and the "rc = %s" trace lines show.
const char* cm_rc2str(int32_t code);

// A system error number (errno) as a socket error number; 720115 for 0 or one without a counterpart.
int32_t from_errno(int error);
// A resolver failure (getaddrinfo's result, with errno for EAI_SYSTEM) as 11001..11004 or a socket number.
int32_t from_resolver(int result, int error);

}  // namespace Rc
