#include "tables/grouping.h"

#include "tables/column_format.h"
#include "tables/number_text.h"
#include "tables/row_text.h"
#include "tables/sort_keys.h"
#include "tables/table_texts.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

struct KeyPart {
    const ColumnDescriptor* column;
    GroupColumn request;
    size_t width;
};

std::vector<KeyPart> KeyParts(const CTcpHPTPnl& table, const std::vector<GroupColumn>& columns)
{
    std::vector<KeyPart> parts;
    for (const GroupColumn& request : columns)
        if (const ColumnDescriptor* column = table.Column(request.column))
            parts.push_back({column, request, size_t(request.HasPart() ? request.length : column->LEN)});
    return parts;
}

// A grouping value: the cell (empty when the row is too short), then its part, padded to the column's width.
// Returns false for a row too short for the slice, which groups apart from a slice of blanks.
bool AppendValue(std::string& key, std::string_view row, const KeyPart& part)
{
    std::string_view value = CellBytes(row, part.column->START, part.column->LEN);
    const bool present = !value.empty();
    if (part.request.HasPart())
        value = size_t(part.request.start - 1) < value.size()
            ? value.substr(size_t(part.request.start - 1), size_t(part.request.length))
            : std::string_view();
    key.append(value);
    key.append(part.width - std::min(part.width, value.size()), ' ');
    return present;
}

// The groups of the rows: each group's text (the grouping values in their columns' widths), its rows in row
// order, and the groups in ascending order of the values as the rows hold them, where a missing value is
// shorter than any slice.
struct Groups {
    std::vector<std::string> texts;
    std::vector<std::vector<uint32_t>> members;
    std::vector<size_t> order;
};

Groups FindGroups(const SharedRows& rows, const std::vector<KeyPart>& parts)
{
    Groups groups;
    std::unordered_map<std::string, size_t> index;
    std::vector<std::string> sortTexts;
    std::string text, key, sortText;
    for (size_t at = 0; at < rows.size(); ++at) {
        text.clear();
        key.clear();
        sortText.clear();
        for (const KeyPart& part : parts) {
            const size_t from = text.size();
            const bool present = AppendValue(text, rows.Row(at), part);
            key.push_back(present ? '1' : '0');
            if (present)
                sortText.append(std::string_view(text).substr(from));
        }
        key.append(text);
        auto [found, added] = index.try_emplace(key, groups.texts.size());
        if (added) {
            groups.texts.push_back(text);
            sortTexts.push_back(sortText);
            groups.members.emplace_back();
        }
        groups.members[found->second].push_back(uint32_t(at));
    }
    groups.order.resize(groups.texts.size());
    for (size_t at = 0; at < groups.order.size(); ++at)
        groups.order[at] = at;
    std::sort(groups.order.begin(), groups.order.end(), [&](size_t a, size_t b) {
        return sortTexts[a] != sortTexts[b] ? sortTexts[a] < sortTexts[b] : groups.texts[a] < groups.texts[b];
    });
    return groups;
}

bool IsDateLike(int type) { return type == 8 || type == 9 || type == 10; }

// One aggregate column: its source column and function.
struct Aggregate {
    const ColumnDescriptor* source;
    int number;
    char code;
    QString header;
    std::vector<std::string> texts;  // per group; empty optional marks "nothing written"
    std::vector<bool> written;
};

std::string SortText(const ColumnFormat& format, std::string_view cell)
{
    int64_t value = 0;
    float real = 0;
    std::string number;
    switch (format.kind) {
    case CellKind::Int:
    case CellKind::BigInt:
        return CellInt(format, cell, value) ? std::to_string(value) : std::string();
    case CellKind::Float:
        return CellFloat(cell, real) ? FormatFloatValue(real, -1, format.prec, false) : std::string();
    case CellKind::Decimal:
        return CellDecimal(cell, number) ? number : std::string();
    default:
        return std::string(Trim(cell));
    }
}

