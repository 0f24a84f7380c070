#pragma once
// Whole-file reading and writing and small byte and time formatters of the shared code.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tvl {

struct Helper {
    // The file's bytes; throws Error open_failed when it cannot be read or exceeds max_size (0: no limit).
    static std::string read_file(const std::string& path, size_t max_size = 0);
    // Replaces the file through a temporary file; throws Error open_failed on any failure, old file intact.
    static void write_file(const std::string& path, const std::string& bytes, bool ownerOnly = false);
    static std::string timestamp();
    // The variable's text; empty when it is unset.
    static std::string get_env(const std::string& name);
    static std::string hex_dump(const void* bytes, size_t length, const std::string& separator);
    static std::string trim_eol(std::string text);
    static std::string append_crlf(std::string text) { return text + "\r\n"; }
    static uint8_t swap_nibbles(uint8_t byte) { return static_cast<uint8_t>((byte << 4) | (byte >> 4)); }
    // The value of one hexadecimal digit (either case), or -1.
    static int hex_digit_value(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

}  // namespace Tvl
