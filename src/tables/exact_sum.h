#pragma once
// An exact sum of integers and decimal number texts, for the aggregates of grouped tables and statistics:
// the value is kept as a 128-bit integer scaled by a power of ten that grows with the decimals seen, so
// 12.75 + 1.50 is 14.25 and no 64-bit integer passes through a double. Sums beyond 38 digits are flagged.

#include <QString>
#include <QStringView>

#include <string_view>

#include <cstdint>

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

class ExactSum {
public:
    void AddInteger(int64_t value);
    // A number text: an optional sign, digits and at most one point. False (nothing added) otherwise.
    bool AddDecimal(QStringView text);
    bool AddDecimal(std::string_view text);
    // The sum with this many decimals, rounded half to even as printf rounds.
    QString Text(int decimals) const;
    // The sum divided by count, likewise.
    QString Average(int64_t count, int decimals) const;
    int Scale() const { return m_scale; }
    bool Overflowed() const { return m_overflow; }
    bool FitsInt32() const;

private:
    bool Rescale(int scale);
    Int128 m_value = 0;
    int m_scale = 0;
    bool m_overflow = false;
};
