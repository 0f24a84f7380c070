#include "tables/row_text.h"

void PutSlot(std::string& row, int start, int len, std::string_view text)
{
    if (start < 1 || len < 1)
        return;
    const size_t end = size_t(start - 1) + size_t(len);
    if (row.size() < end)
        row.resize(end, ' ');
    for (size_t at = 0; at < size_t(len); ++at)
        row[size_t(start - 1) + at] = at < text.size() ? text[at] : ' ';
}

std::string PadLeft(std::string_view text, size_t width)
{
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
}

std::string PadRight(std::string_view text, size_t width)
{
    std::string padded(text);
    if (padded.size() < width)
        padded.resize(width, ' ');
    return padded;
}

std::string WidenedRow(std::string_view row, int at, int delta)
{
    std::string text(row);
    if (at >= 1 && delta > 0 && text.size() >= size_t(at - 1))
        text.insert(size_t(at - 1), size_t(delta), ' ');
    return text;
}

void WidenColumn(CTcpHPTPnl& table, int number, int width, SharedRows& rows, bool behind)
{
    auto found = table.m_mapColumns.find(number);
    if (found == table.m_mapColumns.end() || width <= found->second.LEN)
        return;
    const int start = found->second.START;
    const int delta = width - found->second.LEN;
    const int at = behind ? start + found->second.LEN : start;
    for (auto& [other, column] : table.m_mapColumns)
        if (other != number && column.START > start)
            column.START += delta;
    found->second.LEN = width;
    found->second.PLEN = std::max(found->second.PLEN, width);
    SharedRows widened;
    widened.Reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        widened.Append(CTcpHPResultLine::FromString(WidenedRow(rows.Row(row), at, delta)));
    rows = std::move(widened);
}
