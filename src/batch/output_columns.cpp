#include "batch/output_columns.h"

#include "batch/current_row.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "conversation/answers.h"
#include "conversation/record_data.h"
#include "foundation/log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

OutputSelection SelectColumns(
    CBifCmd& statement, const CTcpHPTPnl& table, const CBifOptionManager& options, bool strict)
{
    OutputSelection selection;
    const QStringList arrange = options.GetList(QStringLiteral("arrange"));
    const QStringList heading = options.GetList(QStringLiteral("heading"));
    auto add = [&](int number, const QString& header, qsizetype index) {
        selection.columns.push_back(number);
        selection.headings.emplace(header, index < heading.size() ? heading[index] : header);
    };
    if (arrange.isEmpty()) {
        qsizetype index = 0;
        for (const auto& [number, column] : table.m_mapColumns)
            add(number, column.HEADER, index++);
        return selection;
    }
    for (qsizetype index = 0; index < arrange.size(); ++index) {
        const QString& item = arrange[index];
        auto column = std::find_if(table.m_mapColumns.begin(), table.m_mapColumns.end(),
            [&](const auto& entry) { return entry.second.HEADER.compare(item, Qt::CaseInsensitive) == 0; });
        if (column != table.m_mapColumns.end()) {
            add(column->first, column->second.HEADER, index);
        } else if (strict) {
            statement.Error(QStringLiteral("unknown arrange field specified: "), item);
            selection.ok = false;
            return selection;
        } else {
            statement.Uncounted('E', QStringLiteral("unknown column found in the arrange statement: "), item, 'W');
        }
    }
    return selection;
}

namespace {

// The UTF-16 unit of each byte of the ANSI code page: one unit a byte.
const std::array<char16_t, 256>& AnsiUnits()
{
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> table {};
        for (int byte = 0; byte < 256; ++byte)
            table[size_t(byte)] = DecodeAnsi(QByteArray(1, char(byte))).at(0).unicode();
        return table;
    }();
    return units;
}

// One column of a script's sort, read from every row once and compared as the record's fields compare.
// Texts compare by UTF-16 units: their first eight units are kept as two numbers that decide most comparisons,
// and the rest is read from the rows themselves when those tie. Whole numbers keep their values; the other
// kinds keep one field per row.
class SortColumnKeys {
public:
    // The first eight units, four to a number; for a whole number, whether it has a value and its value.
    struct Prefix {
        uint64_t high = 0, low = 0;
    };

    void Read(const ColumnDescriptor& column, const SharedRows& rows)
    {
        m_column = &column;
        m_rows = &rows;
        const std::unique_ptr<CRecordData::CField> kind = CRecordData::MakeField(column);
        m_text = dynamic_cast<const CRecordData::CStringField*>(kind.get()) != nullptr;
        m_whole = dynamic_cast<const CRecordData::CIntField*>(kind.get()) ||
            dynamic_cast<const CRecordData::CBigIntField*>(kind.get());
        if (m_text)
            m_prefix.reserve(rows.size());
        else if (m_whole) {
            m_values.reserve(rows.size());
            m_has.reserve(rows.size());
        } else
            m_fields.reserve(rows.size());
        const std::array<char16_t, 256>& units = AnsiUnits();
        for (size_t at = 0; at < rows.size(); ++at) {
            const std::string_view bytes = CellBytes(at);
            if (m_text) {
                Prefix prefix;
                for (size_t i = 0; i < bytes.size() && i < 8; ++i)
                    (i < 4 ? prefix.high : prefix.low) |= uint64_t(units[static_cast<unsigned char>(bytes[i])])
                        << (48 - 16 * (i % 4));
                m_prefix.push_back(prefix);
            } else if (m_whole) {
                // One field read again for every row: the cell's own bytes, no text made of them.
                if (!kind->CreateFromCell(QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
                    kind->Create(QString());
                int64_t value = 0;
                kind->GetWhole(value);
                m_values.push_back(value);
                m_has.push_back(kind->HasValue());
            } else {
                std::unique_ptr<CRecordData::CField> field = kind->Clone();
                if (!field->Create(DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size())))))
                    field->Create(QString());
                m_fields.push_back(std::move(field));
            }
        }
    }

    // What decides most comparisons in two numbers, in the column's order; zeros for the other kinds.
    Prefix Inline(uint32_t row) const
    {
        if (m_text)
            return m_prefix[row];
        if (m_whole)
            return {m_has[row] ? 1u : 0u, uint64_t(m_values[row]) ^ (uint64_t(1) << 63)};
        return {};
    }

    int Compare(uint32_t a, uint32_t b) const
    {
        if (m_text) {
            const Prefix &x = m_prefix[a], &y = m_prefix[b];
            if (x.high != y.high)
                return x.high < y.high ? -1 : 1;
            if (x.low != y.low)
                return x.low < y.low ? -1 : 1;
            return CompareUnits(CellBytes(a), CellBytes(b));
        }
        if (m_whole) {
            if (m_has[a] != m_has[b])
                return m_has[a] ? 1 : -1;
            return m_values[a] < m_values[b] ? -1 : m_values[b] < m_values[a] ? 1 : 0;
        }
        return m_fields[a]->Compare(*m_fields[b]);
    }

