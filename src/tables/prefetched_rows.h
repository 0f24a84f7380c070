#pragma once
// The rows of a writer, asked for a few rows ahead. Rows in the order of a sort lie anywhere in memory, and a
// writer that walks them would wait for every row's bytes; asked for early, they are there when it arrives.

#include "conversation/answers.h"

#include <cstddef>
#include <span>

class PrefetchedRows {
public:
    using Rows = std::span<const CTcpHPResultLine* const>;
    explicit PrefetchedRows(Rows rows) : m_rows(rows)
    {
        for (size_t at = 0; at < Ahead && at < rows.size(); ++at)
            Prefetch(rows[at]);
    }

    class Iterator {
    public:
        Iterator(Rows rows, size_t at) : m_rows(rows), m_at(at) { }
        const CTcpHPResultLine* operator*() const { return m_rows[m_at]; }
        Iterator& operator++()
        {
            // The constructor asked for the first rows; each step asks for the next one after them.
            if (++m_at + Ahead - 1 < m_rows.size())
                Prefetch(m_rows[m_at + Ahead - 1]);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        Rows m_rows;
        size_t m_at;
    };
    Iterator begin() const { return {m_rows, 0}; }
    Iterator end() const { return {m_rows, m_rows.size()}; }

private:
    static constexpr size_t Ahead = 8;
    // A row's header and the start of its bytes: two cache lines hold most rows.
    static void Prefetch(const CTcpHPResultLine* row)
    {
#if defined(__GNUC__)
        __builtin_prefetch(row);
        __builtin_prefetch(reinterpret_cast<const char*>(row) + 64);
#else
        (void)row;
#endif
    }
    Rows m_rows;
};
