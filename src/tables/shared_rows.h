#pragma once
// The rows of a result as documents hold them. Row objects never change after they arrive; blocks own them
// and documents share blocks, so a sub-table, an expanded group or a rewritten special grid costs one pointer
// per row, never a copy of the bytes. Made rows go into a block of their own.

#include "conversation/answers.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class SharedRows {
public:
    SharedRows() = default;
    // Takes the rows over; the vector is left empty.
    explicit SharedRows(ResultRows&& rows);

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const CTcpHPResultLine* operator[](size_t at) const { return m_rows[at]; }
    std::string_view Row(size_t at) const { return m_rows[at]->View(); }
    std::span<const CTcpHPResultLine* const> Span() const { return m_rows; }

    // The rows at these positions, in this order, sharing their blocks.
    SharedRows Pick(std::span<const size_t> positions) const;
    // Appends a row of another set, which keeps its block alive.
    void AppendShared(const SharedRows& from, size_t at);
    // Appends made rows, taken over.
    void AppendOwned(ResultRows&& rows);
    void Append(std::unique_ptr<CTcpHPResultLine> row);
    void Reserve(size_t count) { m_rows.reserve(count); }

private:
    struct Block {
        ResultRows rows;
        ~Block() { DeleteRows(rows); }
    };
    void Keep(const std::shared_ptr<const Block>& block);
    std::vector<std::shared_ptr<const Block>> m_blocks;
    std::vector<const CTcpHPResultLine*> m_rows;
    std::shared_ptr<Block> m_made;  // the block that Append fills
};
