#include "foundation/sql_compare.h"

#include "foundation/texts.h"

#include <algorithm>
#include <array>

namespace {

// A statement prepared for keyword searches: the text with CR LF as one blank, and beside it an upper-case
// copy in which quoted text and (optionally) parenthesised text are blanked out, so that searching the copy
// finds only keywords of the level that matters while positions stay those of the text.
struct Prepared {
    QString text;
    QString mask;
};

Prepared prepare(const QString& statement, bool maskParentheses)
{
    Prepared p;
    p.text = statement;
    p.text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    p.mask = p.text.toUpper();
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < p.mask.size(); ++i) {
        QChar c = p.mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                p.mask[i] = u'_';
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (maskParentheses && c == u'(') {
            ++depth;
        } else if (maskParentheses && c == u')' && depth > 0) {
            --depth;
            if (!depth)
                continue;
        }
        if (depth > 0 && quote.isNull() && c != u'(')
            p.mask[i] = u'_';
    }
    return p;
}

bool word_char(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The top-level branches of a statement joined by UNION, EXCEPT or INTERSECT.
QStringList branches(const QString& statement)
{
    Prepared p = prepare(statement, true);
    static const std::array<QLatin1String, 3> joins = {
        QLatin1String("UNION"), QLatin1String("EXCEPT"), QLatin1String("INTERSECT")};
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < p.mask.size(); ++i) {
        if (i > 0 && word_char(p.mask[i - 1]))
            continue;
        for (const auto& join : joins) {
            qsizetype end = i + join.size();
            if (QStringView(p.mask).mid(i).startsWith(join) && (end >= p.mask.size() || !word_char(p.mask[end]))) {
                parts.append(p.text.mid(start, i - start));
                start = end;
                i = end - 1;
                break;
            }
        }
    }
    parts.append(p.text.mid(start));
    return parts;
}

// The position of the earliest keyword at or after from, or -1; the cost is the distance scanned.
template <size_t N> qsizetype earliest(const QString& mask, qsizetype from, const std::array<const char*, N>& words)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < mask.size(); ++i)
        for (const char* word : words)
            if (QStringView(mask).mid(i).startsWith(QLatin1String(word)))
                return i;
    return -1;
}

const std::array<const char*, 9> join_words = {"JOIN ", "INNER JOIN ", "OUTER JOIN ", "LEFT INNER JOIN ",
    "LEFT OUTER JOIN ", "RIGHT INNER JOIN ", "RIGHT OUTER JOIN ", "LEFT JOIN ", "RIGHT JOIN "};
const std::array<const char*, 9> join_cuts = {" LEFT INNER JOIN ", " LEFT OUTER JOIN ", " LEFT JOIN ",
    " RIGHT INNER JOIN ", " RIGHT OUTER JOIN ", " RIGHT JOIN ", " INNER JOIN ", " OUTER JOIN ", " JOIN "};
const std::array<const char*, 6> clause_ends = {
    " FOR ", " WHERE ", " ORDER BY ", " GROUP BY ", " OPTIMIZE ", " LIMIT "};
const std::array<const char*, 17> item_ends = {",", " FROM ", " LEFT INNER JOIN ", " LEFT OUTER JOIN ", " LEFT JOIN ",
    " RIGHT INNER JOIN ", " RIGHT OUTER JOIN ", " RIGHT JOIN ", " INNER JOIN ", " OUTER JOIN ", " JOIN ", " FOR ",
    " WHERE ", " ORDER BY ", " GROUP BY ", " OPTIMIZE ", " LIMIT "};
const std::array<const char*, 16> after_on = {",", " LEFT INNER JOIN ", " LEFT OUTER JOIN ", " LEFT JOIN ",
    " RIGHT INNER JOIN ", " RIGHT OUTER JOIN ", " RIGHT JOIN ", " INNER JOIN ", " OUTER JOIN ", " JOIN ", " FOR ",
    " WHERE ", " ORDER BY ", " GROUP BY ", " OPTIMIZE ", " LIMIT "};

QStringList columns_of(const QString& branch)
{
    Prepared p = prepare(branch, false);
    qsizetype at = p.mask.indexOf(QLatin1String("SELECT "));
    if (at < 0)
        return {};
    at += 7;
    while (at < p.mask.size() && p.mask[at].isSpace())
        ++at;
    if (QStringView(p.mask).mid(at).startsWith(QLatin1String("DISTINCT ")))
        at += 9;
    while (at < p.mask.size() && p.mask[at].isSpace())
        ++at;
    qsizetype from = p.mask.indexOf(QLatin1String(" FROM "), at);
    // A FROM right at the start of the trimmed rest leaves no columns.
    if (from < 0 || from <= at)
        return {};
    QString list = p.text.mid(at, from - at).trimmed();
    QStringList columns = CQoTools::Split2List(list, QStringLiteral(","), false);
    for (QString& column : columns)
        column = column.trimmed();
    return columns;
}

QStringList tables_of(const QString& branch)
{
    Prepared p = prepare(branch.toUpper(), false);
    const QString& text = p.text;
    const QString& mask = p.mask;
    qsizetype from = mask.indexOf(QLatin1String(" FROM "));
    if (from <= 0)
        return {};
    QStringList tables;
    qsizetype pos = from + 6;
    qsizetype nextOn = -2;
    auto skip_blanks = [&] {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    };
    auto at = [&](const char* word) { return QStringView(mask).mid(pos).startsWith(QLatin1String(word)); };
    while (true) {
        skip_blanks();
        if (pos >= text.size() || at("WHERE ") || at("FOR ") || at("ORDER BY ") || at("GROUP BY ") || at("OPTIMIZE ") ||
            at("LIMIT "))
            break;
        const char* join = nullptr;
        for (const char* word : join_words)
            if (at(word))
                join = word;
        if (join) {
            pos += static_cast<qsizetype>(std::strlen(join));
            skip_blanks();
            // The next " ON " is looked up once and reused until passed, so many joins stay linear.
            if (nextOn != -1 && nextOn < pos + 1)
                nextOn = mask.indexOf(QLatin1String(" ON "), pos + 1);
            if (nextOn > pos) {
                tables.append(text.mid(pos, nextOn - pos).trimmed());
                pos = nextOn + 4;
                qsizetype cut = earliest(mask, pos, after_on);
                if (cut < 0)
                    break;
                pos = cut;
                // A comma after the join condition starts a further table of the list.
                if (mask[pos] == u',')
                    ++pos;
                continue;
            }
            continue;
        }
        qsizetype end = earliest(mask, pos + 1, item_ends);
        if (end < 0) {
            tables.append(text.mid(pos).trimmed());
            break;
        }
        tables.append(text.mid(pos, end - pos).trimmed());
        pos = end;
        skip_blanks();
        if (pos < text.size() && text[pos] == u',')
            ++pos;
    }
    return tables;
}

}  // namespace

namespace CQoTools {

QStringList GetSqlColumns(const QString& statement) { return columns_of(branches(statement).front()); }

QStringList GetSqlTables(const QString& statement) { return tables_of(branches(statement).front()); }

bool SqlStatementsDiffer(const QString& first, const QString& second)
{
    const QStringList a = branches(first);
    const QStringList b = branches(second);
    if (a.size() != b.size())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (columns_of(a[i]) != columns_of(b[i]) || tables_of(a[i]) != tables_of(b[i]))
            return true;
    return false;
}

QString CompressBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool previous = false;
    for (QChar c : text) {
        bool blank = c == u' ' || c == u'\t';
        if (!(blank && previous))
            out += c;
        previous = blank;
    }
    return out;
}

}  // namespace CQoTools
