#pragma once
// What the wizard pages share of the column layout: the columns a list offers, the look-up of a stored header
// text, the header of a column number, the check of a typed value against its column, and the font size text.

#include "conversation/answers.h"

#include <QString>

#include <functional>
#include <vector>

struct ColumnEntry {
    QString header;
    int number = 0;  // the column number in the layout
};

namespace wizard_columns {

// The columns in ascending column number that `keep` accepts (all without it).
std::vector<ColumnEntry> Columns(
    const CTcpHPTPnl& layout, const std::function<bool(const ColumnDescriptor&)>& keep = {});
// Integers and the time layouts HH:MM, HH:MM:SS, HH:MM:SS:TTT: what can be summed.
bool IsSummable(const ColumnDescriptor& column);
// The index of the first entry whose header equals `header` without regard to case; -1 when none does.
int FindHeader(const std::vector<ColumnEntry>& entries, const QString& header);
// The header of a column number; empty for -1 or a number the layout lacks.
QString HeaderOf(const CTcpHPTPnl& layout, int number);
int FormatOf(const CTcpHPTPnl& layout, int number);

// Checks a typed value against its column and rewrites it into its normal form. Numbers must be whole
// numbers ("12a" is refused). False when the column's format refuses it.
bool CheckValue(QString& value, const ColumnDescriptor& column);
// The text a refused value gets: the page's message, a blank and the name of the column's format.
QString RefusedValueText(const QString& message, const ColumnDescriptor& column);

// The font size text read as a decimal number; -1 when it does not start with one.
int ParseFontSize(const QString& text);
// The entries of the font size lists.
const QStringList& FontSizes();

}  // namespace wizard_columns
