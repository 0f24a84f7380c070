#include "tables/grouping.h"

#include "tables/distinct_bytes.h"
#include "tables/exact_sum.h"
#include "tables/grid_cells.h"

#include "conversation/record_data.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace {

constexpr int kCountWidth = 8;

struct GroupPart {
    const ColumnDescriptor* column;
    GroupColumn request;
    int width;
};

std::vector<GroupPart> GroupParts(const CTcpHPTPnl& table, const std::vector<GroupColumn>& groups)
{
    std::vector<GroupPart> parts;
    for (const GroupColumn& group : groups)
        if (const ColumnDescriptor* column = table.Column(group.column))
            parts.push_back({column, group, group.HasPart() ? group.length : std::max(column->LEN, 0)});
    return parts;
}

// The group text of a row: every grouping value (slice, then part) padded with blanks to its width.
void AppendKey(std::string& key, std::string_view row, const std::vector<GroupPart>& parts)
{
    for (const GroupPart& part : parts) {
        std::string_view value = CellSlice(row, *part.column);
        if (part.request.HasPart()) {
            const size_t from = std::min(size_t(part.request.start - 1), value.size());
            value = value.substr(from, size_t(part.request.length));
        }
        value = value.substr(0, size_t(part.width));
        key.append(value);
        key.append(size_t(part.width) - value.size(), ' ');
    }
}

// Ordinal order of received texts: their bytes as the characters of the ANSI code page.
bool OrdinalLess(std::string_view a, std::string_view b)
{
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> table {};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            table[size_t(byte)] = DecodeAnsi(QByteArrayView(&c, 1)).at(0).unicode();
        }
        return table;
    }();
    const size_t common = std::min(a.size(), b.size());
    for (size_t at = 0; at < common; ++at) {
        const char16_t x = units[static_cast<unsigned char>(a[at])], y = units[static_cast<unsigned char>(b[at])];
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// One aggregate function of one source column over every group.
struct Aggregate {
    const ColumnDescriptor* column;
    QChar code;
    QString legend;  // "AVG(...)" and so on
    CellFormat sumFormat;  // the kind its values are summed as; None adds nothing
    struct Group {
        ExactSum exact;
        double real = 0;
        std::unique_ptr<CRecordData::CField> best;
    };
    std::vector<Group> groups;
    std::unique_ptr<CRecordData::CField> scratch;
    std::vector<QString> texts;
    int width = 0;
};

CellFormat SumFormatOf(const ColumnDescriptor& column)
{
    CellFormat format;
    switch (column.TYPE) {
    case 1:
    case 2:
        format.kind = CellKind::Int;
        break;
    case 13:
        format.kind = CellKind::BigInt;
        break;
    case 3:
        format.kind = CellKind::Float;
        break;
    case 7:
        format.kind = CellKind::Decimal;
        break;
    default:
        break;
    }
    return format;
}

void Accumulate(Aggregate& aggregate, uint32_t group, std::string_view row)
{
    Aggregate::Group& state = aggregate.groups[group];
    const std::string_view cell = TrimCell(CellSlice(row, *aggregate.column));
    if (aggregate.code == QLatin1Char('A') || aggregate.code == QLatin1Char('S')) {
        const CellValue value = ReadCell(aggregate.sumFormat, cell);
        if (!value.hasValue)
            return;
        switch (aggregate.sumFormat.kind) {
        case CellKind::Int:
        case CellKind::BigInt:
            state.exact.AddInteger(value.number);
            break;
        case CellKind::Decimal:
            state.exact.AddDecimal(QStringView(value.text));
            break;
        case CellKind::Float:
            state.real += double(value.real);
            break;
        default:
            break;
        }
        return;
    }
    if (!aggregate.scratch)
        return;
    aggregate.scratch->Create(DecodeAnsi(QByteArrayView(cell.data(), qsizetype(cell.size()))));
    if (!aggregate.scratch->HasValue())
        return;
    if (!state.best) {
        state.best = aggregate.scratch->Clone();
        return;
    }
    const int order = state.best->Compare(*aggregate.scratch);
    if (aggregate.code == QLatin1Char('I') ? order > 0 : order < 0)
        state.best.swap(aggregate.scratch);
}

QString AggregateText(const Aggregate& aggregate, const Aggregate::Group& state, int64_t rows)
{
    const bool average = aggregate.code == QLatin1Char('A');
    if (aggregate.code == QLatin1Char('X') || aggregate.code == QLatin1Char('I'))
        return state.best ? state.best->GetSortText() : QString();
    switch (aggregate.sumFormat.kind) {
    case CellKind::Float: {
        const double value = average && rows > 0 ? state.real / double(rows) : state.real;
        return FormatFloat(value, -1, aggregate.column->PREC, false);
    }
    case CellKind::Decimal: {
        const int decimals = std::max(aggregate.column->PREC, state.exact.Scale());
        return average ? state.exact.Average(rows, decimals) : state.exact.Text(decimals);
    }
    default:
        return average ? state.exact.Average(rows, 0) : state.exact.Text(0);
    }
}

bool DateLike(const ColumnDescriptor& column)
{
    const CellKind kind = ChooseCellFormat(column).kind;
    return kind == CellKind::Date || kind == CellKind::Time || kind == CellKind::Timestamp;
}

}  // namespace

