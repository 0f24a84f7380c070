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
