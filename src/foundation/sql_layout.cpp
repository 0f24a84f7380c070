#include "foundation/sql_layout.h"

#include <QStringList>

namespace CQoTools {

namespace {

// Literals are swapped for marks of private-use characters while the layout runs, then put back.
constexpr char16_t kOpen = 0xE000;
constexpr char16_t kClose = 0xE001;

// False when the statement has a comment outside quotes, or holds the marks itself.
bool MaskLiterals(const QString& statement, QString& masked, QStringList& literals)
{
    masked.reserve(statement.size());
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (c == QChar(kOpen) || c == QChar(kClose))
            return false;
        if (c == QLatin1Char('-') && i + 1 < statement.size() && statement[i + 1] == QLatin1Char('-'))
            return false;
        if (c != QLatin1Char('\'') && c != QLatin1Char('"')) {
            masked += c;
            continue;
        }
        // A doubled quote inside a literal is part of it; an unclosed literal runs to the end.
        qsizetype end = i + 1;
        while (end < statement.size()) {
            if (statement[end] == c) {
                if (end + 1 < statement.size() && statement[end + 1] == c) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        end = std::min(end, statement.size() - 1);
        masked += QChar(kOpen) + QString::number(literals.size()) + QChar(kClose);
        literals << statement.mid(i, end - i + 1);
        i = end;
    }
    return true;
}

QString Unmask(const QString& text, const QStringList& literals)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QChar(kOpen)) {
            out += text[i];
            continue;
        }
        const qsizetype close = text.indexOf(QChar(kClose), i);
        out += literals.value(text.mid(i + 1, close - i - 1).toInt());
        i = close;
    }
    return out;
}

QString CollapseBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != QLatin1Char(' ') || i + 1 == text.size() || text[i + 1] != QLatin1Char(' '))
            out += text[i];
    return out;
}

QString WithoutBlanks(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char(' '));
    return text;
}

struct Break {
    const char* find;
    const char* replace;
};

// The longer join phrases come first so that they win over the shorter ones.
const Break kBreaks[] = {
    {" FROM ", "\r\nFROM\r\n    "},
    {" LEFT INNER JOIN ", "\r\nLEFT INNER JOIN\r\n    "},
    {" LEFT OUTER JOIN ", "\r\nLEFT OUTER JOIN\r\n    "},
    {" LEFT JOIN ", "\r\nLEFT JOIN\r\n    "},
    {" RIGHT INNER JOIN ", "\r\nRIGHT INNER JOIN\r\n    "},
    {" RIGHT OUTER JOIN ", "\r\nRIGHT OUTER JOIN\r\n    "},
    {" RIGHT JOIN ", "\r\nRIGHT JOIN\r\n    "},
    {" INNER JOIN ", "\r\nINNER JOIN\r\n    "},
    {" OUTER JOIN ", "\r\nOUTER JOIN\r\n    "},
    {" JOIN ", "\r\nJOIN\r\n    "},
    {" FOR ", "\r\nFOR "},
    {" WHERE ", "\r\nWHERE\r\n    "},
    {" ORDER BY ", "\r\nORDER BY\r\n    "},
    {" GROUP BY ", "\r\nGROUP BY\r\n    "},
    {" OPTIMIZE ", "\r\nOPTIMIZE "},
    {" LIMIT ", "\r\nLIMIT "},
};

QString Layout(const QString& masked)
{
    QString text = masked;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text = CollapseBlanks(text.trimmed());

    QString head, rest;
    const qsizetype distinct = text.indexOf(QStringLiteral("DISTINCT "));
    const qsizetype select = text.indexOf(QStringLiteral("SELECT "));
    if (distinct > 0) {
        head = QStringLiteral("SELECT DISTINCT");
        rest = text.mid(distinct + 8).trimmed();
    } else if (select >= 0) {
        head = QStringLiteral("SELECT");
        rest = text.mid(select + 6).trimmed();
    } else {
        return text;
    }

    QStringList columns;
    const qsizetype from = rest.indexOf(QStringLiteral(" FROM "));
    if (from >= 0) {
        columns = rest.left(from).split(QLatin1Char(','));
        rest = rest.mid(from);
    }
    QString result = head + QLatin1Char(' ');
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            result += QStringLiteral(", ");
        if (i % 8 == 0)
            result += QStringLiteral("\r\n    ");
        result += columns[i].trimmed();
    }
    for (const Break& b : kBreaks)
        rest.replace(QLatin1String(b.find), QLatin1String(b.replace));
    return result + rest;
}

}  // namespace

QString FormatSql(const QString& statement)
{
    QString masked;
    QStringList literals;
    if (!MaskLiterals(statement, masked, literals))
        return statement;
    const QString result = Unmask(Layout(masked), literals);
    return WithoutBlanks(statement) == WithoutBlanks(result) ? result : statement;
}

}  // namespace CQoTools
