#include "browse/highlighter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

CHighlighter::CHighlighter(const QString& text)
    : m_text(text), m_length(int(text.size())), m_classes(size_t(text.size()) + 1, 0)
{
}

void CHighlighter::Restart()
{
    m_position = 0;
    m_lineStart = 0;
    m_atLineStart = true;
    m_recognised = 0;
    m_counted = 0;
    std::fill(m_classes.begin(), m_classes.end(), uint8_t(0));
}

int CHighlighter::ColorOf(int tokenClass) const
{
    return tokenClass > 0 && tokenClass < int(m_colors.size()) ? m_colors[size_t(tokenClass)] : 0;
}

int CHighlighter::LineEnd(int from) const
{
    const int start = std::clamp(from, 0, m_length);
    if (start >= m_endAskedFrom && start <= m_lineEnd)
        return m_lineEnd;
    const qsizetype found = m_text.indexOf(QLatin1Char('\n'), start);
    m_endAskedFrom = start;
    m_lineEnd = found < 0 ? m_length : int(found);
    return m_lineEnd;
}

void CHighlighter::ConsumeLineEnd(int from)
{
    const int end = LineEnd(from);
    if (end >= m_length) {
        m_position = m_length;
        return;
    }
    m_position = end + 1;
    m_lineStart = m_position;
    m_atLineStart = true;
}

void CHighlighter::FillClass(const CTok& token)
{
    const int first = std::max(token.first, 0);
    const int last = std::min(token.last, m_length);
    if (last >= first)
        std::memset(m_classes.data() + first, token.tokenClass, size_t(last - first + 1));
}

void CHighlighter::SetColors(const HighlightClassColours& colours, std::initializer_list<const char*> names)
{
    std::vector<int> table(names.size() + 1, 0);
    size_t at = 0;
    for (const char* name : names) {
        const auto found = colours.find(QString::fromLatin1(name));
        if (found == colours.end())
            throw std::out_of_range("invalid map<K, T> key");
        table[++at] = found->second;
    }
    m_colors = std::move(table);
}