// The sum or average of a numeric column over a group's rows; other kinds add nothing.
std::string SumText(
    const ColumnFormat& format, const SharedRows& rows, const std::vector<uint32_t>& members, bool average)
{
    const int64_t count = int64_t(members.size());
    if (format.kind == CellKind::Float) {
        double sum = 0;
        for (uint32_t row : members) {
            float value = 0;
            if (CellFloat(format.Cut(rows.Row(row)), value))
                sum += value;
        }
        return FormatFloatValue(average && count ? sum / double(count) : sum, -1, format.prec, false);
    }
    DecimalValue sum;
    std::string number;
    for (uint32_t row : members) {
        const std::string_view cell = format.Cut(rows.Row(row));
        int64_t whole = 0;
        if (format.kind == CellKind::Decimal) {
            if (CellDecimal(cell, number))
                sum += DecimalValue::Parse(number);
        } else if ((format.kind == CellKind::Int || format.kind == CellKind::BigInt) && CellInt(format, cell, whole)) {
            DecimalValue value;
            value.units = whole;
            sum += value;
        }
    }
    const int prec = format.kind == CellKind::Decimal ? format.prec : 0;
    if (!sum.ok)
        return std::string();
    return (average ? sum.DividedBy(count) : sum).Text(prec);
}

}  // namespace

GroupedTable GroupRows(
    const CTcpHPTPnl& table, const CTcpHPSayLegend* legend, const SharedRows& rows, const GroupRequest& request)
{
    GroupedTable grouped;
    grouped.table = std::make_unique<CTcpHPTPnl>();
    grouped.legend = std::make_unique<CTcpHPSayLegend>();
    grouped.lnCmd = std::make_unique<CTcpHPLnCmd>();
    const std::vector<KeyPart> parts = KeyParts(table, request.columns);
    auto legendText = [&](int number) {
        auto found = legend ? legend->m_mapLegend.find(number) : std::map<int, QString>::const_iterator();
        return legend && found != legend->m_mapLegend.end() ? found->second : QString();
    };

    const Groups groups = FindGroups(rows, parts);
    const std::vector<size_t>& order = groups.order;
    const std::vector<std::vector<uint32_t>>& members = groups.members;

    // Aggregates, group by group, before the layout: sums and averages decide their columns' widths.
    std::vector<Aggregate> aggregates;
    for (const AggregateRequest& aggregate : request.aggregates) {
        const ColumnDescriptor* source = table.Column(aggregate.column);
        if (!source)
            continue;
        for (char code : std::string("ASXI")) {
            if (!aggregate.codes.contains(QLatin1Char(code)))
                continue;
            const char* name = code == 'A' ? "AVG(%1)" : code == 'S' ? "SUM(%1)" : code == 'X' ? "MAX(%1)" : "MIN(%1)";
            Aggregate entry {
                source, aggregate.column, code, QString::fromLatin1(name).arg(legendText(aggregate.column)), {}, {}};
            const ColumnFormat format = ColumnFormat::For(*source, aggregate.column);
            std::unique_ptr<ColumnKeys> sortKeys;
            if (code == 'X' || code == 'I')
                sortKeys = std::make_unique<ColumnKeys>(ColumnKeys::Extract(format, rows));
            for (size_t group : order) {
                const std::vector<uint32_t>& rowsOfGroup = members[group];
                if (code == 'A' || code == 'S') {
                    entry.texts.push_back(SumText(format, rows, rowsOfGroup, code == 'A'));
                    entry.written.push_back(true);
                    continue;
                }
                // Minimum or maximum by the column's own order; cells without a value take no part.
                int64_t best = -1;
                for (uint32_t row : rowsOfGroup) {
                    if (format.kind == CellKind::None || format.Cut(rows.Row(row)).empty())
                        continue;
                    const int cmp = best < 0 ? 0 : sortKeys->Compare(uint32_t(best), row);
                    if (best < 0 || (code == 'X' ? cmp < 0 : cmp > 0))
                        best = row;
                }
                entry.written.push_back(best >= 0);
                entry.texts.push_back(best >= 0 ? SortText(format, format.Cut(rows.Row(size_t(best)))) : std::string());
            }
            aggregates.push_back(std::move(entry));
        }
    }

    // The description and legend: Count, the grouping columns, then the aggregates.
    CTcpHPTPnl& out = *grouped.table;
    out.DSPL_ID = 0;
    out.DSPL_NAME = QStringLiteral("GROUP");
    out.HEADER = table.HEADER + QStringLiteral(" (") + TableString(TableText::Grouped) + QLatin1Char(')');
    out.FIX_COL = 0;
    out.m_mapColumns[1] = {QStringLiteral("Count"), 1, 8, 0, 1, 8, 2, 2};
    grouped.legend->m_mapLegend[1] = QStringLiteral("Count of grouped records");
    int start = 9;
    for (const KeyPart& part : parts) {
        const ColumnDescriptor& c = *part.column;
        const QString suffix = part.request.HasPart()
            ? QStringLiteral(":%1:%2").arg(part.request.start).arg(part.request.length)
            : QString();
        const bool text = part.request.HasPart() && IsDateLike(c.TYPE);
        out.AddColumn(c.HEADER + suffix, start, int(part.width), c.PREC, text ? 4 : c.TYPE,
            part.request.HasPart() ? part.request.length : c.PLEN, text ? 1 : c.FORMAT_RECEIVED);
        grouped.legend->m_mapLegend[int(out.m_mapColumns.size())] = legendText(part.request.column) + suffix;
        start += int(part.width);
    }
    const int keyEnd = start;
    std::vector<std::pair<int, int>> places;  // start, length of each aggregate column
    for (const Aggregate& aggregate : aggregates) {
        // As wide as the longest result, so no digit is cut.
        int width = aggregate.source->LEN;
        for (const std::string& text : aggregate.texts)
            width = std::max(width, int(text.size()));
        const ColumnDescriptor& c = *aggregate.source;
        out.AddColumn(aggregate.header, start, width, c.PREC, c.TYPE, std::max(c.PLEN, width), c.FORMAT_RECEIVED);
        grouped.legend->m_mapLegend[int(out.m_mapColumns.size())] = aggregate.header;
        places.push_back({start, width});
        start += width;
    }
    out.COL_CNT = int(out.m_mapColumns.size());

    // The rows: the key, dashes over the aggregate places, every written aggregate, the count in front.
    grouped.rows.Reserve(order.size());
    for (size_t g = 0; g < order.size(); ++g) {
        std::string row = std::string(8, '-') + groups.texts[order[g]];
        row.resize(size_t(keyEnd - 1), ' ');
        row.append(size_t(start - keyEnd), '-');
        for (size_t a = 0; a < aggregates.size(); ++a)
            if (aggregates[a].written[g])
                PutSlot(row, places[a].first, places[a].second, aggregates[a].texts[g]);
        const std::string count = PadLeft(std::to_string(members[order[g]].size()), 8).substr(0, 8);
        row.replace(0, 8, count);
        grouped.rows.Append(CTcpHPResultLine::FromString(row));
    }
    return grouped;
}

