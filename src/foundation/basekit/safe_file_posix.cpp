#include "foundation/basekit/safe_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tvl {

SafeFile::SafeFile(std::string path, bool ownerOnly) : path_(std::move(path)), owner_only_(ownerOnly) { }

SafeFile::~SafeFile() { discard(); }

bool SafeFile::fail(const char* what, bool keep)
{
    if (error_.empty()) {
        reason_ = std::strerror(errno);
        error_ = std::string(what) + " '" + (temp_.empty() ? path_ : temp_) + "': " + reason_;
    }
    if (!keep)
        discard();
    return false;
}

bool SafeFile::open()
{
    if (failed())
        return false;
    // Save through a link into the file it names, so the link stays a link.
    char resolved[PATH_MAX];
    if (::realpath(path_.c_str(), resolved))
        path_ = resolved;
    struct stat target { };
    if (::stat(path_.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        // A device or pipe cannot be replaced by renaming; it is written in place.
        direct_ = true;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ >= 0 || fail("cannot open");
    }
    temp_ = path_ + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        temp_.clear();
        return fail("cannot create a temporary file for");
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old { };
    mode_t mode = 0666;
    if (owner_only_)
        mode = 0600;
    else if (::stat(path_.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd_, mode);
    return true;
}

bool SafeFile::write(std::string_view bytes)
{
    if (failed() || (fd_ < 0 && !open()))
        return false;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The temporary file stays: what was written before the full disk can still be cut back to and kept.
            write_failed_ = !direct_;
            return fail("cannot write", write_failed_);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SafeFile::commit()
{
    if (failed()) {
        discard();
        return false;
    }
    if (fd_ < 0 && !open())
        return false;
    if (!direct_ && ::fsync(fd_) != 0)
        return fail("cannot flush");
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail("cannot close");
    if (direct_) {
        committed_ = true;
        return true;
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0)
        return fail("cannot replace");
    temp_.clear();
    committed_ = true;
    return true;
}

bool SafeFile::truncate(std::size_t size)
{
    if ((failed() && !write_failed_) || direct_)
        return false;
    if (fd_ < 0)
        return size == 0;
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0 || ::lseek(fd_, static_cast<off_t>(size), SEEK_SET) < 0)
        return fail("cannot cut back");
    // Cut back before the failed write: the file is whole again and takes further writes.
    error_.clear();
    reason_.clear();
    write_failed_ = false;
    return true;
}

void SafeFile::discard()
{
    write_failed_ = false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty() && !committed_) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool SafeFile::write_all(const std::string& path, std::string_view bytes, std::string* error, bool ownerOnly)
{
    SafeFile file(path, ownerOnly);
    bool ok = file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.error();
    return ok;
}

}  // namespace Tvl
