#include "netplan/net_search_match.h"

#include "foundation/date_input.h"
#include "foundation/format_types.h"
#include "foundation/wildcard.h"

namespace netplan {

namespace {

const QString kSeparators = QStringLiteral("/.,-: ");

// The numbers of a date or time text; empty when it is none.
std::vector<int> DateParts(const QString& text, bool wildcards)
{
    int p[6] = {-1, -1, -1, -1, -1, -1};
    const int count = CQoTools::SplitDateTimeParts(text, p[0], p[1], p[2], p[3], p[4], p[5], kSeparators, wildcards);
    return std::vector<int>(p, p + std::max(0, count));
}

}  // namespace

FieldPattern::FieldPattern(const QString& pattern, int format) : m_pattern(pattern.toCaseFolded())
{
    const CQoTools::FormatTypeInfo* info = CQoTools::FindFormatType(format);
    if (info && info->order != CQoTools::PartOrder::None) {
        m_parts = DateParts(pattern, true);
        m_dated = !m_parts.empty();
    }
}

bool FieldPattern::Matches(const QString& text) const
{
    if (m_dated) {
        const std::vector<int> parts = DateParts(text, false);
        if (parts.empty())
            return false;
        // The pattern's parts as far as the text shows them; a part the text lacks must be "*".
        for (size_t i = 0; i < m_parts.size(); ++i) {
            if (m_parts[i] == -2)
                continue;
            if (i >= parts.size() || parts[i] != m_parts[i])
                return false;
        }
        return true;
    }
    return CQoTools::ExactGlobMatch(m_pattern, text.toCaseFolded());
}

}  // namespace netplan
