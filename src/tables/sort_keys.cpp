#include "tables/sort_keys.h"

#include "tables/text_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <string>

namespace {

// The distinct byte texts of a column: an open-addressing table of indexes into the texts.
class DistinctTexts {
public:
    explicit DistinctTexts(size_t expected)
    {
        size_t capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, kEmpty);
    }
    uint32_t Add(std::string_view text)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t at = Hash(text) & mask;; at = (at + 1) & mask) {
            uint32_t& slot = m_slots[at];
            if (slot == kEmpty) {
                slot = uint32_t(m_texts.size());
                m_texts.push_back(text);
                if (m_texts.size() * 2 > m_slots.size())
                    Grow();
                return uint32_t(m_texts.size() - 1);
            }
            if (m_texts[slot] == text)
                return slot;
        }
    }
    const std::vector<std::string_view>& Texts() const { return m_texts; }

private:
    static constexpr uint32_t kEmpty = 0xffffffffu;
    static size_t Hash(std::string_view text)
    {
        uint64_t hash = 1469598103934665603ull;
        for (unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
        return size_t(hash ^ (hash >> 29));
    }
    void Grow()
    {
        std::vector<uint32_t> buckets(m_slots.size() * 2, kEmpty);
        const size_t mask = buckets.size() - 1;
        for (uint32_t index = 0; index < m_texts.size(); ++index) {
            size_t at = Hash(m_texts[index]) & mask;
            while (buckets[at] != kEmpty)
                at = (at + 1) & mask;
            buckets[at] = index;
        }
        m_slots.swap(buckets);
    }
    std::vector<uint32_t> m_slots;
    std::vector<std::string_view> m_texts;
};

// Ranks from an order of the distinct values and a test whether two neighbours in it are equal.
template <class Same>
ColumnRanks RanksFromOrder(const std::vector<uint32_t>& byRow, const std::vector<uint32_t>& order, Same same)
{
    std::vector<uint32_t> rankOf(order.size());
    uint32_t rank = 0;
    for (size_t at = 0; at < order.size(); ++at) {
        if (at > 0 && !same(order[at - 1], order[at]))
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

// Texts, decimals and timestamps: ranked through their distinct byte texts.
ColumnRanks RankByDistinct(const ColumnCells& cells, const ResultRows& rows)
{
    DistinctTexts distinct(std::min<size_t>(rows.size(), 1 << 16));
    std::vector<uint32_t> byRow(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        byRow[row] = distinct.Add(cells.Slice(rows[row]->View()));
    const auto& texts = distinct.Texts();
    std::vector<uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    const CellFormat& format = cells.Format();
    if (format.kind == CellKind::String) {
        std::string keys;
        std::vector<size_t> ends(texts.size());
        for (size_t at = 0; at < texts.size(); ++at) {
            AppendSortKey(DisplayText(texts[at]), keys);
            ends[at] = keys.size();
        }
        auto key = [&](uint32_t at) {
            const size_t begin = at == 0 ? 0 : ends[at - 1];
            return std::string_view(keys.data() + begin, ends[at] - begin);
        };
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
        return RanksFromOrder(byRow, order, [&](uint32_t a, uint32_t b) { return key(a) == key(b); });
    }
    std::vector<CellValue> values(texts.size());
    for (size_t at = 0; at < texts.size(); ++at)
        values[at] = ReadCell(format, texts[at]);
    auto compare = [&](uint32_t a, uint32_t b) { return CompareCells(format.kind, values[a], values[b]); };
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    return RanksFromOrder(byRow, order, [&](uint32_t a, uint32_t b) { return compare(a, b) == 0; });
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
