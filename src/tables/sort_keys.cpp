#include "tables/sort_keys.h"

#include "tables/distinct_bytes.h"
#include "tables/text_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <string>

namespace {

// Ranks by document row from the distinct values in order and the flags of those that differ from the one
// before them.
ColumnRanks RanksFromOrder(
    const std::vector<uint32_t>& byRow, const std::vector<uint32_t>& order, const std::vector<uint8_t>& differs)
{
    std::vector<uint32_t> rankOf(order.size());
    uint32_t rank = 0;
    for (size_t at = 0; at < order.size(); ++at) {
        if (at > 0 && differs[at])
            ++rank;
        rankOf[order[at]] = rank;
    }
    ColumnRanks ranks;
    ranks.distinct = order.empty() ? 0 : rank + 1;
    ranks.rank.resize(byRow.size());
    for (size_t row = 0; row < byRow.size(); ++row)
        ranks.rank[row] = rankOf[byRow[row]];
    return ranks;
}

// Byte keys of the distinct values, one after the other; memcmp order (a prefix first) is the value order.
class KeyArena {
public:
    std::string bytes;
    std::vector<size_t> ends;
    void Close() { ends.push_back(bytes.size()); }
    std::string_view Key(uint32_t at) const
    {
        const size_t begin = at == 0 ? 0 : ends[at - 1];
        return std::string_view(bytes).substr(begin, ends[at] - begin);
    }
    // Eight bytes from offset, big-endian, zero past the end.
    uint64_t Chunk(uint32_t at, size_t offset) const
    {
        const std::string_view key = Key(at);
        uint64_t chunk = 0;
        for (size_t i = 0; i < 8; ++i)
            chunk = chunk << 8 | (offset + i < key.size() ? static_cast<unsigned char>(key[offset + i]) : 0u);
        return chunk;
    }
};

// The keys in order: sorted eight bytes at a time, going deeper only inside runs that are still equal, and
// by length where every key of a run has ended. An explicit stack, however long the keys. Flags the keys
// that differ from the one before them.
std::vector<uint32_t> OrderKeys(const KeyArena& arena, std::vector<uint8_t>& differs)
{
    const uint32_t count = uint32_t(arena.ends.size());
    std::vector<std::pair<uint64_t, uint32_t>> items(count);
    for (uint32_t at = 0; at < count; ++at)
        items[at] = {arena.Chunk(at, 0), at};
    struct Run {
        size_t begin, end, offset;
    };
    std::vector<Run> runs {{0, count, 0}};
    differs.assign(count, 0);
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        auto first = items.begin() + std::ptrdiff_t(run.begin), last = items.begin() + std::ptrdiff_t(run.end);
        std::sort(first, last, [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t begin = run.begin; begin < run.end;) {
            size_t end = begin + 1;
            while (end < run.end && items[end].first == items[begin].first)
                ++end;
            if (begin > run.begin)
                differs[begin] = 1;
            if (end - begin > 1) {
                const size_t next = run.offset + 8;
                bool longer = false;
                for (size_t at = begin; at < end && !longer; ++at)
                    longer = arena.Key(items[at].second).size() > next;
                if (longer) {
                    for (size_t at = begin; at < end; ++at)
                        items[at].first = arena.Chunk(items[at].second, next);
                    runs.push_back({begin, end, next});
                } else {
                    for (size_t at = begin; at < end; ++at)
                        items[at].first = arena.Key(items[at].second).size();
                    std::sort(items.begin() + std::ptrdiff_t(begin), items.begin() + std::ptrdiff_t(end));
                    for (size_t at = begin + 1; at < end; ++at)
                        differs[at] = items[at].first != items[at - 1].first;
                }
            }
            begin = end;
        }
    }
    std::vector<uint32_t> order(count);
    for (uint32_t at = 0; at < count; ++at)
        order[at] = items[at].second;
    return order;
}

// Decimal number texts by value: sign class, then for positives the integer length and digits and the
// fraction; negatives the same inverted, closed by a byte above every digit so that -1.5 follows -1.55.
void AppendDecimalKey(QStringView text, std::string& key)
{
    bool negative = false;
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) {
        negative = text[0] == QLatin1Char('-');
        text = text.mid(1);
    }
    std::string integer, fraction;
    bool point = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            point = true;
        else if (point)
            fraction += char(c.unicode());
        else if (!integer.empty() || c != QLatin1Char('0'))
            integer += char(c.unicode());
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (integer.empty() && fraction.empty()) {
        key += char(0x80);
        return;
    }
    const size_t length = std::min<size_t>(integer.size(), 0xffff);
    if (!negative) {
        key += char(0x81);
        key += char(length >> 8);
        key += char(length & 0xff);
        key += integer;
        key += fraction;
        return;
    }
    key += char(0x7f);
    key += char((0xffff - length) >> 8);
    key += char((0xffff - length) & 0xff);
    for (char digit : integer + fraction)
        key += char('9' - digit + '0');
    key += char(0xff);
}

