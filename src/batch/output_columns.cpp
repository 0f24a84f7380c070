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
            statement.Error("unknown arrange field specified: " + item);
            selection.ok = false;
            return selection;
        } else {
            statement.Uncounted('E', "unknown column found in the arrange statement: " + item, 'W');
        }
    }
    return selection;
}

namespace {

// One column of a script's sort, read from every row once and compared as the record's fields compare.
// Texts compare by UTF-16 units: they are kept as big-endian units in one arena, whose bytes then compare in
// the same order, and their first eight units as two numbers that decide most comparisons. Whole numbers keep
// their values; the other kinds keep one field per row.
class SortColumnKeys {
public:
    void Read(const ColumnDescriptor& column, const SharedRows& rows)
    {
        const std::unique_ptr<CRecordData::CField> kind = CRecordData::MakeField(column);
        m_text = dynamic_cast<const CRecordData::CStringField*>(kind.get()) != nullptr;
        m_whole = dynamic_cast<const CRecordData::CIntField*>(kind.get()) ||
            dynamic_cast<const CRecordData::CBigIntField*>(kind.get());
        if (m_text) {
            m_offsets.reserve(rows.size() + 1);
            m_offsets.push_back(0);
            m_prefix.reserve(rows.size());
        } else if (m_whole) {
            m_values.reserve(rows.size());
            m_has.reserve(rows.size());
        } else
            m_fields.reserve(rows.size());
        static const std::array<char16_t, 256> units = [] {
            std::array<char16_t, 256> table {};
            for (int byte = 0; byte < 256; ++byte)
                table[size_t(byte)] = DecodeAnsi(QByteArray(1, char(byte))).at(0).unicode();
            return table;
        }();
        for (size_t at = 0; at < rows.size(); ++at) {
            const std::string_view bytes = CellBytes(column, rows.Row(at));
            if (m_text) {
                Prefix prefix;
                for (size_t i = 0; i < bytes.size(); ++i) {
                    const char16_t unit = units[static_cast<unsigned char>(bytes[i])];
                    m_arena.push_back(char(unit >> 8));
                    m_arena.push_back(char(unit & 0xff));
                    if (i < 8)
                        (i < 4 ? prefix.high : prefix.low) |= uint64_t(unit) << (48 - 16 * (i % 4));
                }
                m_offsets.push_back(m_arena.size());
                m_prefix.push_back(prefix);
                continue;
            }
            const QString cell = DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
            std::unique_ptr<CRecordData::CField> field = kind->Clone();
            if (!field->Create(cell))
                field->Create(QString());
            if (m_whole) {
                const auto* whole = dynamic_cast<const CRecordData::CIntField*>(field.get());
                m_values.push_back(
                    whole ? whole->m_value : static_cast<const CRecordData::CBigIntField*>(field.get())->m_value);
                m_has.push_back(field->HasValue());
            } else
                m_fields.push_back(std::move(field));
        }
    }

    int Compare(uint32_t a, uint32_t b) const
    {
        if (m_text) {
            const Prefix &x = m_prefix[a], &y = m_prefix[b];
            if (x.high != y.high)
                return x.high < y.high ? -1 : 1;
            if (x.low != y.low)
                return x.low < y.low ? -1 : 1;
            const int order = Key(a).compare(Key(b));
            return order < 0 ? -1 : order > 0 ? 1 : 0;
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
    static std::string_view CellBytes(const ColumnDescriptor& column, std::string_view row)
    {
        const qsizetype start = column.START - 1;
        if (start < 0 || column.LEN <= 0 || size_t(start + column.LEN) > row.size())
            return {};
        std::string_view bytes = row.substr(size_t(start), size_t(column.LEN));
        while (!bytes.empty() && bytes.back() == ' ')
            bytes.remove_suffix(1);
        return bytes;
    }
    std::string_view Key(uint32_t row) const
    {
        return std::string_view(m_arena).substr(m_offsets[row], m_offsets[row + 1] - m_offsets[row]);
    }

    bool m_text = false, m_whole = false;
    std::string m_arena;
    std::vector<size_t> m_offsets;
    // The first eight units, four to a number.
    struct Prefix {
        uint64_t high = 0, low = 0;
    };
    std::vector<Prefix> m_prefix;
    std::vector<int64_t> m_values;
    std::vector<bool> m_has;
    std::vector<std::unique_ptr<CRecordData::CField>> m_fields;
};

}  // namespace

bool SortSnapshot(CBifCmd& statement, CBifData& snapshot, const CBifOptionManager& options)
{
    const auto keys = options.GetMap(QStringLiteral("sort"));
    if (keys.empty() || !snapshot.HasRows())
        return true;
    const CTcpHPTPnl* table = snapshot.GetTPnl();
    struct Key {
        const ColumnDescriptor* column;
        bool descending;
    };
    std::vector<Key> order;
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
            statement.Error("unknown sort column specified: " + key);
            return false;
        }
        order.push_back({column, key.startsWith(QLatin1Char('-'))});
    }
    // A row whose record can't be built (a column of a kind without fields) can't be sorted.
    for (const auto& [number, column] : table->m_mapColumns)
        if (!CRecordData::MakeField(column)) {
            statement.Error(QStringLiteral("failed to get fields of the line while sorting the data"));
            return false;
        }
    const SharedRows& rows = snapshot.GetLines();
    std::vector<SortColumnKeys> columns(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        columns[k].Read(*order[k].column, rows);
    std::vector<uint32_t> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), uint32_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) {
        for (size_t k = 0; k < order.size(); ++k) {
            const int compared = columns[k].Compare(a, b);
            if (compared != 0)
                return order[k].descending ? compared > 0 : compared < 0;
        }
        return false;
    });
    const std::vector<size_t> positions(sorted.begin(), sorted.end());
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