private:
    // The cell's bytes as a record reads them: trailing blanks cut, none when the row is too short for it.
    std::string_view CellBytes(size_t at) const
    {
        const std::string_view row = m_rows->Row(at);
        const qsizetype start = m_column->START - 1;
        if (start < 0 || m_column->LEN <= 0 || size_t(start + m_column->LEN) > row.size())
            return {};
        std::string_view bytes = row.substr(size_t(start), size_t(m_column->LEN));
        while (!bytes.empty() && bytes.back() == ' ')
            bytes.remove_suffix(1);
        return bytes;
    }
    static int CompareUnits(std::string_view a, std::string_view b)
    {
        const std::array<char16_t, 256>& units = AnsiUnits();
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) {
            const char16_t x = units[static_cast<unsigned char>(a[i])], y = units[static_cast<unsigned char>(b[i])];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }

    const ColumnDescriptor* m_column = nullptr;
    const SharedRows* m_rows = nullptr;
    bool m_text = false, m_whole = false;
    std::vector<Prefix> m_prefix;
    std::vector<int64_t> m_values;
    std::vector<bool> m_has;
    std::vector<std::unique_ptr<CRecordData::CField>> m_fields;
};

// The order of the rows under the keys; rows equal in every key keep their order.
std::vector<size_t> SortedPositions(
    const SharedRows& rows, const std::vector<std::pair<const ColumnDescriptor*, bool>>& order)
{
    std::vector<SortColumnKeys> columns(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        columns[k].Read(*order[k].first, rows);
    // The first key's deciding part travels with the row number, so most comparisons read nothing else; the
    // row number as the last key makes the order stable without a merge buffer.
    struct Entry {
        SortColumnKeys::Prefix first;
        uint32_t row;
    };
    std::vector<Entry> entries(rows.size());
    for (size_t at = 0; at < rows.size(); ++at)
        entries[at] = {columns[0].Inline(uint32_t(at)), uint32_t(at)};
    const bool firstDescending = order[0].second;
    std::sort(entries.begin(), entries.end(), [&](const Entry& x, const Entry& y) {
        if (x.first.high != y.first.high || x.first.low != y.first.low) {
            const bool less = x.first.high != y.first.high ? x.first.high < y.first.high : x.first.low < y.first.low;
            return firstDescending ? !less : less;
        }
        for (size_t k = 0; k < order.size(); ++k) {
            const int compared = columns[k].Compare(x.row, y.row);
            if (compared != 0)
                return order[k].second ? compared > 0 : compared < 0;
        }
        return x.row < y.row;
    });
    std::vector<size_t> positions(entries.size());
    for (size_t at = 0; at < entries.size(); ++at)
        positions[at] = entries[at].row;
    return positions;
}

}  // namespace

bool SortSnapshot(CBifCmd& statement, CBifData& snapshot, const CBifOptionManager& options)
{
    const auto keys = options.GetMap(QStringLiteral("sort"));
    if (keys.empty() || !snapshot.HasRows())
        return true;
    const CTcpHPTPnl* table = snapshot.GetTPnl();
    std::vector<std::pair<const ColumnDescriptor*, bool>> order;  // column, descending
    for (const auto& entry : keys) {
        const QString& key = entry.second;
        const QString name = key.mid(1);
        // A record finds a field by its exact name first, then by any case.
        const ColumnDescriptor* column = nullptr;
        if (table) {
            for (const auto& [number, candidate] : table->m_mapColumns)
                if (!column && candidate.HEADER == name)
                    column = &candidate;
            for (const auto& [number, candidate] : table->m_mapColumns)
                if (!column && candidate.HEADER.compare(name, Qt::CaseInsensitive) == 0)
                    column = &candidate;
        }
        if (!column) {
            statement.Error(QStringLiteral("unknown sort column specified: "), key);
            return false;
        }
        order.emplace_back(column, key.startsWith(QLatin1Char('-')));
    }
    // A row whose record can't be built (a column of a kind without fields) can't be sorted.
    for (const auto& [number, column] : table->m_mapColumns)
        if (!CRecordData::MakeField(column)) {
            statement.Error(QStringLiteral("failed to get fields of the line while sorting the data"));
            return false;
        }
    const SharedRows& rows = snapshot.GetLines();
    // The keys are gone before the rows are put in their new order.
    const std::vector<size_t> positions = SortedPositions(rows, order);
    snapshot.m_rows = rows.Pick(positions);
    QO_TRACE(QStringLiteral("data have been sorted"));
    return true;
}

void ResetOneShotOptions(CBifOptionManager& options)
{
    for (const char* name : {"sort", "arrange", "heading", "link", "line_chart", "pie_chart", "vbar_chart",
             "hbar_chart", "annotation", "annotation_column_variables"})
        options.Reset(QString::fromLatin1(name));
}
