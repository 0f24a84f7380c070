// errno and resolver results in the socket number range of the return codes.

#include "libnetcomm/return_codes.h"

#include <cerrno>
#include <netdb.h>

namespace Rc {

int32_t from_errno(int error)
{
    struct Pair {
        int error;
        int32_t code;
    };
    static const Pair pairs[] = {{EINTR, WSAEINTR}, {EBADF, WSAENOTSOCK}, {EFAULT, WSAEFAULT}, {EINVAL, WSAEINVAL},
        {EAGAIN, WSAEWOULDBLOCK}, {EINPROGRESS, WSAEINPROGRESS}, {EALREADY, WSAEALREADY}, {ENOTSOCK, WSAENOTSOCK},
        {EDESTADDRREQ, WSAEDESTADDRREQ}, {EMSGSIZE, WSAEMSGSIZE}, {EPROTOTYPE, WSAEPROTOTYPE},
        {ENOPROTOOPT, WSAENOPROTOOPT}, {EPROTONOSUPPORT, WSAEPROTONOSUPPORT}, {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
        {EOPNOTSUPP, WSAEOPNOTSUPP}, {EAFNOSUPPORT, WSAEAFNOSUPPORT}, {EADDRINUSE, WSAEADDRINUSE},
        {EADDRNOTAVAIL, WSAEADDRNOTAVAIL}, {ENETDOWN, WSAENETDOWN}, {ENETUNREACH, WSAENETUNREACH},
        {ENETRESET, WSAENETRESET}, {ECONNABORTED, WSAECONNABORTED}, {ECONNRESET, WSAECONNRESET}, {EPIPE, WSAECONNRESET},
        {ENOBUFS, WSAENOBUFS}, {ENOMEM, WSAENOBUFS}, {EISCONN, WSAEISCONN}, {ENOTCONN, WSAENOTCONN},
        {ESHUTDOWN, WSAESHUTDOWN}, {ETOOMANYREFS, WSAETOOMANYREFS}, {ETIMEDOUT, WSAETIMEDOUT},
        {ECONNREFUSED, WSAECONNREFUSED}, {EHOSTDOWN, WSAEHOSTDOWN}, {EHOSTUNREACH, WSAEHOSTUNREACH},
        {ENOTEMPTY, WSAENOTEMPTY}, {EMFILE, WSAEPROCLIM}, {ENFILE, WSAEPROCLIM}, {EUSERS, WSAEUSERS}};
    for (const auto& pair : pairs)
        if (pair.error == error)
            return pair.code;
    return UNKNOWN_SOCKET_ERROR;
}

int32_t from_resolver(int result, int error)
{
    switch (result) {
    case 0:
        return CM_OK;
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
        return result == EAI_NONAME ? WSAHOST_NOT_FOUND : WSANO_DATA;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    case EAI_FAIL:
        return WSANO_RECOVERY;
    case EAI_FAMILY:
        return WSAEAFNOSUPPORT;
    case EAI_SOCKTYPE:
        return WSAESOCKTNOSUPPORT;
    case EAI_SERVICE:
        return WSAHOST_NOT_FOUND;
    case EAI_MEMORY:
        return WSAENOBUFS;
    case EAI_SYSTEM:
        return from_errno(error);
    default:
        return WSANO_RECOVERY;
    }
}

}  // namespace Rc
