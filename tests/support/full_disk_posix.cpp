#include "support/full_disk.h"

#include <csignal>
#include <sys/resource.h>

namespace qorin::test {

FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    saved_ = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    // A write past the limit then fails with its error, as on a full disk, instead of ending the process.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(saved_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}

}  // namespace qorin::test
