#include "tables/sort_keys.h"

#include "tables/cell_text.h"
#include "tables/number_text.h"
#include "tables/text_collation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

uint64_t OrderedBits(int64_t value) { return uint64_t(value) ^ (uint64_t(1) << 63); }

uint64_t OrderedBits(double value)
{
    if (value == 0 || std::isnan(value))
        value = 0;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    return bits & (uint64_t(1) << 63) ? ~bits : bits | (uint64_t(1) << 63);
}

uint64_t BytePrefix(std::string_view key)
{
    uint64_t prefix = 0;
    for (size_t at = 0; at < 8; ++at)
        prefix = prefix << 8 | (at < key.size() ? static_cast<unsigned char>(key[at]) : 0u);
    return prefix;
}

int CompareBytes(std::string_view a, std::string_view b)
{
    const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (order)
        return order < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <class T> int Order(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

}  // namespace

ColumnKeys ColumnKeys::Extract(const ColumnFormat& column, const SharedRows& rows)
{
    ColumnKeys keys;
    keys.m_size = rows.size();
    const size_t count = rows.size();
    auto cell = [&](size_t at) { return column.Cut(rows.Row(at)); };
    auto text = [&](Type type, auto&& append) {
        keys.m_type = type;
        keys.m_offsets.reserve(count + 1);
        keys.m_offsets.push_back(0);
        for (size_t at = 0; at < count; ++at) {
            append(cell(at));
            keys.m_offsets.push_back(keys.m_arena.size());
        }
    };
    switch (column.kind) {
    case CellKind::Int:
    case CellKind::BigInt:
    case CellKind::Date:
    case CellKind::Time:
        keys.m_type = Type::Integer;
        keys.m_integers.resize(count);
        for (size_t at = 0; at < count; ++at)
            CellInt(column, cell(at), keys.m_integers[at]);
        break;
    case CellKind::Float:
        keys.m_type = Type::Real;
        keys.m_reals.resize(count);
        for (size_t at = 0; at < count; ++at) {
            float value = 0;
            CellFloat(cell(at), value);
            keys.m_reals[at] = value;
        }
        break;
    case CellKind::Decimal: {
        std::vector<DecimalValue> values(count);
        int scale = 0;
        bool exact = true;
        std::string number;
        for (size_t at = 0; at < count && exact; ++at) {
            if (CellDecimal(cell(at), number))
                values[at] = DecimalValue::Parse(number);
            exact = values[at].ok;
            scale = std::max(scale, values[at].scale);
        }
        for (size_t at = 0; at < count && exact; ++at)
            exact = values[at].Rescale(scale);
        if (exact) {
            keys.m_type = Type::Decimal;
            keys.m_decimals.resize(count);
            for (size_t at = 0; at < count; ++at)
                keys.m_decimals[at] = values[at].units;
            break;
        }
        text(Type::DecimalText, [&](std::string_view c) {
            if (CellDecimal(c, number))
                keys.m_arena += number;
        });
        break;
    }
    case CellKind::Timestamp: {
        const unsigned char* lower = CellLowerTable();
        std::string stamp;
        text(Type::Bytes, [&](std::string_view c) {
            CellTimestamp(c, stamp, column.format);
            for (char byte : stamp)
                keys.m_arena += char(lower[static_cast<unsigned char>(byte)]);
        });
        break;
    }
    case CellKind::String:
        text(Type::Bytes, [&](std::string_view c) { TextCollation::AppendSortKey(DecodeCellText(c), keys.m_arena); });
        break;
    case CellKind::None:
        break;
    }
    return keys;
}

int ColumnKeys::Compare(uint32_t a, uint32_t b) const
{
    switch (m_type) {
    case Type::Integer:
        return Order(m_integers[a], m_integers[b]);
    case Type::Real:
        return Order(OrderedBits(m_reals[a]), OrderedBits(m_reals[b]));
    case Type::Decimal:
        return Order(m_decimals[a], m_decimals[b]);
    case Type::DecimalText:
        return CompareDecimalNumbers(Key(a), Key(b));
    case Type::Bytes:
        return CompareBytes(Key(a), Key(b));
    case Type::None:
        return 0;
    }
    return 0;
}

uint64_t ColumnKeys::Prefix(uint32_t row) const
{
    switch (m_type) {
    case Type::Integer:
        return OrderedBits(m_integers[row]);
    case Type::Real:
        return OrderedBits(m_reals[row]);
    case Type::Decimal: {
        const Int128 value = m_decimals[row];
        const int64_t high = int64_t(value >> 64);
        return OrderedBits(high);
    }
    case Type::Bytes:
        return BytePrefix(Key(row));
    case Type::DecimalText:
    case Type::None:
        return 0;
    }
    return 0;
}

void SortRows(std::vector<uint32_t>& rows, std::span<const SortKey> keys)
{
    if (keys.empty() || rows.size() < 2)
        return;
    struct Entry {
        uint64_t prefix;
        uint32_t row;
    };
    const SortKey& first = keys.front();
    std::vector<Entry> entries(rows.size());
    for (size_t at = 0; at < rows.size(); ++at)
        entries[at] = {first.ascending ? first.keys->Prefix(rows[at]) : ~first.keys->Prefix(rows[at]), rows[at]};
    const bool exact = first.keys->PrefixIsExact();
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        for (size_t k = exact ? 1 : 0; k < keys.size(); ++k) {
            const int order = keys[k].keys->Compare(a.row, b.row);
            if (order)
                return keys[k].ascending ? order < 0 : order > 0;
        }
        return false;
    });
    for (size_t at = 0; at < rows.size(); ++at)
        rows[at] = entries[at].row;
}
