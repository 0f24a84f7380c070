#include "timebar/bar_tab.h"

#include <algorithm>

using namespace timebar;

CBarTab::FontSpec CBarTab::FontSpec::From(const LogFont& font)
{
    FontSpec spec;
    spec.face = font.faceName.isEmpty() ? QStringLiteral("Arial") : font.faceName;
    spec.points = font.height;
    spec.bold = font.weight == 700;
    spec.italic = font.italic;
    spec.underline = font.underline;
    spec.strikeOut = font.strikeOut;
    return spec;
}

size_t CBarTab::CTabCreateInfo::DataLineCount() const
{
    size_t count = 0;
    for (const CCIGroup& group : groups)
        count += group.lines.size();
    return count;
}

int CBarTab::HeightOf(const FontSpec& font, const void* style)
{
    const auto found = m_heights.find(style);
    if (found != m_heights.end())
        return found->second;
    const int height = m_lineHeight ? m_lineHeight(font) : 15;
    m_heights.emplace(style, height);
    return height;
}

void CBarTab::Layout(CTabCreateInfo* info, int headerHeight, const LineHeight& lineHeight)
{
    m_info = info;
    m_lineHeight = lineHeight;
    m_headerHeight = headerHeight;
    m_heights.clear();
    if (m_info && !m_info->dataLineStyles.empty()) {
        const auto& lowest = m_info->dataLineStyles.begin()->second;
        m_lineStep = HeightOf(lowest.font, &lowest);
    }
    Relayout();
}

void CBarTab::Relayout()
{
    m_rows.clear();
    // The header row is the ruler's height and one pixel of line colour under it.
    int y = m_headerHeight + 1;
    if (!m_info) {
        m_contentHeight = y;
        return;
    }
    size_t rows = m_info->groups.size();
    for (const auto& group : m_info->groups)
        rows += group.expanded ? group.lines.size() : 0;
    m_rows.reserve(rows);
    for (size_t g = 0; g < m_info->groups.size(); ++g) {
        const CTabCreateInfo::CCIGroup& group = m_info->groups[g];
        const int rowHeight =
            group.title.isEmpty() || !group.groupStyle ? 0 : HeightOf(group.groupStyle->font, group.groupStyle);
        m_rows.push_back({y, rowHeight, int(g), -1});
        y += rowHeight;
        if (!group.expanded)
            continue;
        // The lines of a group mostly share one style: its height is looked up once a run.
        const void* known = nullptr;
        int knownHeight = 0;
        for (size_t l = 0; l < group.lines.size(); ++l) {
            const auto* style = group.lines[l].style;
            if (!style || style != known) {
                known = style;
                knownHeight = style ? HeightOf(style->font, style) : m_lineStep;
            }
            const int height = knownHeight;
            m_rows.push_back({y, height, int(g), int(l)});
            y += height + 1;
        }
    }
    m_contentHeight = y;
}

void CBarTab::SetExpanded(int group, bool expanded)
{
    if (!m_info || group < 0 || group >= int(m_info->groups.size()))
        return;
    auto& target = m_info->groups[group];
    if (target.expanded == expanded || (target.groupStyle && !target.groupStyle->expandable && !expanded))
        return;
    target.expanded = expanded;
    Relayout();
}

void CBarTab::SetAllExpanded(bool expanded)
{
    if (!m_info)
        return;
    for (auto& group : m_info->groups)
        group.expanded = expanded;
    Relayout();
}

int CBarTab::RowAt(int y) const
{
    const auto after =
        std::upper_bound(m_rows.begin(), m_rows.end(), y, [](int value, const Row& row) { return value < row.top; });
    if (after == m_rows.begin())
        return -1;
    const Row& row = *std::prev(after);
    const int extent = row.line < 0 ? row.height : row.height + 1;
    return y < row.top + extent ? int(std::prev(after) - m_rows.begin()) : -1;
}

std::pair<int, int> CBarTab::RowsIn(int top, int bottom) const
{
    // Rows lie one under the other, so their bottoms ascend as their tops do.
    const auto first = std::partition_point(m_rows.begin(), m_rows.end(),
        [top](const Row& row) { return row.top + row.height + (row.line < 0 ? 0 : 1) <= top; });
    const auto last = std::partition_point(first, m_rows.end(), [bottom](const Row& row) { return row.top < bottom; });
    return {int(first - m_rows.begin()), int(last - m_rows.begin())};
}

int CBarTab::RowOfResultRow(int row) const
{
    for (size_t at = 0; at < m_rows.size(); ++at)
        if (m_rows[at].line >= 0 && m_info->groups[m_rows[at].group].lines[m_rows[at].line].user.row == row)
            return int(at);
    return -1;
}

int CBarTab::ContentWidth() const
{
    if (!m_info || m_info->headerFields.empty())
        return 0;
    const int last = int(m_info->headerFields.size()) - 1;
    return ColumnLeft(last) + m_info->headerFields[last].width;
}

int CBarTab::ColumnLeft(int column) const
{
    int left = 0;
    for (int i = 0; i < column && m_info && i < int(m_info->headerFields.size()); ++i)
        left += m_info->headerFields[i].width + 1;
    return left;
}

int CBarTab::ColumnBorderAt(int x) const
{
    if (!m_info)
        return -1;
    for (int i = 0; i + 1 < int(m_info->headerFields.size()); ++i) {
        const int right = ColumnLeft(i) + m_info->headerFields[i].width;
        if (x >= right - 1 && x <= right + 2)
            return i;
    }
    return -1;
}

void CBarTab::SetColumnWidth(int column, int width)
{
    if (m_info && column >= 0 && column < int(m_info->headerFields.size()))
        m_info->headerFields[column].width = std::max(0, width);
}

int CBarTab::FitLastColumn(int paneWidth, int change, bool scrolls, int scrollX)
{
    if (!m_info || m_info->headerFields.empty() || change == 0)
        return scrollX;
    int& last = m_info->headerFields.back().width;
    if (change > 0) {
        scrollX = std::max(scrollX - change, 0);
        last += std::max(0, paneWidth - ContentWidth());
    } else if (!scrolls) {
        last = std::max(0, last + change);
    }
    return scrollX;
}
