#include "libnetcomm/crypter.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <string.h>

void random_bytes(uint8_t* out, size_t n)
{
    while (n > 0) {
        ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Without the system's source the filler would be predictable; refuse rather than weaken it.
            std::abort();
        }
        out += got;
        n -= static_cast<size_t>(got);
    }
}

void secure_zero(void* p, size_t n)
{
    if (p && n)
        ::explicit_bzero(p, n);
}
