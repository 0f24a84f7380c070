#include "tables/number_text.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr Int128 kMaxUnits = (Int128(1) << 126);

Int128 Pow10(int exponent)
{
    Int128 value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

// Sign, digits before the point without leading zeros, digits after it without trailing zeros.
struct Parts {
    bool negative = false;
    std::string_view whole;
    std::string fraction;
};

Parts Split(std::string_view number)
{
    Parts parts;
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
        parts.negative = number[0] == '-';
        number.remove_prefix(1);
    }
    size_t point = number.find('.');
    std::string_view whole = number.substr(0, point);
    while (!whole.empty() && whole[0] == '0')
        whole.remove_prefix(1);
    parts.whole = whole;
    if (point != std::string_view::npos)
        for (char c : number.substr(point + 1))
            if (IsDigit(c))
                parts.fraction += c;
    while (!parts.fraction.empty() && parts.fraction.back() == '0')
        parts.fraction.pop_back();
    if (parts.whole.empty() && parts.fraction.empty())
        parts.negative = false;
    return parts;
}

}  // namespace

bool ScanLeadingInt(std::string_view text, int64_t& value)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    if (at >= text.size() || !IsDigit(text[at]))
        return false;
    uint64_t magnitude = 0;
    bool overflow = false;
    // Eighteen digits always fit; only longer numbers are checked digit by digit.
    size_t digits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
        const uint64_t digit = uint64_t(text[at] - '0');
        if (digits >= 18 && magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    const uint64_t limit =
        negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1 : uint64_t(std::numeric_limits<int64_t>::max());
    if (overflow || magnitude > limit)
        magnitude = limit;
    value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

bool ScanLeadingFloat(std::string_view text, double& value)
{
    char buffer[64];
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    size_t length = std::min(text.size() - at, sizeof buffer - 1);
    text.copy(buffer, length, at);
    buffer[length] = 0;
    const char* begin = buffer;
    if (*begin == '+')
        ++begin;
    auto [end, error] = std::from_chars(begin, buffer + length, value, std::chars_format::general);
    return error == std::errc() && end != begin;
}

bool DecimalNumberView(std::string_view cell, std::string_view& number)
{
    number = {};
    while (!cell.empty() && IsBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back()))
        cell.remove_suffix(1);
    for (size_t at = 0; at < cell.size(); ++at) {
        const char c = cell[at];
        const bool sign = at == 0 && (c == '+' || c == '-');
        const bool point = c == '.' && !(at > 0 && cell[at - 1] == '.');
        if (!IsDigit(c) && !sign && !point)
            return false;
    }
    number = cell;
    return !number.empty();
}

bool DecimalNumberText(std::string_view cell, std::string& number)
{
    std::string_view view;
    const bool ok = DecimalNumberView(cell, view);
    number.assign(view);
    return ok;
}

void AppendDecimalNumber(std::string& out, std::string_view number, int width)
{
    // Only zeros the text begins with go: a signed number keeps the digits behind its sign ("-007.50").
    while (!number.empty() && number[0] == '0')
        number.remove_prefix(1);
    const bool leadingPoint = number.empty() || number[0] == '.';
    const int length = int(number.size()) + (leadingPoint ? 1 : 0);
    // The fill goes behind a sign, so that a filled number is still a number.
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
        out += number[0];
        number.remove_prefix(1);
    }
    if (width > length)
        out.append(size_t(width - length), '0');
    if (leadingPoint)
        out += '0';
    out.append(number);
}

std::string FormatDecimalNumber(std::string_view number, int width)
{
    std::string text;
    AppendDecimalNumber(text, number, width);
    return text;
}

int CompareDecimalNumbers(std::string_view a, std::string_view b)
{
    Parts x = Split(a), y = Split(b);
    if (x.negative != y.negative)
        return x.negative ? -1 : 1;
    int order = 0;
    if (x.whole.size() != y.whole.size())
        order = x.whole.size() < y.whole.size() ? -1 : 1;
    else if (int c = x.whole.compare(y.whole))
        order = c < 0 ? -1 : 1;
    else if (int c = x.fraction.compare(y.fraction))
        order = c < 0 ? -1 : 1;
    return x.negative ? -order : order;
}

DecimalValue DecimalValue::Parse(std::string_view number)
{
    DecimalValue value;
    Parts parts = Split(number);
    if (parts.whole.size() + parts.fraction.size() > 36) {
        value.ok = false;
        return value;
    }
    for (char c : parts.whole)
        value.units = value.units * 10 + (c - '0');
    for (char c : parts.fraction)
        value.units = value.units * 10 + (c - '0');
    value.scale = int(parts.fraction.size());
    if (parts.negative)
        value.units = -value.units;
    return value;
}

bool DecimalValue::Rescale(int to)
{
    while (ok && scale < to) {
        if (units > kMaxUnits / 10 || units < -kMaxUnits / 10)
            ok = false;
        else {
            units *= 10;
            ++scale;
        }
    }
    return ok;
}

DecimalValue& DecimalValue::operator+=(const DecimalValue& other)
{
    DecimalValue right = other;
    const int common = std::max(scale, right.scale);
    if (!Rescale(common) || !right.Rescale(common)) {
        ok = false;
        return *this;
    }
    units += right.units;
    if (units > kMaxUnits || units < -kMaxUnits)
        ok = false;
    return *this;
}

DecimalValue DecimalValue::DividedBy(int64_t count) const
{
    DecimalValue result = *this;
    if (count <= 0)
        return result;
    Int128 quotient = units / count, remainder = units % count;
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > count || (twice == count && quotient % 2 != 0))
        quotient += remainder < 0 ? -1 : 1;
    result.units = quotient;
    return result;
}

std::string DecimalValue::Text(int prec) const
{
    DecimalValue value = *this;
    if (prec > value.scale)
        value.Rescale(prec);
    else if (prec < value.scale) {
        const Int128 divisor = Pow10(value.scale - prec);
        Int128 quotient = value.units / divisor, remainder = value.units % divisor;
        if (remainder * 2 >= divisor)
            ++quotient;
        else if (-remainder * 2 >= divisor)
            --quotient;
        value.units = quotient;
        value.scale = prec;
    }
    const bool negative = value.units < 0;
    UInt128 magnitude = negative ? (UInt128)(-value.units) : (UInt128)value.units;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (prec > 0) {
        if (int(digits.size()) <= prec)
            digits.insert(0, size_t(prec + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - size_t(prec), 1, '.');
    }
    return negative ? "-" + digits : digits;
}
