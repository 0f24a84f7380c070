#include "tables/shared_rows.h"

#include <algorithm>

SharedRows::SharedRows(ResultRows&& rows)
{
    auto block = std::make_shared<Block>();
    block->rows = std::move(rows);
    rows.clear();
    m_rows.assign(block->rows.begin(), block->rows.end());
    m_blocks.push_back(std::move(block));
}

void SharedRows::Keep(const std::shared_ptr<const Block>& block)
{
    if (std::find(m_blocks.begin(), m_blocks.end(), block) == m_blocks.end())
        m_blocks.push_back(block);
}

SharedRows SharedRows::Pick(std::span<const size_t> positions) const
{
    SharedRows picked;
    picked.m_blocks = m_blocks;
    picked.m_rows.reserve(positions.size());
    for (size_t at : positions)
        picked.m_rows.push_back(m_rows[at]);
    return picked;
}

void SharedRows::AppendShared(const SharedRows& from, size_t at)
{
    for (const auto& block : from.m_blocks)
        Keep(block);
    m_rows.push_back(from.m_rows[at]);
}

void SharedRows::AppendOwned(ResultRows&& rows)
{
    for (CTcpHPResultLine* row : rows)
        Append(std::unique_ptr<CTcpHPResultLine>(row));
    rows.clear();
}

void SharedRows::Append(std::unique_ptr<CTcpHPResultLine> row)
{
    if (!m_made) {
        m_made = std::make_shared<Block>();
        m_blocks.push_back(m_made);
    }
    m_made->rows.push_back(row.get());
    m_rows.push_back(row.release());
}
