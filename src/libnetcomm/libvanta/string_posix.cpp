#include "libnetcomm/libvanta/string.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

bool String::workingDirectory()
{
    for (int size = 1; size < (1 << 20); size *= 2) {
        resize(size);
        if (::getcwd(data(), static_cast<size_t>(size))) {
            const int n = length();
            assign(data(), n);
            return true;
        }
        if (errno != ERANGE)
            break;
    }
    clear();
    return false;
}

bool String::readFile(const char* path, bool asText, std::time_t* modified)
{
    clear();
    if (!path)
        return false;
    struct stat info { };
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || (!asText && bytes.size() != static_cast<size_t>(info.st_size)))
        return false;
    if (modified)
        *modified = info.st_mtime;
    assign(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}
