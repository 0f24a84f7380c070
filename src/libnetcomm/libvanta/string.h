#pragma once
// The growable 8-bit text of the support library. A string without a buffer (never given a text, or emptied)
// differs from one holding the empty text: text() gives null for the first. The size counts the terminator,
// so it is 0 only without a buffer; format() keeps its fixed upper bound of 51,200 characters.

#include <cstdarg>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

class String {
public:
    String() = default;
    explicit String(int capacity);
    String(const char* text);  // NOLINT(google-explicit-constructor): texts are passed as C texts throughout
    String(const String& other) = default;
    String(String&& other) noexcept = default;
    ~String() = default;

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept = default;
    String& operator=(const char* text);
    String& operator=(char c);
    // Core assignment; the pointer may lie inside this string's own buffer. Null or a negative length frees.
    void assign(const char* text, int length);

    String& operator+=(const String& other);
    String& operator+=(const char* text);
    String& operator+=(char c);
    String& appendInt(int value);

    // Size becomes n; the bytes are left as they are (new ones are zero), for use as a raw buffer.
    void resize(int n);
    // Cut or pad to exactly n characters with fill.
    void setLength(int n, char fill);
    void clear()
    {
        buffer_.clear();
        buffer_.shrink_to_fit();
    }

    const char* text() const { return buffer_.empty() ? nullptr : buffer_.data(); }
    // The text or "" when absent, for printing.
    const char* str() const { return buffer_.empty() ? "" : buffer_.data(); }
    char* data() { return buffer_.empty() ? nullptr : buffer_.data(); }
    int size() const { return static_cast<int>(buffer_.size()); }
    int capacity() const { return static_cast<int>(buffer_.capacity()); }
    int length() const;
    bool absent() const { return buffer_.empty(); }
    bool empty() const { return length() == 0; }
    std::string_view view() const { return {str(), static_cast<size_t>(length())}; }

    // -1, 0 or 1; ASCII letters compared as lower case, other bytes by unsigned value; null sorts as "".
    static int compareNoCase(const char* a, const char* b);

    // printf into this string; false when the text would exceed 51,200 characters or the format fails.
    bool format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool formatV(const char* format, va_list args);

    // Removes spaces and tabs at both ends.
    void trim();
    void replaceFirst(const char* source, const char* needle, const char* replacement);
    void replaceAll(const char* source, const char* needle, const char* replacement);
    void replaceAll(const char* needle, const char* replacement);

    // Exactly n digits (1..100) of value, zero-filled, leading digits and sign dropped when longer.
    void setNumber(int value, int n);

    // The whole file; with asText fewer bytes than its size are accepted. Frees the buffer on failure.
    bool readFile(const char* path, bool asText, std::time_t* modified = nullptr);
    bool workingDirectory();
    // Ends the process when the text is not shorter than the size.
    void checkTerminated() const;

private:
    // Holds size() bytes, the terminator included; empty means no buffer.
    std::string buffer_;
};

// n bytes from 2n hexadecimal digits (either case), high half first; no check, no terminator.
void hexToBytes(unsigned char* destination, const char* hex, int n);
// 2n upper-case hexadecimal digits of n bytes; no terminator.
void bytesToHex(char* destination, const unsigned char* bytes, int n);
