#include "tables/grid_filter.h"

#include "foundation/settings.h"

#include <array>
#include <cstring>

namespace {

// Windows-1252 bytes lower-cased within the page: every upper-case letter of it has its small one there.
const std::array<char, 256>& LowerBytes()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> lower {};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString small = DecodeAnsi(QByteArrayView(&c, 1)).toLower();
            const QByteArray back = EncodeAnsi(small);
            lower[size_t(byte)] = back.size() == 1 && DecodeAnsi(back) == small ? back[0] : c;
        }
        return lower;
    }();
    return table;
}

bool SingleBytePage() { return Settings().activeCodePage == 0 || Settings().activeCodePage == 1252; }

// The lower-cased filter text as page bytes, or false when the page cannot show it (then nothing matches).
bool NeedleBytes(const QString& lowered, QByteArray& bytes)
{
    bytes = EncodeAnsi(lowered);
    return DecodeAnsi(bytes) == lowered;
}

bool ContainsLowered(std::string_view cell, const QByteArray& needle)
{
    if (needle.isEmpty())
        return true;
    if (cell.size() < size_t(needle.size()))
        return false;
    thread_local std::string lowered;
    lowered.resize(cell.size());
    const auto& lower = LowerBytes();
    for (size_t at = 0; at < cell.size(); ++at)
        lowered[at] = lower[static_cast<unsigned char>(cell[at])];
    return lowered.find(std::string_view(needle.constData(), size_t(needle.size()))) != std::string::npos;
}

}  // namespace

bool GridFilter::Matches(const ColumnCells& cells, std::string_view row, const QString& lowered)
{
    if (cells.Format().kind == CellKind::String && SingleBytePage()) {
        QByteArray needle;
        return NeedleBytes(lowered, needle) && ContainsLowered(cells.Slice(row), needle);
    }
    return cells.Text(row).toLower().contains(lowered);
}

void GridFilter::Test(Column& column, const ColumnCells& cells, const ResultRows& rows, bool onlyMatching)
{
    m_tested = 0;
    column.match.resize(rows.size(), 1);
    if (cells.Format().kind == CellKind::String && SingleBytePage()) {
        QByteArray needle;
        const bool possible = NeedleBytes(column.text, needle);
        for (size_t row = 0; row < rows.size(); ++row) {
            if (onlyMatching && !column.match[row])
                continue;
            ++m_tested;
            column.match[row] = possible && ContainsLowered(cells.Slice(rows[row]->View()), needle);
        }
        return;
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        if (onlyMatching && !column.match[row])
            continue;
        ++m_tested;
        column.match[row] = cells.Text(rows[row]->View()).toLower().contains(column.text);
    }
}

void GridFilter::SetText(int column, const QString& text, const ColumnCells& cells, const ResultRows& rows)
{
    m_tested = 0;
    const QString lowered = text.toLower();
    if (lowered.isEmpty()) {
        m_columns.erase(column);
        return;
    }
    auto found = m_columns.find(column);
    if (found == m_columns.end()) {
        Column& fresh = m_columns[column];
        fresh.text = lowered;
        Test(fresh, cells, rows, false);
        return;
    }
    Column& existing = found->second;
    const bool narrows = lowered.size() > existing.text.size() && lowered.contains(existing.text) &&
        existing.match.size() == rows.size();
    existing.text = lowered;
    Test(existing, cells, rows, narrows);
}

QString GridFilter::Text(int column) const
{
    auto found = m_columns.find(column);
    return found == m_columns.end() ? QString() : found->second.text;
}

std::vector<int> GridFilter::Columns() const
{
    std::vector<int> columns;
    for (const auto& entry : m_columns)
        columns.push_back(entry.first);
    return columns;
}

void GridFilter::Retest(const std::vector<ColumnCells>& cells, const ResultRows& rows)
{
    size_t tested = 0;
    for (auto& [index, column] : m_columns) {
        column.match.clear();
        if (index >= 0 && size_t(index) < cells.size())
            Test(column, cells[size_t(index)], rows, false);
        else
            column.match.assign(rows.size(), 0);
        tested += m_tested;
    }
    m_tested = tested;
}

bool GridFilter::Passes(size_t row, bool inverted) const
{
    for (const auto& entry : m_columns) {
        const std::vector<uint8_t>& match = entry.second.match;
        const bool matched = row < match.size() && match[row];
        if (matched == inverted)
            return false;
    }
    return true;
}
