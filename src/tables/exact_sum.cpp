#include "tables/exact_sum.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr int kMaxScale = 36;

bool MultiplyTen(Int128& value, int times)
{
    for (int i = 0; i < times; ++i)
        if (__builtin_mul_overflow(value, 10, &value))
            return false;
    return true;
}

// value / divisor rounded half to even.
Int128 DivideRounded(Int128 value, Int128 divisor)
{
    if (divisor < 0) {
        value = -value;
        divisor = -divisor;
    }
    Int128 quotient = value / divisor, remainder = value % divisor;
    const bool negative = value < 0;
    if (negative)
        remainder = -remainder;
    const Int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient % 2 != 0)))
        quotient += negative ? -1 : 1;
    return quotient;
}

QString Digits(Int128 value, int scale)
{
    const bool negative = value < 0;
    UInt128 magnitude = negative ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (scale > 0) {
        if (int(digits.size()) <= scale)
            digits.insert(0, size_t(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - size_t(scale), 1, '.');
    }
    if (negative && value != 0)
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

}  // namespace

bool ExactSum::Rescale(int scale)
{
    if (scale <= m_scale)
        return true;
    if (!MultiplyTen(m_value, scale - m_scale)) {
        m_overflow = true;
        return false;
    }
    m_scale = scale;
    return true;
}

void ExactSum::AddInteger(int64_t value)
{
    Int128 scaled = value;
    if (!MultiplyTen(scaled, m_scale) || __builtin_add_overflow(m_value, scaled, &m_value))
        m_overflow = true;
}

bool ExactSum::AddDecimal(std::string_view text)
{
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    Int128 value = 0;
    int scale = 0, digits = 0;
    bool point = false, overflow = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.') {
            if (point)
                return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        ++digits;
        if (point) {
            if (scale >= kMaxScale)
                continue;
            ++scale;
        }
        overflow |= __builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c - '0', &value);
    }
    if (digits == 0)
        return false;
    if (negative)
        value = -value;
    if (overflow || !Rescale(scale)) {
        m_overflow = true;
        return true;
    }
    if (!MultiplyTen(value, m_scale - scale) || __builtin_add_overflow(m_value, value, &m_value))
        m_overflow = true;
    return true;
}

bool ExactSum::AddDecimal(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    return AddDecimal(std::string_view(bytes.constData(), size_t(bytes.size())));
}

QString ExactSum::Text(int decimals) const { return Average(1, decimals); }

QString ExactSum::Average(int64_t count, int decimals) const
{
    if (m_overflow)
        return QStringLiteral("OVERFLOW");
    decimals = std::clamp(decimals, 0, kMaxScale);
    Int128 value = m_value;
    Int128 divisor = count == 0 ? 1 : count;
    if (decimals >= m_scale) {
        if (!MultiplyTen(value, decimals - m_scale))
            return QStringLiteral("OVERFLOW");
    } else {
        Int128 power = 1;
        MultiplyTen(power, m_scale - decimals);
        if (__builtin_mul_overflow(divisor, power, &divisor))
            return QStringLiteral("OVERFLOW");
    }
    return Digits(DivideRounded(value, divisor), decimals);
}

bool ExactSum::FitsInt32() const
{
    if (m_overflow)
        return false;
    Int128 whole = m_value;
    for (int i = 0; i < m_scale; ++i)
        whole /= 10;
    return whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max();
}
