#include "tables/grid_model.h"

#include "tables/cell_text.h"

#include "foundation/log.h"

#include <algorithm>
#include <set>

namespace {

// Finds needle (lower-cased bytes) in the lower-cased bytes of text.
bool ContainsFolded(std::string_view text, const std::string& needle, const unsigned char* lower)
{
    if (needle.empty())
        return true;
    if (text.size() < needle.size())
        return false;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    for (size_t at = 0; at + needle.size() <= text.size(); ++at) {
        if (lower[static_cast<unsigned char>(text[at])] != first)
            continue;
        size_t k = 1;
        while (k < needle.size() &&
            lower[static_cast<unsigned char>(text[at + k])] == static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

// The extra width of a received FORMAT, in "M" widths.
int ExtraOf(int format)
{
    switch (format) {
    case 4:
    case 5:
    case 8:
    case 14:
        return 3;
    case 6:
    case 17:
    case 18:
        return 7;
    case 7:
        return 2;
    case 9:
        return 4;
    case 10:
    case 12:
        return 6;
    case 11:
    case 13:
        return 5;
    default:
        return 1;
    }
}

}  // namespace

void GridModel::Attach(const ResultSource* source)
{
    m_source = source;
    m_columns.clear();
    m_keys.clear();
    m_matches.clear();
    m_rowList.clear();
    const CTcpHPTPnl* table = source ? source->GetTPnl() : nullptr;
    if (table)
        for (const auto& [number, column] : table->m_mapColumns)
            m_columns.push_back(ColumnFormat::For(column, number));
    const size_t count = source ? source->GetLines().size() : 0;
    m_rowList.resize(count);
    for (size_t at = 0; at < count; ++at)
        m_rowList[at] = uint32_t(at);
    for (const auto& [index, text] : m_filterTexts)
        TestColumn(index, false);
    RebuildVisibleRows();
}

std::unique_ptr<TypedCells::CField> GridModel::GetField(const CTcpHPResultLine* row, int index) const
{
    if (!row || index < 0 || index >= ColumnCount())
        return nullptr;
    const ColumnFormat& column = m_columns[size_t(index)];
    if (column.kind == CellKind::None) {
        CLog::Process().Trace(column.unsupported, "TabGridCtrlVirt", "CTabGridCtrlVirt::GetField", __LINE__);
        return nullptr;
    }
    return MakeField(column, row->View());
}

QString GridModel::CellText(size_t position, int index) const
{
    if (!m_source || position >= m_visible.size() || index < 0 || index >= ColumnCount())
        return {};
    return m_columns[size_t(index)].Text(m_source->GetLines().Row(m_visible[position]));
}

const ColumnKeys& GridModel::KeysOf(int index)
{
    auto found = m_keys.find(index);
    if (found == m_keys.end())
        found = m_keys.emplace(index, ColumnKeys::Extract(m_columns[size_t(index)], m_source->GetLines())).first;
    return found->second;
}

void GridModel::Sort(const std::vector<SortColumn>& columns)
{
    for (size_t at = 0; at < m_rowList.size(); ++at)
        m_rowList[at] = uint32_t(at);
    std::vector<SortKey> keys;
    for (const SortColumn& column : columns)
        if (m_source && column.index >= 0 && column.index < ColumnCount())
            keys.push_back({&KeysOf(column.index), column.ascending});
    SortRows(m_rowList, keys);
    RebuildVisibleRows();
}

void GridModel::TestColumn(int index, bool onlyMatching)
{
    if (!m_source || index < 0 || index >= ColumnCount())
        return;
    const ColumnFormat& column = m_columns[size_t(index)];
    const SharedRows& rows = m_source->GetLines();
    std::vector<uint8_t>& matches = m_matches[index];
    const bool narrowing = onlyMatching && matches.size() == rows.size();
    matches.resize(rows.size(), 0);
    const QString& filter = m_filterTexts[index];
    const bool bytes = CellBytesAreCharacters();
    const QByteArray encoded = EncodeCellText(filter);
    const std::string needle(encoded.constData(), size_t(encoded.size()));
    const unsigned char* lower = CellLowerTable();
    std::string text;
    for (size_t at = 0; at < rows.size(); ++at) {
        if (narrowing && !matches[at])
            continue;
        if (column.kind == CellKind::None)
            matches[at] = filter.isEmpty();
        else if (bytes) {
            text.clear();
            column.AppendText(rows.Row(at), text);
            matches[at] = ContainsFolded(text, needle, lower);
        } else
            matches[at] = column.Text(rows.Row(at)).toLower().contains(filter);
    }
}

void GridModel::SetFilterText(int index, const QString& text)
{
    const QString lowered = text.toLower();
    if (lowered.isEmpty()) {
        m_filterTexts.erase(index);
        m_matches.erase(index);
    } else {
        auto old = m_filterTexts.find(index);
        const bool narrowing =
            old != m_filterTexts.end() && lowered.size() > old->second.size() && lowered.contains(old->second);
        m_filterTexts[index] = lowered;
        TestColumn(index, narrowing);
    }
    RebuildVisibleRows();
}

void GridModel::SetInverseFilter(bool inverse)
{
    m_inverse = inverse;
    RebuildVisibleRows();
}

void GridModel::RebuildVisibleRows()
{
    m_visible.clear();
    if (m_matches.empty()) {
        m_visible = m_rowList;
        return;
    }
    m_visible.reserve(m_rowList.size());
    for (uint32_t row : m_rowList) {
        bool all = true, none = true;
        for (const auto& [index, matches] : m_matches) {
            (matches[row] ? none : all) = false;
        }
        if (m_inverse ? none : all)
            m_visible.push_back(row);
    }
}

std::vector<uint32_t> GridModel::DocRowsOf(const std::vector<size_t>& positions) const
{
    std::vector<uint32_t> rows;
    for (size_t position : positions)
        if (position < m_visible.size())
            rows.push_back(m_visible[position]);
    return rows;
}

std::vector<uint32_t> GridModel::DocRowsInDocumentOrder(const std::vector<size_t>& positions) const
{
    std::vector<uint32_t> rows = DocRowsOf(positions);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QStringList GridModel::SelectedColumnValues(const std::vector<size_t>& positions, int index) const
{
    std::set<QString> values;
    if (m_source && index >= 0 && index < ColumnCount())
        for (uint32_t row : DocRowsOf(positions)) {
            QString text = m_columns[size_t(index)].Text(m_source->GetLines().Row(row));
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            if (!text.isEmpty())
                values.insert(text);
        }
    return QStringList(values.begin(), values.end());
}

std::vector<GridModel::Range> GridModel::InvertRanges(std::vector<Range> selected, size_t count)
{
    std::sort(selected.begin(), selected.end());
    std::vector<Range> free;
    size_t next = 0;
    for (const auto& [first, last] : selected) {
        if (first > next && next < count)
            free.push_back({next, std::min(first, count) - 1});
        next = std::max(next, last + 1);
    }
    if (next < count)
        free.push_back({next, count - 1});
    return free;
}

void GridModel::ScanWidths(
    std::vector<int>& widths, int m, const std::function<int(const QString&)>& measure, bool& failed) const
{
    failed = false;
    if (!m_source)
        return;
    const CTcpHPTPnl* table = m_source->GetTPnl();
    widths.resize(m_columns.size(), 0);
    const SharedRows& rows = m_source->GetLines();
    const size_t scan = std::min<size_t>(rows.size(), 50000);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const ColumnFormat& column = m_columns[c];
        if (column.kind == CellKind::None) {
            failed = failed || scan > 0;
            continue;
        }
        const ColumnDescriptor* descriptor = table ? table->Column(column.number) : nullptr;
        const int t = descriptor && descriptor->PLEN > 1 ? descriptor->PLEN : column.len;
        const int extra = ExtraOf(descriptor ? descriptor->FORMAT_RECEIVED : 0) * m;
        const int cap = t * m + extra;
        for (size_t at = 0; at < scan && widths[c] < cap; ++at)
            widths[c] = std::max(widths[c], std::min(measure(column.Text(rows.Row(at))), t * m) + extra);
    }
}
