#include "foundation/basekit/base64.h"

#include <array>
#include <cstdint>

namespace Tvl {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t padding = -2;
constexpr int8_t foreign = -1;

constexpr std::array<int8_t, 256> make_table()
{
    std::array<int8_t, 256> table {};
    for (auto& entry : table)
        entry = foreign;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    table['='] = padding;
    return table;
}
constexpr std::array<int8_t, 256> table = make_table();

bool lenient_space(char c) { return (c >= 7 && c <= 13) || c == ' '; }
bool strict_space(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

void put_group(std::string& out, const uint32_t (&values)[4], int bytes = 3)
{
    uint32_t bits = values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3];
    const char group[3] = {
        static_cast<char>(bits >> 16), static_cast<char>(bits >> 8 & 0xff), static_cast<char>(bits & 0xff)};
    out.append(group, static_cast<size_t>(bytes));
}

}  // namespace

std::string Base64::encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t bits = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += alphabet[bits >> shift & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest) {
        uint32_t bits = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        out += alphabet[bits >> 18 & 63];
        out += alphabet[bits >> 12 & 63];
        out += rest == 2 ? alphabet[bits >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::decode_lenient(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t values[4] = {};
    int count = 0;
    for (char c : text) {
        if (lenient_space(c))
            continue;
        int8_t value = table[static_cast<uint8_t>(c)];
        values[count++] = value < 0 ? 0 : static_cast<uint32_t>(value);
        if (count == 4) {
            put_group(out, values);
            count = 0;
        }
    }
    if (count) {
        for (int i = count; i < 4; ++i)
            values[i] = 0;
        put_group(out, values);
    }
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t values[4] = {};
    int count = 0;
    int pads = 0;
    bool ended = false;
    for (char c : text) {
        if (strict_space(c))
            continue;
        int8_t value = table[static_cast<uint8_t>(c)];
        if (value == foreign || ended)
            return std::nullopt;
        if (value == padding) {
            // "=" may only fill the last one or two places of the final group.
            if (count < 2)
                return std::nullopt;
            ++pads;
            value = 0;
        } else if (pads) {
            return std::nullopt;
        }
        values[count++] = static_cast<uint32_t>(value);
        if (count == 4) {
            put_group(out, values, 3 - pads);
            ended = pads > 0;
            count = 0;
        }
    }
    if (count)
        return std::nullopt;
    return out;
}

}  // namespace Tvl