bool GroupTable(const CTcpHPTPnl& table, const CTcpHPSayLegend& legend, const ResultRows& rows,
    const GroupRequest& request, GroupedTable& grouped)
{
    const std::vector<GroupPart> parts = GroupParts(table, request.groups);
    if (parts.empty())
        return false;
    auto legendText = [&legend](int column) {
        auto found = legend.m_mapLegend.find(column);
        return found == legend.m_mapLegend.end() ? QString() : found->second;
    };

    std::vector<Aggregate> aggregates;
    for (const AggregateRequest& wanted : request.aggregates) {
        const ColumnDescriptor* column = table.Column(wanted.column);
        if (!column)
            continue;
        for (QChar code : wanted.codes) {
            const char* label = code == QLatin1Char('A') ? "AVG(%1)"
                : code == QLatin1Char('S')               ? "SUM(%1)"
                : code == QLatin1Char('X')               ? "MAX(%1)"
                : code == QLatin1Char('I')               ? "MIN(%1)"
                                                         : nullptr;
            if (!label)
                continue;
            Aggregate aggregate;
            aggregate.column = column;
            aggregate.code = code;
            aggregate.legend = QString::fromLatin1(label).arg(legendText(wanted.column));
            aggregate.sumFormat = SumFormatOf(*column);
            aggregate.scratch = CRecordData::MakeField(*column);
            aggregates.push_back(std::move(aggregate));
        }
    }

    // One pass: every row into its group, every aggregate on the way.
    DistinctBytes keys(std::min<size_t>(rows.size(), size_t(1) << 16));
    std::vector<int64_t> counts;
    std::string key;
    for (const CTcpHPResultLine* line : rows) {
        key.clear();
        AppendKey(key, line->View(), parts);
        bool added = false;
        const uint32_t group = keys.Add(key, &added);
        if (added) {
            counts.push_back(0);
            for (Aggregate& aggregate : aggregates)
                aggregate.groups.emplace_back();
        }
        ++counts[group];
        for (Aggregate& aggregate : aggregates)
            Accumulate(aggregate, group, line->View());
    }

    std::vector<uint32_t> order(keys.Count());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(
        order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return OrdinalLess(keys.Text(a), keys.Text(b)); });

    for (Aggregate& aggregate : aggregates) {
        aggregate.width = std::max(aggregate.column->LEN, 0);
        aggregate.texts.resize(keys.Count());
        for (uint32_t group = 0; group < keys.Count(); ++group) {
            aggregate.texts[group] = AggregateText(aggregate, aggregate.groups[group], counts[group]);
            aggregate.width = std::max(aggregate.width, int(aggregate.texts[group].size()));
        }
        aggregate.groups.clear();
    }

    grouped.table = std::make_unique<CTcpHPTPnl>();
    grouped.legend = std::make_unique<CTcpHPSayLegend>();
    grouped.commands = std::make_unique<CTcpHPLnCmd>();
    CTcpHPTPnl& out = *grouped.table;
    out.DSPL_ID = 0;
    out.DSPL_NAME = QStringLiteral("GROUP");
    out.HEADER = table.HEADER + QStringLiteral(" (Grouped)");
    out.FIX_COL = 0;
    out.m_mapColumns[1] = {QStringLiteral("Count"), 1, kCountWidth, 0, 1, kCountWidth, 2, 2};
    grouped.legend->m_mapLegend[1] = QStringLiteral("Count of grouped records");
    int start = kCountWidth + 1;
    for (const GroupPart& part : parts) {
        const ColumnDescriptor& source = *part.column;
        const QString slice = part.request.HasPart()
            ? QStringLiteral(":%1:%2").arg(part.request.start).arg(part.request.length)
            : QString();
        // A slice of a date or time is text: its digits no longer form a date.
        const bool asText = part.request.HasPart() && DateLike(source);
        out.AddColumn(source.HEADER + slice, start, part.width, source.PREC, asText ? 4 : source.TYPE,
            part.request.HasPart() ? part.request.length : source.PLEN, asText ? 1 : source.FORMAT_RECEIVED);
        grouped.legend->m_mapLegend[int(out.m_mapColumns.size())] = legendText(part.request.column) + slice;
        start += part.width;
    }
    for (const Aggregate& aggregate : aggregates) {
        const ColumnDescriptor& source = *aggregate.column;
        int type = source.TYPE;
        // A sum of 32-bit integers that leaves their range is shown as a 64-bit integer.
        if ((type == 1 || type == 2) && (aggregate.code == QLatin1Char('S') || aggregate.code == QLatin1Char('A')))
            for (const QString& text : aggregate.texts)
                if (text.toLongLong() > INT32_MAX || text.toLongLong() < INT32_MIN)
                    type = 13;
        out.AddColumn(aggregate.legend, start, aggregate.width, source.PREC, type,
            std::max(source.PLEN, aggregate.width), source.FORMAT_RECEIVED);
        grouped.legend->m_mapLegend[int(out.m_mapColumns.size())] = aggregate.legend;
        start += aggregate.width;
    }
    out.COL_CNT = int(out.m_mapColumns.size());

    grouped.rows.reserve(order.size());
    std::string text;
    for (uint32_t group : order) {
        text.clear();
        std::string count = std::to_string(counts[group]);
        if (count.size() > size_t(kCountWidth))
            count.resize(size_t(kCountWidth));
        text.append(size_t(kCountWidth) - count.size(), ' ');
        text.append(count);
        text.append(keys.Text(group));
        for (const Aggregate& aggregate : aggregates) {
            const QString& value = aggregate.texts[group];
            const bool none =
                (aggregate.code == QLatin1Char('X') || aggregate.code == QLatin1Char('I')) && value.isEmpty();
            const QByteArray bytes = EncodeAnsi(value);
            if (none) {
                text.append(size_t(aggregate.width), '-');
                continue;
            }
            text.append(bytes.constData(), size_t(bytes.size()));
            text.append(size_t(aggregate.width) - size_t(bytes.size()), ' ');
        }
        grouped.rows.push_back(CTcpHPResultLine::FromString(text).release());
    }
    return true;
}

