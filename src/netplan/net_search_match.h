#pragma once
// One value of the node search against a field's display text. Texts match as a whole and regardless of
// case, "?" standing for one character and "*" for any run; dates and times compare by value, part by part
// as far as the column's format shows them, so 5.3.2024 finds 05.03.2024.

#include <QString>

#include <vector>

namespace netplan {

class FieldPattern {
public:
    FieldPattern(const QString& pattern, int format);
    bool Matches(const QString& text) const;

private:
    QString m_pattern;  // folded
    std::vector<int> m_parts;  // of a date or time, -2 for a "*" part; empty: compare as text
    bool m_dated = false;
};

}  // namespace netplan
