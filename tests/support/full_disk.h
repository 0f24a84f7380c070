#pragma once
// A disk that fills up: while it lives, no file of the process may grow past the given size, so writes
// beyond it fail as they would on a full disk.

namespace qorin::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long saved_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace qorin::test
