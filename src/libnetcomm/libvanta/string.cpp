#include "libnetcomm/libvanta/string.h"

#include "foundation/basekit/helper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void die(const char* message)
{
    std::fputs(message, stderr);
    std::abort();
}

const int format_limit = 51200;

}  // namespace

String::String(int capacity)
{
    if (capacity >= 1)
        buffer_.assign(static_cast<size_t>(capacity), '\0');
}

String::String(const char* text)
{
    if (text)
        buffer_.assign(text, std::strlen(text) + 1);
}

String& String::operator=(const String& other)
{
    if (this == &other)
        return *this;
    if (other.buffer_.empty()) {
        clear();
        return *this;
    }
    buffer_.assign(other.buffer_);
    return *this;
}

String& String::operator=(const char* text)
{
    if (text && !buffer_.empty() && text == buffer_.data())
        return *this;
    if (!text) {
        clear();
        return *this;
    }
    assign(text, static_cast<int>(std::strlen(text)));
    return *this;
}

String& String::operator=(char c)
{
    assign(&c, 1);
    return *this;
}

void String::assign(const char* text, int length)
{
    if (!text || length < 0) {
        clear();
        return;
    }
    const char* begin = buffer_.data();
    if (!buffer_.empty() && text >= begin && text < begin + buffer_.size()) {
        if (text + length > begin + buffer_.size())
            die("String out of range\n");
        std::memmove(buffer_.data(), text, static_cast<size_t>(length));
        buffer_.resize(static_cast<size_t>(length) + 1);
        buffer_[static_cast<size_t>(length)] = '\0';
        return;
    }
    buffer_.assign(text, static_cast<size_t>(length));
    buffer_.push_back('\0');
}

String& String::operator+=(const String& other)
{
    if (other.empty())
        return *this;
    if (buffer_.empty())
        return *this = other;
    const std::string tail(other.view());
    buffer_.resize(static_cast<size_t>(length()));
    buffer_ += tail;
    buffer_.push_back('\0');
    return *this;
}

String& String::operator+=(const char* text)
{
    if (!text)
        return *this;
    if (buffer_.empty())
        return *this = text;
    const std::string tail(text);
    buffer_.resize(static_cast<size_t>(length()));
    buffer_ += tail;
    buffer_.push_back('\0');
    return *this;
}

String& String::operator+=(char c)
{
    const char text[2] = {c, '\0'};
    if (c == '\0') {
        // A NUL ends the text; keep the old contents.
        if (buffer_.empty())
            assign("", 0);
        return *this;
    }
    return *this += text;
}

String& String::appendInt(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return *this += text;
}

void String::resize(int n)
{
    if (n <= 0) {
        clear();
        return;
    }
    buffer_.resize(static_cast<size_t>(n));
}

void String::setLength(int n, char fill)
{
    if (n < 0)
        n = 0;
    const int old = buffer_.empty() ? 0 : length();
    buffer_.resize(static_cast<size_t>(n) + 1);
    for (int i = old; i < n; ++i)
        buffer_[static_cast<size_t>(i)] = fill;
    buffer_[static_cast<size_t>(n)] = '\0';
}

int String::length() const
{
    if (buffer_.empty())
        return 0;
    if (buffer_.back() == '\0') {
        const size_t end = std::strlen(buffer_.data());
        return static_cast<int>(end < buffer_.size() - 1 ? end : buffer_.size() - 1);
    }
    return static_cast<int>(strnlen(buffer_.data(), buffer_.size()));
}

int String::compareNoCase(const char* a, const char* b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++x, ++y) {
        unsigned cx = *x < 128 && *x >= 'A' && *x <= 'Z' ? *x + 32u : *x;
        unsigned cy = *y < 128 && *y >= 'A' && *y <= 'Z' ? *y + 32u : *y;
        if (cx != cy)
            return cx < cy ? -1 : 1;
        if (cx == 0)
            return 0;
    }
}

bool String::format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = formatV(format, args);
    va_end(args);
    return ok;
}

bool String::formatV(const char* format, va_list args)
{
    if (!format)
        return false;
    for (int size = 100; size <= format_limit; size *= 2) {
        if (buffer_.size() < static_cast<size_t>(size))
            buffer_.resize(static_cast<size_t>(size));
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(buffer_.data(), static_cast<size_t>(size), format, copy);
        va_end(copy);
        if (n < 0)
            return false;
        if (n < size) {
            buffer_.resize(static_cast<size_t>(n) + 1);
            return true;
        }
    }
    // The last try of 51,200 bytes holds 51,199 characters; one more size admits exactly 51,200.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0 || n > format_limit)
        return false;
    buffer_.resize(static_cast<size_t>(n) + 1);
    va_copy(copy, args);
    std::vsnprintf(buffer_.data(), buffer_.size(), format, copy);
    va_end(copy);
    return true;
}

void String::trim()
{
    if (buffer_.empty())
        return;
    std::string_view text = view();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    const std::string kept(text);
    assign(kept.data(), static_cast<int>(kept.size()));
}

void String::replaceFirst(const char* source, const char* needle, const char* replacement)
{
    const std::string text = source ? source : "";
    const size_t at = needle && *needle ? text.find(needle) : std::string::npos;
    if (!source) {
        clear();
        return;
    }
    if (at == std::string::npos) {
        *this = text.c_str();
        return;
    }
    const std::string result =
        text.substr(0, at) + (replacement ? replacement : "") + text.substr(at + std::strlen(needle));
    assign(result.data(), static_cast<int>(result.size()));
}

void String::replaceAll(const char* source, const char* needle, const char* replacement)
{
    if (!source) {
        clear();
        return;
    }
    const std::string text = source;
    if (text.empty() || !needle || !*needle) {
        assign(text.data(), static_cast<int>(text.size()));
        return;
    }
    const std::string_view what(needle);
    const std::string_view with(replacement ? replacement : "");
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        result.append(text, from, at - from).append(with);
        from = at + what.size();
    }
    result.append(text, from, std::string::npos);
    assign(result.data(), static_cast<int>(result.size()));
}

void String::replaceAll(const char* needle, const char* replacement)
{
    const std::string copy(view());
    if (buffer_.empty())
        return;
    replaceAll(copy.c_str(), needle, replacement);
}

void String::setNumber(int value, int n)
{
    if (n < 1 || n > 100)
        return;
    char text[128];
    std::snprintf(text, sizeof text, "%0*d", 100, value);
    const size_t total = std::strlen(text);
    assign(text + total - static_cast<size_t>(n), n);
}

void String::checkTerminated() const
{
    if (!buffer_.empty() && strnlen(buffer_.data(), buffer_.size()) >= buffer_.size())
        die("Internal: string exceeds allocated memory\n");
}

void hexToBytes(unsigned char* destination, const char* hex, int n)
{
    auto nibble = [](char c) {
        const int value = Tvl::Helper::hex_digit_value(c);
        return static_cast<unsigned>(value < 0 ? 0 : value);
    };
    for (int i = 0; i < n; ++i)
        destination[i] = static_cast<unsigned char>((nibble(hex[2 * i]) << 4) | nibble(hex[2 * i + 1]));
}

void bytesToHex(char* destination, const unsigned char* bytes, int n)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        destination[2 * i] = digits[bytes[i] >> 4];
        destination[2 * i + 1] = digits[bytes[i] & 15];
    }
}
