#pragma once
// How one column's cells are cut from a row and shown. The kind, width and format are chosen once per column
// from TYPE and FORMAT; every cell is then a bounds-checked slice of the row's bytes, turned into its display
// text without building a record. The grid, the writers, sorting and grouping all read cells through this, so
// a table and its exports show the same texts.

#include "conversation/answers.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The LEN bytes from byte START (1-based) of a row; empty when START or LEN is below 1 or the row ends before
// the cell does. The sum is formed in 64 bits, so no START or LEN from a file can overflow it.
std::string_view CellBytes(std::string_view row, int start, int len);
// The same slice clipped at the row's end: a row that ends inside the cell gives the part that is there.
std::string_view CellBytesClipped(std::string_view row, int start, int len);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// The kinds of typed cell values, numbered as their ids.
enum class CellKind {
    None = 0,
    String = 1,
    Int = 2,
    BigInt = 3,
    Date = 4,
    Time = 5,
    Timestamp = 6,
    Float = 7,
    Decimal = 8
};

struct ColumnFormat {
    int number = 0;  // column number in the table description
    int start = 0;
    int len = 0;
    int type = 0;
    int format = 0;  // FORMAT in use
    CellKind kind = CellKind::None;
    int width = -1;  // zero fill up to this width; -1 none
    int prec = 0;
    bool zeroFill = false;
    bool rightAligned = false;  // FORMAT in use is 2: the writers' right alignment
    // TYPE 12 or outside 1 to 13: a record of such a column can't be built, so writers fail on it.
    bool typeKnown = true;
    QString unsupported;  // why the kind is None, as traced

    static ColumnFormat For(const ColumnDescriptor& column, int number);

    // The cell, trailing blanks removed.
    std::string_view Cut(std::string_view row) const { return TrimRight(CellBytes(row, start, len)); }
    // The display text in the row's bytes (text cells pass through unchanged), appended to out.
    void AppendText(std::string_view row, std::string& out) const;
    std::string Bytes(std::string_view row) const;
    // The display text as the grid shows it.
    QString Text(std::string_view row) const;
};

// Typed readings of a cell, as the kinds read them; false means the cell has no value.
bool CellInt(const ColumnFormat& column, std::string_view cell, int64_t& value);  // Int, BigInt, Date, Time
bool CellFloat(std::string_view cell, float& value);
bool CellDecimal(std::string_view cell, std::string& number);
// The text of a timestamp cell, filled to 20 characters when 15 to 19 long and given seconds when a minute
// format's cell has 12 digits; leading blanks are skipped; false for a wrong length.
bool CellTimestamp(std::string_view cell, std::string& text, int format = 0);

// Display texts of the typed values, appended or returned.
void AppendIntValue(std::string& out, int64_t value, int width);
void AppendTimeValue(std::string& out, int64_t value, int format);
void AppendDateValue(std::string& out, int64_t value, int format);
std::string FormatIntValue(int64_t value, int width);
// "%.*f" (zero-filled to the width: "%0*.*f"); single-precision cells and the double sums of their groups.
std::string FormatFloatValue(double value, int width, int prec, bool zeroFill);
std::string FormatTimeValue(int64_t value, int format);
std::string FormatDateValueText(int64_t value, int format);
std::string FormatTimestampText(std::string_view text, int format);
