#pragma once
// The one Base64 codec (standard alphabet, "=" padding, no line breaks). Two readers over it: a lenient one
// for texts the program keeps inside its own files, which never fails, and a strict one for cipher texts
// and key files, where a damaged text must be refused rather than turned into other bytes.

#include <optional>
#include <string>
#include <string_view>

namespace Tvl {

struct Base64 {
    static std::string encode(std::string_view bytes);
    // Skips the characters 7 to 13 and blanks; padding and characters outside the alphabet count as zero
    // bits; every group of four characters, and a final shorter one, gives three bytes.
    static std::string decode_lenient(std::string_view text);
    // Skips line ends, tabs and blanks; anything else outside the alphabet, padding anywhere but at the end,
    // or a length that is no multiple of four gives nothing.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace Tvl
