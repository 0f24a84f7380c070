// Writes the lines of a file to another, one write call a line, as the trace log writes them: what a run that
// logs those lines pays for the writes alone, whatever else it does.
// Usage: line-writes SOURCE TARGET; prints the number of lines written.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: line-writes SOURCE TARGET\n");
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info { };
    if (in < 0 || ::fstat(in, &info) != 0) {
        std::fprintf(stderr, "line-writes: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    std::vector<char> text(size_t(info.st_size));
    for (size_t done = 0; done < text.size();) {
        const ssize_t got = ::read(in, text.data() + done, text.size() - done);
        if (got <= 0) {
            std::fprintf(stderr, "line-writes: %s: short read\n", argv[1]);
            return 1;
        }
        done += size_t(got);
    }
    ::close(in);
    const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        std::fprintf(stderr, "line-writes: %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    long lines = 0;
    for (const char* at = text.data(); at < text.data() + text.size(); ++lines) {
        const char* end = static_cast<const char*>(std::memchr(at, '\n', size_t(text.data() + text.size() - at)));
        const size_t size = end ? size_t(end - at) + 1 : size_t(text.data() + text.size() - at);
        if (::write(out, at, size) != ssize_t(size)) {
            std::fprintf(stderr, "line-writes: %s: %s\n", argv[2], std::strerror(errno));
            return 1;
        }
        at += size;
    }
    ::close(out);
    std::printf("%ld\n", lines);
    return 0;
}
