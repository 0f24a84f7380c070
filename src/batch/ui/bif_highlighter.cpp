#include "batch/ui/bif_highlighter.h"

#include "toolkit/themes.h"

namespace {

enum State { Plain = 0, InComment = 1 };

}  // namespace

BifHighlighter::BifHighlighter(QTextDocument* document, const QStringList& keywords) : QSyntaxHighlighter(document)
{
    for (const QString& keyword : keywords)
        m_keywords.insert(keyword.toLower());
    connect(&ThemeNotifier::Instance(), &ThemeNotifier::themeChanged, this, &QSyntaxHighlighter::rehighlight);
}

QColor BifHighlighter::Shown(const QColor& colour) { return ReadableOn(colour, CurrentTheme().base); }

const QString& BifHighlighter::Delimiters()
{
    static const QString delimiters = QStringLiteral("\t\n '\"`,./?<>;:{[}]~%^&*()+=!");
    return delimiters;
}

void BifHighlighter::highlightBlock(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype at = 0;
    if (previousBlockState() == InComment) {
        const qsizetype end = text.indexOf(QLatin1String("*/"));
        if (end < 0) {
            setFormat(0, int(n), Shown(Comment));
            setCurrentBlockState(InComment);
            return;
        }
        setFormat(0, int(end + 2), Shown(Comment));
        at = end + 2;
    }
    setCurrentBlockState(Plain);
    while (at < n) {
        const QChar c = text[at];
        if (c == QLatin1Char('/') && at + 1 < n && text[at + 1] == QLatin1Char('/')) {
            setFormat(int(at), int(n - at), Shown(Comment));
            return;
        }
        if (c == QLatin1Char('/') && at + 1 < n && text[at + 1] == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            if (end < 0) {
                setFormat(int(at), int(n - at), Shown(Comment));
                setCurrentBlockState(InComment);
                return;
            }
            setFormat(int(at), int(end + 2 - at), Shown(Comment));
            at = end + 2;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('^')) {
            const qsizetype end = text.indexOf(c, at + 1);
            if (end > at) {
                setFormat(int(at), int(end + 1 - at), Shown(c == QLatin1Char('^') ? Variable : Quoted));
                // A variable is pasted in before unquoting, so it shows inside quotes too.
                for (qsizetype open = text.indexOf(QLatin1Char('^'), at + 1);
                     c != QLatin1Char('^') && open > at && open < end;) {
                    const qsizetype close = text.indexOf(QLatin1Char('^'), open + 1);
                    if (close < 0 || close > end)
                        break;
                    setFormat(int(open), int(close + 1 - open), Shown(Variable));
                    open = text.indexOf(QLatin1Char('^'), close + 1);
                }
                at = end + 1;
                continue;
            }
            ++at;
            continue;
        }
        if (IsDelimiter(c)) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < n && !IsDelimiter(text[end]))
            ++end;
        if (m_keywords.contains(text.mid(at, end - at).toLower()))
            setFormat(int(at), int(end - at), Shown(Keyword));
        at = end;
    }
}
