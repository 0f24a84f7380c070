#pragma once
// A grid cell is cut from its row and typed when it is needed: the kind and its parameters are chosen once
// per column from TYPE and FORMAT, so reading a cell costs a slice, one parse and one format, and no cell
// text is kept anywhere. The kinds, how a cell text becomes a value, and the display forms are those of the
// table grid's typed cell values; sorting and filtering read the same values.

#include "conversation/answers.h"

#include <QString>

#include <cstdint>
#include <string_view>

// The kind ids of the typed cell values.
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

struct CellFormat {
    CellKind kind = CellKind::None;
    int width = -1;  // integers, decimals and floats: fill width; -1 none
    int prec = 0;  // floats: digits after the point
    bool zeroFill = false;  // floats
    int format = 0;  // dates, times and timestamps: the layout code
    QString refusal;  // kind None: why (the trace text)
};

// The kind of a column by its TYPE and effective FORMAT.
CellFormat ChooseCellFormat(const ColumnDescriptor& column);
bool IsRightAligned(int format);

// LEN bytes from the 1-based byte START of the row. Empty when START or LEN is below 1 or the row ends before
// the column does; never reads outside the row, whatever the numbers.
std::string_view CellSlice(std::string_view row, int start, int len);
inline std::string_view CellSlice(std::string_view row, const ColumnDescriptor& column)
{
    return CellSlice(row, column.START, column.LEN);
}
// Without trailing white space.
std::string_view TrimCell(std::string_view bytes);

// Received 8-bit text in display form: the active code page's when one is set, else the ANSI code page's.
QString DisplayText(std::string_view bytes);
// A received text (decoded with the ANSI code page) in display form.
QString ConvertReceived(const QString& text);

// A cell read into its kind. A value without value formats as an empty text and compares by what it holds
// (0, or its text).
struct CellValue {
    bool hasValue = false;
    int64_t number = 0;  // Int, BigInt, Date (YYYYMMDD), Time (HHMMSS)
    float real = 0;  // Float
    QString text;  // String (display form), Decimal (number text), Timestamp (digits)
};
CellValue ReadCell(const CellFormat& format, std::string_view trimmed);
QString FormatCell(const CellFormat& format, const CellValue& value);
// Same kind: negative, 0 or positive.
int CompareCells(CellKind kind, const CellValue& a, const CellValue& b);

// The display forms of the kinds, each by itself.
QString FormatInteger(int64_t value, int width);
QString FormatFloat(double value, int width, int prec, bool zeroFill);
QString FormatDecimal(QStringView number, int width);
QString FormatDate(int value, int format);
QString FormatTime(int value, int format);
QString FormatTimestamp(QStringView digits, int format);
// Timestamp digits as stored: 14, 17 and 20 characters stay, 15, 16, 18 and 19 are filled with "0" to 20.
bool TimestampDigits(QString& text);
// A decimal number text by value, exactly; an empty text is 0.
int CompareDecimals(QStringView a, QStringView b);

// One column's cells: the descriptor and the kind chosen once.
class ColumnCells {
public:
    ColumnCells() = default;
    explicit ColumnCells(const ColumnDescriptor& column) : m_column(column), m_format(ChooseCellFormat(column)) { }
    const ColumnDescriptor& Column() const { return m_column; }
    const CellFormat& Format() const { return m_format; }
    bool Supported() const { return m_format.kind != CellKind::None; }
    std::string_view Slice(std::string_view row) const { return TrimCell(CellSlice(row, m_column)); }
    CellValue Value(std::string_view row) const { return ReadCell(m_format, Slice(row)); }
    // The display text; empty for an unsupported kind.
    QString Text(std::string_view row) const;

private:
    ColumnDescriptor m_column;
    CellFormat m_format;
};