std::vector<int> ExpandGroups(const CTcpHPTPnl& source, const ResultRows& sourceRows,
    const std::vector<GroupColumn>& groups, const CTcpHPTPnl& grouped, const ResultRows& groupedRows,
    const std::vector<int>& chosen)
{
    const std::vector<GroupPart> parts = GroupParts(source, groups);
    std::vector<std::vector<int>> buckets;
    DistinctBytes keys(chosen.size());
    std::vector<uint32_t> bucketOf;
    std::string key;
    for (int row : chosen) {
        if (row < 0 || size_t(row) >= groupedRows.size())
            continue;
        key.clear();
        const std::string_view text = groupedRows[size_t(row)]->View();
        for (size_t k = 0; k < parts.size(); ++k) {
            const ColumnDescriptor* column = grouped.Column(int(k) + 2);
            std::string_view value = column ? CellSlice(text, *column) : std::string_view();
            value = value.substr(0, size_t(parts[k].width));
            key.append(value);
            key.append(size_t(parts[k].width) - value.size(), ' ');
        }
        bool added = false;
        keys.Add(key, &added);
        if (added) {
            bucketOf.push_back(uint32_t(buckets.size()));
            buckets.emplace_back();
        }
    }
    // A group chosen twice lists its rows once, under its first choice.
    for (size_t row = 0; row < sourceRows.size(); ++row) {
        key.clear();
        AppendKey(key, sourceRows[row]->View(), parts);
        const uint32_t index = keys.Find(key);
        if (index != DistinctBytes::npos)
            buckets[bucketOf[index]].push_back(int(row));
    }
    std::vector<int> result;
    for (const auto& bucket : buckets)
        result.insert(result.end(), bucket.begin(), bucket.end());
    return result;
}
