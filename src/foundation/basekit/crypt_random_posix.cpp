#include "foundation/basekit/crypt_helper.h"

#include "foundation/basekit/error.h"

#include <cerrno>
#include <sys/random.h>

namespace Tvl {

void CryptHelper::system_random(uint8_t* bytes, size_t length)
{
    while (length) {
        ssize_t n = ::getrandom(bytes, length, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw SysError(SysErrorCode(static_cast<unsigned long>(n < 0 ? errno : EIO)), "getrandom() failed",
                TVL_LOCATION("crypt_random_posix", "Tvl::CryptHelper::system_random"));
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

}  // namespace Tvl