SharedRows ExpandGroups(const CTcpHPTPnl& groupedTable, const SharedRows& groupedRows,
    const std::vector<uint32_t>& chosen, const std::vector<GroupColumn>& columns, const CTcpHPTPnl& sourceTable,
    const SharedRows& sourceRows)
{
    const std::vector<KeyPart> parts = KeyParts(sourceTable, columns);
    // The key of a grouped row: its columns 2, 3, ... as the grouping wrote them.
    std::vector<std::string> wanted;
    std::vector<uint32_t> wantedAt;
    for (uint32_t at : chosen) {
        if (at >= groupedRows.size())
            continue;
        wantedAt.push_back(at);
        std::string key;
        for (size_t k = 0; k < parts.size(); ++k) {
            const ColumnDescriptor* column = groupedTable.Column(int(k) + 2);
            if (!column)
                break;
            std::string_view value = CellBytesClipped(groupedRows.Row(at), column->START, column->LEN);
            key.append(value);
            key.append(size_t(column->LEN) - std::min(size_t(column->LEN), value.size()), ' ');
        }
        wanted.push_back(std::move(key));
    }
    // The grouped rows are the groups in their order: a row still in its place takes its own group, which tells a
    // row too short for a slice from one of blanks; otherwise every group of the same text.
    const Groups groups = FindGroups(sourceRows, parts);
    std::vector<size_t> positions;
    for (size_t w = 0; w < wanted.size(); ++w) {
        const uint32_t at = wantedAt[w];
        if (at < groups.order.size() && groups.texts[groups.order[at]] == wanted[w]) {
            const std::vector<uint32_t>& rows = groups.members[groups.order[at]];
            positions.insert(positions.end(), rows.begin(), rows.end());
            continue;
        }
        const size_t from = positions.size();
        for (size_t g = 0; g < groups.texts.size(); ++g)
            if (groups.texts[g] == wanted[w])
                positions.insert(positions.end(), groups.members[g].begin(), groups.members[g].end());
        std::sort(positions.begin() + qsizetype(from), positions.end());
    }
    return sourceRows.Pick(positions);
}
