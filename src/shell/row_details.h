#pragma once
// The row-details dialog's list of names and values, and the text it copies, prints and saves: every name
// padded to the longest, " :  ", then the value.

#include "conversation/record_data.h"
#include "tables/result_source.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace details {

using Items = std::vector<std::pair<QString, QString>>;

// From a record and the table description and legend that describe it: every column with a field, in
// column order; a column the legend lacks has an empty name.
Items FromRecord(const CRecordData& record, const CTcpHPTPnl& table, const CTcpHPSayLegend& legend);

// From a row of a table as the grid shows it: every column in column order, named by the legend text of
// its number, with the cell's display text.
Items FromGridRow(const ResultSource& source, size_t row);

QStringList PaddedLines(const Items& items);
// A name as the grid shows it: every run of blanks and tabs cut to its first character.
QString ShortenBlanks(const QString& name);

}  // namespace details
