#pragma once
// Numbers in cell bytes, read the way the server's texts are read ("%d", "%I64d", "%f": leading blanks, a
// sign, digits up to the first other byte) and decimal texts kept exact: compared by value and summed
// without a double, so 19-digit values and their fractions come out as they went in.

#include <cstdint>
#include <string>
#include <string_view>

// 128-bit integers of the compiler: exact decimal sums of 19-digit values need more than 64 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// A leading whole number; false when no digit follows the blanks and the sign. Saturates beyond 64 bits.
bool ScanLeadingInt(std::string_view text, int64_t& value);
// A leading floating-point number as "%f" reads it.
bool ScanLeadingFloat(std::string_view text, double& value);

// The number text of a decimal cell: blanks around removed, an optional sign, then digits and points with
// no two points in a row; anything else gives false and an empty text.
bool DecimalNumberText(std::string_view cell, std::string& number);
// The same without a copy: a view into the cell.
bool DecimalNumberView(std::string_view cell, std::string_view& number);
// The display form: leading zeros removed ("0" when none is left, "0" before a leading point), then zeros
// filled in behind the sign up to the width when the width is above 0.
std::string FormatDecimalNumber(std::string_view number, int width);
void AppendDecimalNumber(std::string& out, std::string_view number, int width);
// Order of two number texts by value: negative, zero or positive. An empty text counts as 0.
int CompareDecimalNumbers(std::string_view a, std::string_view b);

// The exact value of number texts: an integer of at most 38 digits and a count of fraction digits.
struct DecimalValue {
    Int128 units = 0;  // value times 10^scale
    int scale = 0;
    bool ok = true;  // false once a value or a result did not fit
    static DecimalValue Parse(std::string_view number);
    // Both at the larger scale; false when that does not fit.
    bool Rescale(int to);
    DecimalValue& operator+=(const DecimalValue& other);
    // Divided by count at the same scale, a tie rounded to the even last digit as "%.*f" rounds it.
    DecimalValue DividedBy(int64_t count) const;
    // With exactly `prec` fraction digits (rounded half away from zero).
    std::string Text(int prec) const;
};
