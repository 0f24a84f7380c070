#include "config/system_names.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace cfg {

QString ProgramFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    const QString path = QString::fromLocal8Bit(buffer.data(), length);
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString LoginName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return {};
}

}  // namespace cfg
