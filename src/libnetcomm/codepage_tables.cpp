// The 37 named host code pages. The default table is given; the others are built from ICU's conversions of
// the named pages on first selection. Pages that ICU lacks (274, 281, 282) start from fixed lists of the
// positions known; leftover bytes of a page that is not one-to-one are paired in ascending order so that the
// table stays a bijection.

#include "libnetcomm/codepage_list.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <array>
#include <cstring>
#include <map>
#include <mutex>

namespace codepage {
namespace {

const char* const names[CodePageList::table_count] = {
    "(Old) Talvora Default",
    "USA, Canada, Brazil (IBM-037)",
    "Germany, Austria (IBM-273)",
    "Belgium (IBM-274)",
    "Denmark, Norway (IBM-277)",
    "Finland, Sweden (IBM-278)",
    "Italy (IBM-280)",
    "Japan (IBM-281)",
    "Portugal (IBM-282)",
    "Spain, Latin America (IBM-284)",
    "United Kingdom (IBM-285)",
    "France (IBM-297)",
    "International (IBM-500)",
    "Iceland (IBM-871)",
    "Greece (IBM-875)",
    "Turkey (IBM-1026)",
    "USA, Canada, Brazil (IBM-1140)",
    "Austria, Germany (IBM-1141)",
    "Denmark, Norway (IBM-1142)",
    "Finland, Sweden (IBM-1143)",
    "Italy (IBM-1144)",
    "Spain, Latin America (IBM-1145)",
    "United Kingdom (IBM-1146)",
    "France (IBM-1147)",
    "International (IBM-1148)",
    "Iceland (IBM-1149)",
    "China(PRC) (IBM-935)",
    "Korea (IBM-933)",
    "Taiwan(ROC) (IBM-937)",
    "Latin1 (IBM-1047)",
    "CHINA (935<->1381)",
    "HEBREW (424<->1255)",
    "Japan (930<->932)",
    "Japan (930<->943)",
    "Japan (939<->932)",
    "Japan (939<->943)",
    "KOREA (1364<->1363)",
};

// EBCDIC 273 to PC code page 850, controls completing a one-to-one table.
const uint8_t default_table[256] = {
    0x00,
    0x01,
    0x02,
    0x03,
    0xDC,
    0x09,
    0xC3,
    0x7F,
    0xCA,
    0xB2,
    0xD5,
    0x0B,
    0x0C,
    0x0D,
    0x0E,
    0x0F,
    0x10,
    0x11,
    0x12,
    0x13,
    0xDB,
    0xDA,
    0x08,
    0xC1,
    0x18,
    0x19,
    0xC8,
    0xF2,
    0x1C,
    0x1D,
    0x1E,
    0x1F,
    0xC4,
    0xB3,
    0xC0,
    0xD9,
    0xBF,
    0x0A,
    0x17,
    0x1B,
    0xB4,
    0xC2,
    0xC5,
    0xB0,
    0xB1,
    0x05,
    0x06,
    0x07,
    0xCD,
    0xBA,
    0x16,
    0xBC,
    0xBB,
    0xC9,
    0xCC,
    0x04,
    0xB9,
    0xCB,
    0xCE,
    0xDF,
    0x14,
    0x15,
    0xFE,
    0x1A,
    0x20,
    0xFF,
    0x83,
    0x7B,
    0x85,
    0xA0,
    0xC6,
    0x86,
    0x87,
    0xA4,
    0x8E,
    0x2E,
    0x3C,
    0x28,
    0x2B,
    0x21,
    0x26,
    0x82,
    0x88,
    0x89,
    0x8A,
    0xA1,
    0x8C,
    0x8B,
    0x8D,
    0x7E,
    0x9A,
    0x24,
    0x2A,
    0x29,
    0x3B,
    0x5E,
    0x2D,
    0x2F,
    0xB6,
    0x5B,
    0xB7,
    0xB5,
    0xC7,
    0x8F,
    0x80,
    0xA5,
    0x94,
    0x2C,
    0x25,
    0x5F,
    0x3E,
    0x3F,
    0x9B,
    0x90,
    0xD2,
    0xD3,
    0xD4,
    0xD6,
    0xD7,
    0xD8,
    0xDE,
    0x60,
    0x3A,
    0x23,
    0xF5,
    0x27,
    0x3D,
    0x22,
    0x9D,
    0x61,
    0x62,
    0x63,
    0x64,
    0x65,
    0x66,
    0x67,
    0x68,
    0x69,
    0xAE,
    0xAF,
    0xD0,
    0xEC,
    0xE7,
    0xF1,
    0xF8,
    0x6A,
    0x6B,
    0x6C,
    0x6D,
    0x6E,
    0x6F,
    0x70,
    0x71,
    0x72,
    0xA6,
    0xA7,
    0x91,
    0xF7,
    0x92,
    0xCF,
    0xE6,
    0xE1,
    0x73,
    0x74,
    0x75,
    0x76,
    0x77,
    0x78,
    0x79,
    0x7A,
    0xAD,
    0xA8,
    0xD1,
    0xED,
    0xE8,
    0xA9,
    0xBD,
    0x9C,
    0xBE,
    0xFA,
    0xB8,
    0x40,
    0xF4,
    0xAC,
    0xAB,
    0xF3,
    0xAA,
    0x7C,
    0xEE,
    0xF9,
    0xEF,
    0x9E,
    0x84,
    0x41,
    0x42,
    0x43,
    0x44,
    0x45,
    0x46,
    0x47,
    0x48,
    0x49,
    0xF0,
    0x93,
    0xDD,
    0x95,
    0xA2,
    0xE4,
    0x81,
    0x4A,
    0x4B,
    0x4C,
    0x4D,
    0x4E,
    0x4F,
    0x50,
    0x51,
    0x52,
    0xFB,
    0x96,
    0x7D,
    0x97,
    0xA3,
    0x98,
    0x99,
    0xF6,
    0x53,
    0x54,
    0x55,
    0x56,
    0x57,
    0x58,
    0x59,
    0x5A,
    0xFD,
    0xE2,
    0x5C,
    0xE3,
    0xE0,
    0xE5,
    0x30,
    0x31,
    0x32,
    0x33,
    0x34,
    0x35,
    0x36,
    0x37,
    0x38,
    0x39,
    0xFC,
    0xEA,
    0x5D,
    0xEB,
    0xE9,
    0x9F,
};

// Positions of 274, 281 and 282 known from the published conversions to ISO-8859-1; -1 is a hole.
const int16_t ibm274_partial[256] = {
    0x00,
    0x01,
    0x02,
    0x03,
    0x9C,
    0x09,
    0x86,
    0x7F,
    0x97,
    0x8D,
    0x8E,
    0x0B,
    0x0C,
    0x0D,
    0x0E,
    0x0F,
    0x10,
    0x11,
    0x12,
    0x13,
    0x9D,
    0x85,
    0x08,
    0x87,
    0x18,
    0x19,
    0x92,
    0x8F,
    0x1C,
    0x1D,
    0x1E,
    0x1F,
    0x80,
    0x81,
    0x82,
    0x83,
    0x84,
    0x0A,
    0x17,
    0x1B,
    0x88,
    0x89,
    0x8A,
    0x8B,
    0x8C,
    0x05,
    0x06,
    0x07,
    0x90,
    0x91,
    0x16,
    0x93,
    0x94,
    0x95,
    0x96,
    0x04,
    0x98,
    0x99,
    0x9A,
    0x9B,
    0x14,
    0x15,
    0x9E,
    0x1A,
    0x20,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x5B,
    0x2E,
    0x3C,
    0x28,
    0x2B,
    0x21,
    0x26,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x5D,
    0x24,
    0x2A,
    0x29,
    0x3B,
    0x5E,
    0x2D,
    0x2F,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xF9,
    0x2C,
    0x25,
    0x5F,
    0x3E,
    0x3F,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x60,
    0x3A,
    0x23,
    0xE0,
    0x27,
    0x3D,
    0x22,
    -1,
    0x61,
    0x62,
    0x63,
    0x64,
    0x65,
    0x66,
    0x67,
    0x68,
    0x69,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x6A,
    0x6B,
    0x6C,
    0x6D,
    0x6E,
    0x6F,
    0x70,
    0x71,
    0x72,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xA8,
    0x73,
    0x74,
    0x75,
    0x76,
    0x77,
    0x78,
    0x79,
    0x7A,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xE9,
    0x41,
    0x42,
    0x43,
    0x44,
    0x45,
    0x46,
    0x47,
    0x48,
    0x49,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xE8,
    0x4A,
    0x4B,
    0x4C,
    0x4D,
    0x4E,
    0x4F,
    0x50,
    0x51,
    0x52,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xE7,
    -1,
    0x53,
    0x54,
    0x55,
    0x56,
    0x57,
    0x58,
    0x59,
    0x5A,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x30,
    0x31,
    0x32,
    0x33,
    0x34,
    0x35,
    0x36,
    0x37,
    0x38,
    0x39,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x9F,
};

const int16_t ibm281_partial[256] = {
    0x00,
    0x01,
    0x02,
    0x03,
    0x9C,
    0x09,
    0x86,
    0x7F,
    0x97,
    0x8D,
    0x8E,
    0x0B,
    0x0C,
    0x0D,
    0x0E,
    0x0F,
    0x10,
    0x11,
    0x12,
    0x13,
    0x9D,
    0x85,
    0x08,
    0x87,
    0x18,
    0x19,
    0x92,
    0x8F,
    0x1C,
    0x1D,
    0x1E,
    0x1F,
    0x80,
    0x81,
    0x82,
    0x83,
    0x84,
    0x0A,
    0x17,
    0x1B,
    0x88,
    0x89,
    0x8A,
    0x8B,
    0x8C,
    0x05,
    0x06,
    0x07,
    0x90,
    0x91,
    0x16,
    0x93,
    0x94,
    0x95,
    0x96,
    0x04,
    0x98,
    0x99,
    0x9A,
    0x9B,
    0x14,
    0x15,
    0x9E,
    0x1A,
    0x20,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xA3,
    0x2E,
    0x3C,
    0x28,
    0x2B,
    0x7C,
    0x26,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x21,
    0xA5,
    0x2A,
    0x29,
    0x3B,
    0xAC,
    0x2D,
    0x2F,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xA6,
    0x2C,
    0x25,
    0x5F,
    0x3E,
    0x3F,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x60,
    0x3A,
    0x23,
    0x40,
    0x27,
    0x3D,
    0x22,
    -1,
    0x61,
    0x62,
    0x63,
    0x64,
    0x65,
    0x66,
    0x67,
    0x68,
    0x69,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x6A,
    0x6B,
    0x6C,
    0x6D,
    0x6E,
    0x6F,
    0x70,
    0x71,
    0x72,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x73,
    0x74,
    0x75,
    0x76,
    0x77,
    0x78,
    0x79,
    0x7A,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x7B,
    0x41,
    0x42,
    0x43,
    0x44,
    0x45,
    0x46,
    0x47,
    0x48,
    0x49,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x7D,
    0x4A,
    0x4B,
    0x4C,
    0x4D,
    0x4E,
    0x4F,
    0x50,
    0x51,
    0x52,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x24,
    -1,
    0x53,
    0x54,
    0x55,
    0x56,
    0x57,
    0x58,
    0x59,
    0x5A,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x30,
    0x31,
    0x32,
    0x33,
    0x34,
    0x35,
    0x36,
    0x37,
    0x38,
    0x39,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x9F,
};

const int16_t ibm282_partial[256] = {
    0x00,
    0x01,
    0x02,
    0x03,
    0x9C,
    0x09,
    0x86,
    0x7F,
    0x97,
    0x8D,
    0x8E,
    0x0B,
    0x0C,
    0x0D,
    0x0E,
    0x0F,
    0x10,
    0x11,
    0x12,
    0x13,
    0x9D,
    0x85,
    0x08,
    0x87,
    0x18,
    0x19,
    0x92,
    0x8F,
    0x1C,
    0x1D,
    0x1E,
    0x1F,
    0x80,
    0x81,
    0x82,
    0x83,
    0x84,
    0x0A,
    0x17,
    0x1B,
    0x88,
    0x89,
    0x8A,
    0x8B,
    0x8C,
    0x05,
    0x06,
    0x07,
    0x90,
    0x91,
    0x16,
    0x93,
    0x94,
    0x95,
    0x96,
    0x04,
    0x98,
    0x99,
    0x9A,
    0x9B,
    0x14,
    0x15,
    0x9E,
    0x1A,
    0x20,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x5B,
    0x2E,
    0x3C,
    0x28,
    0x2B,
    0x21,
    0x26,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x5D,
    0x24,
    0x2A,
    0x29,
    0x3B,
    0x5E,
    0x2D,
    0x2F,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xF5,
    0x2C,
    0x25,
    0x5F,
    0x3E,
    0x3F,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x60,
    0x3A,
    0xC3,
    0xD5,
    0x27,
    0x3D,
    0x22,
    -1,
    0x61,
    0x62,
    0x63,
    0x64,
    0x65,
    0x66,
    0x67,
    0x68,
    0x69,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x6A,
    0x6B,
    0x6C,
    0x6D,
    0x6E,
    0x6F,
    0x70,
    0x71,
    0x72,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xE7,
    0x73,
    0x74,
    0x75,
    0x76,
    0x77,
    0x78,
    0x79,
    0x7A,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xE3,
    0x41,
    0x42,
    0x43,
    0x44,
    0x45,
    0x46,
    0x47,
    0x48,
    0x49,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xB4,
    0x4A,
    0x4B,
    0x4C,
    0x4D,
    0x4E,
    0x4F,
    0x50,
    0x51,
    0x52,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0xC7,
    -1,
    0x53,
    0x54,
    0x55,
    0x56,
    0x57,
    0x58,
    0x59,
    0x5A,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x30,
    0x31,
    0x32,
    0x33,
    0x34,
    0x35,
    0x36,
    0x37,
    0x38,
    0x39,
    -1,
    -1,
    -1,
    -1,
    -1,
    0x9F,
};

// One ICU converter, answering single characters; every failure is -1 or an empty text, never a substitute.
class Converter {
public:
    explicit Converter(const char* name)
    {
        UErrorCode error = U_ZERO_ERROR;
        converter_ = ucnv_open(name, &error);
        if (U_FAILURE(error))
            converter_ = nullptr;
        if (converter_) {
            error = U_ZERO_ERROR;
            ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
            ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        }
    }
    ~Converter()
    {
        if (converter_)
            ucnv_close(converter_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The one code point that the bytes make, or -1.
    int32_t to_unicode(const uint8_t* bytes, int32_t length)
    {
        if (!converter_)
            return -1;
        ucnv_reset(converter_);
        UChar out[4];
        UErrorCode error = U_ZERO_ERROR;
        int32_t n = ucnv_toUChars(converter_, out, 4, reinterpret_cast<const char*>(bytes), length, &error);
        if (U_FAILURE(error) || n < 1)
            return -1;
        int32_t i = 0;
        UChar32 c;
        U16_NEXT(out, i, n, c);
        return i == n ? c : -1;
    }
    // The bytes of a code point, or "".
    std::string from_unicode(int32_t c)
    {
        if (!converter_ || c < 0)
            return {};
        ucnv_reset(converter_);
        UChar in[2];
        int32_t n = 0;
        UBool error_flag = false;
        U16_APPEND(in, n, 2, c, error_flag);
        if (error_flag)
            return {};
        char out[16];
        UErrorCode error = U_ZERO_ERROR;
        int32_t length = ucnv_fromUChars(converter_, out, sizeof out, in, n, &error);
        if (U_FAILURE(error) || length < 1)
            return {};
        return std::string(out, static_cast<size_t>(length));
    }
    int single_byte(int32_t c)
    {
        std::string bytes = from_unicode(c);
        return bytes.size() == 1 ? static_cast<uint8_t>(bytes[0]) : -1;
    }

private:
    UConverter* converter_ = nullptr;
};

// Fills the holes of a host-to-PC map with the unused PC bytes, both in ascending order.
void pair_leftovers(std::array<int16_t, 256>& map, uint8_t out[256])
{
    bool used[256] = {};
    for (int16_t v : map)
        if (v >= 0)
            used[v] = true;
    int free_byte = 0;
    for (int h = 0; h < 256; ++h) {
        if (map[h] < 0) {
            while (used[free_byte])
                ++free_byte;
            map[h] = static_cast<int16_t>(free_byte);
            used[free_byte] = true;
        }
        out[h] = static_cast<uint8_t>(map[h]);
    }
}

// Sets one position, freeing the PC byte wherever else it was used.
void force(std::array<int16_t, 256>& map, int host, int pc)
{
    for (auto& v : map)
        if (v == pc)
            v = -1;
    map[host] = static_cast<int16_t>(pc);
}

void invert(const uint8_t host_to_pc[256], uint8_t pc_to_host[256])
{
    std::memset(pc_to_host, 0, 256);
    for (int h = 0; h < 256; ++h)
        pc_to_host[host_to_pc[h]] = static_cast<uint8_t>(h);
}

// A one-to-one table: the host page's conversion to the first of the ISO pages that has the character, the host
// new line becoming the line feed and the host line feed 0x85 (rule L) unless keep_controls is set.
void build_one_to_one(const char* host, std::initializer_list<const char*> targets, const int16_t* partial,
    bool swap_lines, uint8_t out[256])
{
    std::array<int16_t, 256> map;
    map.fill(-1);
    if (partial) {
        std::copy(partial, partial + 256, map.begin());
    } else {
        Converter from(host);
        std::vector<std::unique_ptr<Converter>> to;
        for (const char* t : targets)
            to.push_back(std::make_unique<Converter>(t));
        bool used[256] = {};
        for (int h = 0; h < 256; ++h) {
            uint8_t byte = static_cast<uint8_t>(h);
            int32_t c = from.to_unicode(&byte, 1);
            for (auto& target : to) {
                int p = target->single_byte(c);
                if (p >= 0 && !used[p]) {
                    map[h] = static_cast<int16_t>(p);
                    used[p] = true;
                    break;
                }
            }
        }
    }
    if (swap_lines) {
        force(map, 0x15, 0x0A);
        force(map, 0x25, 0x85);
    }
    pair_leftovers(map, out);
}

struct Override {
    uint8_t host;
    uint8_t pc;
};

// A table of an East Asian or Hebrew page: its single bytes to the PC page, unmapped ones to a substitute,
// and an explicit reverse table whose unmapped PC bytes go to pc_substitute.
void build_explicit(const char* host, const char* pc, uint8_t substitute, uint8_t pc_substitute,
    std::initializer_list<Override> overrides, Tables& t)
{
    Converter host_conv(host);
    Converter pc_conv(pc);
    for (int h = 0; h < 256; ++h) {
        uint8_t byte = static_cast<uint8_t>(h);
        int p = host_conv.to_unicode(&byte, 1);
        p = p < 0 ? -1 : pc_conv.single_byte(p);
        t.host_to_pc[h] = p < 0 ? substitute : static_cast<uint8_t>(p);
    }
    for (int p = 0; p < 256; ++p) {
        uint8_t byte = static_cast<uint8_t>(p);
        int32_t c = pc_conv.to_unicode(&byte, 1);
        std::string bytes = host_conv.from_unicode(c);
        t.pc_to_host[p] = bytes.size() == 1 ? static_cast<uint8_t>(bytes[0]) : pc_substitute;
    }
    for (uint8_t shift : {uint8_t(0x0E), uint8_t(0x0F)}) {
        t.host_to_pc[shift] = shift;
        t.pc_to_host[shift] = shift;
    }
    t.host_to_pc[0x40] = 0x20;
    for (const Override& o : overrides)
        t.host_to_pc[o.host] = o.pc;
}

struct KindSpec {
    const char* name;
    const char* host;
    const char* pc;
    int32_t host_rows, host_columns;
    uint8_t host_substitute;
    int32_t pc_lead, pc_rows, pc_trail, pc_columns;
    bool japanese_leads;
    int32_t pc_first_used_lead;
};

const KindSpec kinds[] = {
    {"china_935_1381", "ibm-935", "ibm-1383", 191, 191, 0xFC, 0x8C, 108, 0xA1, 94, false, 0xA1},
    {"japan", "ibm-930", "windows-932", 51, 191, 0x00, 0x81, 124, 0x40, 189, true, 0},
    {"japan_930_932", "ibm-930", "windows-932", 51, 191, 0xFC, 0x81, 124, 0x40, 189, true, 0},
    {"japan_930_943", "ibm-930", "ibm-943", 51, 191, 0xFC, 0x81, 124, 0x40, 189, true, 0},
    {"japan_939_932", "ibm-939", "windows-932", 51, 191, 0xFC, 0x81, 124, 0x40, 189, true, 0},
    {"japan_939_943", "ibm-939", "ibm-943", 51, 191, 0xFC, 0x81, 124, 0x40, 189, true, 0},
    {"korea_1364_1363", "ibm-1364", "ibm-1363", 191, 191, 0xFC, 0x81, 126, 0x41, 190, false, 0},
    {"taiwan_937_950", "ibm-937", "windows-950", 191, 191, 0xFC, 0x81, 126, 0x40, 191, false, 0},
};

bool japanese_lead(int byte) { return (byte >= 0x81 && byte <= 0x9F) || byte == 0xCF || byte == 0xD0 || byte >= 0xE0; }

// The two grids of a kind: host pairs from 0x40/0x40 to PC pairs, and the PC page's pairs to host pairs.
std::pair<std::shared_ptr<const DbcsTable>, std::shared_ptr<const DbcsTable>> build_grids(const KindSpec& k)
{
    Converter host(k.host);
    Converter pc(k.pc);
    auto to_pc = std::make_shared<DbcsTable>();
    to_pc->rows = k.host_rows;
    to_pc->columns = k.host_columns;
    to_pc->first_lead = 0x40;
    to_pc->first_trail = 0x40;
    to_pc->substitute = k.host_substitute;
    to_pc->entries.assign(static_cast<size_t>(k.host_rows * k.host_columns * 2), 0);
    for (int r = 0; r < k.host_rows; ++r)
        for (int c = 0; c < k.host_columns; ++c) {
            const uint8_t pair[3] = {0x0E, static_cast<uint8_t>(0x40 + r), static_cast<uint8_t>(0x40 + c)};
            std::string bytes = pc.from_unicode(host.to_unicode(pair, 3));
            uint8_t* e = &to_pc->entries[static_cast<size_t>((r * k.host_columns + c) * 2)];
            if (bytes.size() == 2) {
                e[0] = static_cast<uint8_t>(bytes[0]);
                e[1] = static_cast<uint8_t>(bytes[1]);
            } else if (k.host_substitute) {
                e[0] = e[1] = k.host_substitute;
            }
        }
    auto to_host = std::make_shared<DbcsTable>();
    to_host->rows = k.pc_rows;
    to_host->columns = k.pc_columns;
    to_host->first_lead = k.pc_lead;
    to_host->first_trail = k.pc_trail;
    to_host->substitute = 0;
    to_host->entries.assign(static_cast<size_t>(k.pc_rows * k.pc_columns * 2), 0);
    if (k.japanese_leads)
        for (int r = 0; r < k.pc_rows; ++r)
            to_host->lead_flags.push_back(japanese_lead(k.pc_lead + r) ? 1 : 0);
    for (int r = 0; r < k.pc_rows; ++r) {
        if (k.pc_lead + r < k.pc_first_used_lead)
            continue;
        for (int c = 0; c < k.pc_columns; ++c) {
            const uint8_t pair[2] = {static_cast<uint8_t>(k.pc_lead + r), static_cast<uint8_t>(k.pc_trail + c)};
            std::string bytes = host.from_unicode(pc.to_unicode(pair, 2));
            if (bytes.size() == 4 && bytes[0] == 0x0E && bytes[3] == 0x0F) {
                uint8_t* e = &to_host->entries[static_cast<size_t>((r * k.pc_columns + c) * 2)];
                e[0] = static_cast<uint8_t>(bytes[1]);
                e[1] = static_cast<uint8_t>(bytes[2]);
            }
        }
    }
    return {to_pc, to_host};
}

void select_grids(const char* kind, Tables& t)
{
    static std::map<std::string, std::pair<std::shared_ptr<const DbcsTable>, std::shared_ptr<const DbcsTable>>> built;
    for (const KindSpec& k : kinds) {
        if (std::strcmp(k.name, kind) != 0)
            continue;
        auto it = built.find(k.name);
        if (it == built.end())
            it = built.emplace(k.name, build_grids(k)).first;
        t.grid_to_pc = it->second.first;
        t.grid_to_host = it->second.second;
    }
}

const char* const latin1 = "iso-8859-1";

void build_entry(int index, Tables& t)
{
    static const char* const rule_l[] = {nullptr, "ibm-037", "ibm-273", nullptr, "ibm-277", "ibm-278", "ibm-280",
        nullptr, nullptr, "ibm-284", "ibm-285", "ibm-297", "ibm-500", "ibm-871"};
    // The 114x pages equal their older pages here: the euro sign is not carried.
    static const int alias_of[] = {1, 2, 4, 5, 6, 9, 10, 11, 12, 13};
    const std::initializer_list<Override> lines_to_7f = {{0x25, 0x7F}};
    const std::initializer_list<Override> both_lines = {{0x15, 0x0A}, {0x25, 0x0A}};
    if (index >= 16 && index <= 25) {
        build_entry(alias_of[index - 16], t);
        return;
    }
    switch (index) {
    case 3:
        build_one_to_one(nullptr, {}, ibm274_partial, false, t.host_to_pc);
        break;
    case 7:
        build_one_to_one(nullptr, {}, ibm281_partial, true, t.host_to_pc);
        break;
    case 8:
        build_one_to_one(nullptr, {}, ibm282_partial, true, t.host_to_pc);
        break;
    case 14:
        build_one_to_one("ibm-875", {"iso-8859-7"}, nullptr, true, t.host_to_pc);
        break;
    case 15:
        build_one_to_one("ibm-1026", {latin1, "iso-8859-9"}, nullptr, true, t.host_to_pc);
        break;
    case 29:
        build_one_to_one("ibm-1047", {latin1}, nullptr, true, t.host_to_pc);
        break;
    case 26:
        build_explicit("ibm-935", "ibm-1383", 0x1A, 0x3F, {}, t);
        break;
    case 27:
        build_explicit("ibm-933", "ibm-1363", 0x1A, 0x3F, {}, t);
        break;
    case 28:
        build_explicit("ibm-937", "windows-950", 0x1A, 0x3F, {}, t);
        break;
    case 30:
        build_explicit("ibm-935", "ibm-1383", 0x7F, 0x3F, lines_to_7f, t);
        break;
    case 31:
        build_explicit("ibm-424", "windows-1255", 0xFE, 0x80, {{0x15, 0xFE}, {0x25, 0x0A}}, t);
        break;
    case 32:
        build_explicit("ibm-930", "windows-932", 0x1A, 0x3F, both_lines, t);
        break;
    case 33:
        build_explicit("ibm-930", "ibm-943", 0x7F, 0x3F, lines_to_7f, t);
        break;
    case 34:
        build_explicit("ibm-939", "windows-932", 0x1A, 0x3F, both_lines, t);
        break;
    case 35:
        build_explicit("ibm-939", "ibm-943", 0x7F, 0x3F, lines_to_7f, t);
        break;
    case 36:
        build_explicit("ibm-1364", "ibm-1363", 0x7F, 0x3F, lines_to_7f, t);
        break;
    default:
        build_one_to_one(rule_l[index], {latin1}, nullptr, true, t.host_to_pc);
        break;
    }
    if (index < 26 || index == 29)
        invert(t.host_to_pc, t.pc_to_host);
    static const char* const kind_of[CodePageList::table_count] = {"", "", "", "", "", "", "", "japan", "", "", "", "",
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "china_935_1381", "korea_1364_1363", "taiwan_937_950",
        "", "china_935_1381", "", "japan_930_932", "japan_930_943", "japan_939_932", "japan_939_943",
        "korea_1364_1363"};
    select_grids(kind_of[index], t);
}

}  // namespace

const char* entry_name(int index) { return index >= 0 && index < CodePageList::table_count ? names[index] : ""; }

const uint8_t* default_host_to_pc() { return default_table; }

const Tables& entry_tables(int index)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<Tables>> built;
    std::lock_guard lock(mutex);
    auto& slot = built[index];
    if (!slot) {
        slot = std::make_unique<Tables>();
        build_entry(index, *slot);
    }
    return *slot;
}

}  // namespace codepage
