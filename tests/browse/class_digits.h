#pragma once
// The token classes of a tokenized text as one digit per character, line by line, and the colour map the
// highlighters start from.

#include "browse/highlighter.h"
#include "config/user_records.h"

#include <QStringList>

inline QStringList ClassDigits(const CHighlighter& highlighter, const QString& text)
{
    QStringList lines;
    QString line;
    for (int at = 0; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            continue;
        }
        const int tokenClass = highlighter.ClassAt(at);
        line += tokenClass < 10 ? QChar(u'0' + tokenClass) : QChar(u'A' + tokenClass - 10);
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

inline const HighlightColourMap& DefaultColours()
{
    static const HighlightColourMap colours = DefaultHighlightColors();
    return colours;
}
