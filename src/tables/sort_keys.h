#pragma once
// The sort keys of one column, read from every row once: numbers as numbers, decimals as exact scaled
// integers, timestamps as case-folded text, texts as the locale's collation keys. A sort then compares keys,
// never cells, and most comparisons decide on a 64-bit prefix held beside the row number.

#include "tables/column_format.h"
#include "tables/number_text.h"
#include "tables/shared_rows.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ColumnKeys {
public:
    static ColumnKeys Extract(const ColumnFormat& column, const SharedRows& rows);

    // Order of two rows (document row numbers) by this column: negative, zero or positive.
    int Compare(uint32_t a, uint32_t b) const;
    // A 64-bit prefix whose order agrees with Compare; equal prefixes need Compare unless exact.
    uint64_t Prefix(uint32_t row) const;
    bool PrefixIsExact() const { return m_type == Type::Integer || m_type == Type::Real || m_type == Type::None; }
    size_t size() const { return m_size; }

private:
    enum class Type { None, Integer, Real, Decimal, DecimalText, Bytes };
    std::string_view Key(uint32_t row) const
    {
        return std::string_view(m_arena).substr(m_offsets[row], m_offsets[row + 1] - m_offsets[row]);
    }
    Type m_type = Type::None;
    size_t m_size = 0;
    std::vector<int64_t> m_integers;
    std::vector<double> m_reals;
    std::vector<Int128> m_decimals;
    std::string m_arena;
    std::vector<size_t> m_offsets;
};

struct SortKey {
    const ColumnKeys* keys = nullptr;
    bool ascending = true;
};

// The rows (document row numbers) ordered by the keys in turn; rows equal in every key keep their order.
void SortRows(std::vector<uint32_t>& rows, std::span<const SortKey> keys);