// Case-insensitive text order: the case-folded UTF-16 units, big-endian.
void AppendFoldedKey(QStringView text, std::string& key)
{
    for (QChar c : text) {
        const char16_t unit = c.toCaseFolded().unicode();
        key += char(unit >> 8);
        key += char(unit & 0xff);
    }
}

// The byte key of one distinct text of the column.
void AppendKey(const CellFormat& format, std::string_view text, std::string& key)
{
    if (format.kind == CellKind::String) {
        AppendSortKey(DisplayText(text), key);
        return;
    }
    const CellValue value = ReadCell(format, text);
    if (format.kind == CellKind::Decimal)
        AppendDecimalKey(value.text, key);
    else
        AppendFoldedKey(value.text, key);
}

// Texts, decimals and timestamps: ranked through their distinct byte texts, whose keys are made on several
// threads (collation keys are the costly part).
ColumnRanks RankByDistinct(const ColumnCells& cells, const ResultRows& rows)
{
    DistinctBytes distinct(std::min<size_t>(rows.size(), 1 << 16));
    std::vector<uint32_t> byRow(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        byRow[row] = distinct.Add(cells.Slice(rows[row]->View()));
    const size_t count = distinct.Count();
    std::vector<KeyArena> parts(4);
    ParallelRanges(count, [&](size_t begin, size_t end, size_t part) {
        KeyArena& arena = parts[part];
        arena.ends.reserve(end - begin);
        for (size_t at = begin; at < end; ++at) {
            AppendKey(cells.Format(), distinct.Text(uint32_t(at)), arena.bytes);
            arena.Close();
        }
    });
    KeyArena arena = std::move(parts[0]);
    for (size_t part = 1; part < parts.size(); ++part) {
        const size_t offset = arena.bytes.size();
        arena.bytes += parts[part].bytes;
        for (size_t end : parts[part].ends)
            arena.ends.push_back(offset + end);
    }
    std::vector<uint8_t> differs;
    const std::vector<uint32_t> order = OrderKeys(arena, differs);
    return RanksFromOrder(byRow, order, differs);
}

// A float as a number whose integer order is the float order; -0 is 0 and NaN sorts last.
int64_t FloatKey(float value)
{
    if (value == 0)
        value = 0;
    if (value != value)
        return int64_t(1) << 40;
    const int32_t bits = std::bit_cast<int32_t>(value);
    return bits < 0 ? -int64_t(bits & 0x7fffffff) : int64_t(bits);
}

// Numbers, dates and times: ranked by sorting (value, row) pairs.
ColumnRanks RankByValue(const ColumnCells& cells, const ResultRows& rows)
{
    std::vector<std::pair<int64_t, uint32_t>> pairs(rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        const CellValue value = cells.Value(rows[row]->View());
        pairs[row] = {cells.Format().kind == CellKind::Float ? FloatKey(value.real) : value.number, uint32_t(row)};
    }
    std::sort(pairs.begin(), pairs.end());
    ColumnRanks ranks;
    ranks.rank.resize(rows.size());
    uint32_t rank = 0;
    for (size_t at = 0; at < pairs.size(); ++at) {
        if (at > 0 && pairs[at].first != pairs[at - 1].first)
            ++rank;
        ranks.rank[pairs[at].second] = rank;
    }
    ranks.distinct = pairs.empty() ? 0 : rank + 1;
    return ranks;
}

}  // namespace

ColumnRanks RankColumn(const ColumnCells& cells, const ResultRows& rows)
{
    switch (cells.Format().kind) {
    case CellKind::None: {
        ColumnRanks ranks;
        ranks.rank.assign(rows.size(), 0);
        ranks.distinct = rows.empty() ? 0 : 1;
        return ranks;
    }
    case CellKind::String:
    case CellKind::Decimal:
    case CellKind::Timestamp:
        return RankByDistinct(cells, rows);
    default:
        return RankByValue(cells, rows);
    }
}

std::vector<int32_t> SortByRanks(const std::vector<RankedKey>& keys, size_t rowCount)
{
    std::vector<int32_t> order(rowCount), next(rowCount);
    std::iota(order.begin(), order.end(), 0);
    std::vector<uint32_t> counts;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const ColumnRanks& ranks = *key->ranks;
        if (ranks.rank.size() != rowCount || ranks.distinct < 2)
            continue;
        auto bucket = [&](int32_t row) {
            const uint32_t rank = ranks.rank[size_t(row)];
            return key->ascending ? rank : ranks.distinct - 1 - rank;
        };
        counts.assign(size_t(ranks.distinct) + 1, 0);
        for (int32_t row : order)
            ++counts[bucket(row) + 1];
        for (size_t at = 1; at < counts.size(); ++at)
            counts[at] += counts[at - 1];
        for (int32_t row : order)
            next[counts[bucket(row)]++] = row;
        order.swap(next);
    }
    return order;
}
