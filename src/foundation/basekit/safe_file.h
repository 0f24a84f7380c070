#pragma once
// The one writer behind every save and export that replaces a file: bytes go to a temporary file beside the
// target, every write is checked, and only a complete, flushed file is renamed over the old one. A writer
// destroyed before commit() removes its temporary file and leaves the target as it was. A link is followed to
// its file; a target that is no regular file (a device, a pipe) is written in place.

#include <cstddef>
#include <string>
#include <string_view>

namespace Tvl {

class SafeFile {
public:
    // ownerOnly: the file is readable and writable by its owner alone (mode 0600), also when it replaces
    // a file with wider permissions; for files that hold secrets.
    explicit SafeFile(std::string path, bool ownerOnly = false);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Each returns false and keeps the reason once anything failed; later calls then do nothing. A failed write
    // keeps the temporary file, so that truncate() can still take the file back to what was written before.
    bool open();
    bool write(std::string_view bytes);
    bool commit();
    void discard();
    // Cuts what was written back to its first `size` bytes, so that the next write follows them; after a failed
    // write this clears the failure. False, with nothing changed, for a target written in place (a pipe cannot
    // take bytes back) or after any other failure.
    bool truncate(std::size_t size);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The system's text of the failure alone, without the step and the file it names.
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return path_; }

    // Writes the whole file in one go; false with the reason in *error.
    static bool write_all(
        const std::string& path, std::string_view bytes, std::string* error = nullptr, bool ownerOnly = false);

private:
    bool fail(const char* what, bool keep = false);
    std::string path_;
    std::string temp_;
    std::string error_;
    std::string reason_;
    int fd_ = -1;
    bool direct_ = false;
    bool committed_ = false;
    bool write_failed_ = false;
    bool owner_only_ = false;
};

}  // namespace Tvl
