#include "browse/browse_text.h"

#include "foundation/format_types.h"
#include "foundation/received_text.h"
#include "foundation/text_file.h"

#include <algorithm>

namespace browse {

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QString BrowseText(const ResultRows& rows)
{
    QString text;
    for (const CTcpHPResultLine* row : rows) {
        const std::string_view bytes = row->View();
        const qsizetype skip = std::min<qsizetype>(kRowPrefix, qsizetype(bytes.size()));
        QString line =
            TrimRight(CStdioFileEx::ToWide(QByteArray(bytes.data() + skip, qsizetype(bytes.size()) - skip), -1));
        if (line.isEmpty())
            line = QStringLiteral(" ");
        CQoTools::ConvertString(line);
        text += line;
        text += QLatin1Char('\n');
    }
    return TrimRight(text);
}

QString FoldCase(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        c = c.toLower();
    return folded;
}

Matches FindMatches(const QString& text, const QString& needle)
{
    Matches matches;
    const QString key = FoldCase(TrimRight(needle));
    if (key.isEmpty() || key.contains(QLatin1Char('\n')))
        return matches;
    const QString folded = FoldCase(text);
    int line = 0;
    qsizetype counted = 0;  // line feeds before here are in `line`
    for (qsizetype at = folded.indexOf(key); at >= 0; at = folded.indexOf(key, at + key.size())) {
        // The key holds no line feed, so no match crosses a line's end.
        line += int(std::count(folded.cbegin() + counted, folded.cbegin() + at, QLatin1Char('\n')));
        counted = at;
        matches.ranges.push_back({int(at), int(at + key.size() - 1)});
        if (matches.lines.empty() || matches.lines.back() != line)
            matches.lines.push_back(line);
    }
    return matches;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString ClipboardText(const QString& text)
{
    QString copy = text;
    return copy.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString FileName(const CTcpHPSayBrowseDsn& answer)
{
    return CQoTools::AppendInParentheses(answer.m_strDsn, answer.m_strMember);
}

QString Title(const CTcpHPSayBrowseDsn& answer) { return QStringLiteral("Browse: ") + FileName(answer); }

}  // namespace browse
