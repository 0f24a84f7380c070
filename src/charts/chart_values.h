#pragma once
// What the three charts read of a row and how they write values: one column's field cut from a row, the
// value a row adds to a bar or a segment, and the time and number texts of axes and labels.

#include "conversation/record_data.h"

#include <QString>

#include <memory>
#include <string_view>

namespace charts {

// The column of that header (exact case): the first of that name, or the last.
const ColumnDescriptor* FindColumn(const CTcpHPTPnl& table, const QString& header, bool last);

// One column's field, made once and refilled for each row.
class ColumnReader {
public:
    explicit ColumnReader(const ColumnDescriptor& column);
    const ColumnDescriptor& Column() const { return m_column; }
    // The field of the row; null when the column's kind has no field.
    const CRecordData::CField* Read(std::string_view row);

private:
    ColumnDescriptor m_column;
    std::unique_ptr<CRecordData::CField> m_field;
};

// The value a row adds: 1 without a sum column; by the sum column's FORMAT the integer of its text (2, 3),
// its time in days (7 to 9), else 0. False when the field cannot be read.
bool RowValue(ColumnReader* sum, std::string_view row, double& value);

// Hours, minutes and seconds of a time in days, rounded to the second, hours not limited; one leading minus.
QString FormatTimeHMS(double days);
QString FormatTimeHM(double days);
// The whole part with dots between groups of three digits: -1234 gives "-1.234".
QString FormatThousands(double value);
// The label text of a sum by its column's FORMAT: 7 hours and minutes, 8 and 9 with seconds, else dotted.
QString SumText(int format, double value);
// The integer of a FORMAT 2/3 display text; false when the text is no plain number.
bool PlainInteger(const QString& text, qint64& value);

}  // namespace charts
