#pragma once
// What the three charts read of a row and how they write values: one column's field cut from a row, the
// value a row adds to a bar or a segment, and the time and number texts of axes and labels.

#include "conversation/record_data.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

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

// A column the definition may name: none when the name is empty; false with the trace line `missing` when a
// named column is not in the table.
bool OptionalColumn(const CTcpHPTPnl& table, const QString& name, const char* missing, const ColumnDescriptor*& found);

// The bundles or segments beyond the `keep` biggest (by their total, largest first; equal totals put the later
// key first) are added together, entry by entry, into one under the key `others`.
template <class Key, class Value>
void KeepBiggest(std::map<Key, Value>& entries, size_t keep, const Key& others,
    const std::function<double(const Value&)>& total, const std::function<void(Value&, const Value&)>& add)
{
    using Entry = typename std::map<Key, Value>::const_iterator;
    std::vector<std::pair<double, Entry>> order;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        order.emplace_back(total(it->second), it);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : b.second->first < a.second->first;
    });
    std::map<Key, Value> kept;
    Value rest {};
    for (size_t k = 0; k < order.size(); ++k) {
        if (k < keep)
            kept.insert(*order[k].second);
        else
            add(rest, order[k].second->second);
    }
    add(kept[others], rest);
    entries = std::move(kept);
}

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
// The integer a FORMAT 2/3 display text starts with, as "%d" reads it but in 64 bits, so that a decimal
// column's "12.50" counts 12; false (and 0) when no digit leads.
bool LeadingInteger(const QString& text, qint64& value);

}  // namespace charts
