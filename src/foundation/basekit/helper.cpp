#include "foundation/basekit/helper.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/safe_file.h"
#include "foundation/basekit/trace_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace Tvl {

std::string Helper::read_file(const std::string& path, size_t max_size)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(ErrorCode(open_failed), "error opening file: '" + path + "'",
            TVL_LOCATION("helper", "Tvl::Helper::read_file"));
    if (max_size) {
        in.seekg(0, std::ios::end);
        auto size = static_cast<unsigned long long>(in.tellg());
        in.seekg(0, std::ios::beg);
        TVL_TRACE(trace_debug, "Tvl::Helper::read_file") << "file size = " << size << " bytes" << std::endl;
        if (size > max_size)
            throw Error(ErrorCode(open_failed),
                "error opening file '" + path + "', file size=" + std::to_string(size) +
                    ", specified max_size=" + std::to_string(max_size),
                TVL_LOCATION("helper", "Tvl::Helper::read_file"));
    }
    // A device tells no size: the bound holds for what is read as well.
    std::string bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, size_t(in.gcount()));
        if (max_size && bytes.size() > max_size)
            throw Error(ErrorCode(open_failed),
                "error opening file '" + path + "', longer than the specified max_size=" + std::to_string(max_size),
                TVL_LOCATION("helper", "Tvl::Helper::read_file"));
    }
    if (in.bad())
        throw Error(ErrorCode(open_failed), "error reading file: '" + path + "'",
            TVL_LOCATION("helper", "Tvl::Helper::read_file"));
    return bytes;
}

void Helper::write_file(const std::string& path, const std::string& bytes, bool ownerOnly)
{
    std::string reason;
    if (!SafeFile::write_all(path, bytes, &reason, ownerOnly))
        throw Error(ErrorCode(open_failed), "error writing file: '" + path + "': " + reason,
            TVL_LOCATION("helper", "Tvl::Helper::write_file"));
    TVL_TRACE(trace_debug, "Tvl::Helper::write_file") << "wrote data to: '" << path << "'" << std::endl;
}

std::string Helper::timestamp()
{
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

std::string Helper::hex_dump(const void* bytes, size_t length, const std::string& separator)
{
    static const char digits[] = "0123456789abcdef";
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::string text;
    text.reserve(length * (2 + separator.size()));
    for (size_t i = 0; i < length; ++i) {
        if (i)
            text += separator;
        text += digits[p[i] >> 4];
        text += digits[p[i] & 15];
    }
    return text;
}

std::string Helper::get_env(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

std::string Helper::trim_eol(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

}  // namespace Tvl
