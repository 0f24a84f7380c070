// Which variables of a script hold secrets. A misspelt logon line still carries the user and the password it
// was written for, so the tests look at what a line means to do, not only at its keyword, and err towards a
// secret: one masked too many only hides a value from the log.
#include "batch/bif_parser.h"
#include "batch/statements.h"

#include "foundation/connection_password.h"
#include "foundation/secret_text.h"

#include <algorithm>
#include <vector>

namespace {

QString Letters(QStringView text)
{
    QString letters;
    for (QChar c : text)
        if (c.isLetter())
            letters += c.toLower();
    return letters;
}

// The number of letters changed, left out, added or swapped with a neighbour that make b of a.
qsizetype Edits(const QString& a, const QString& b)
{
    // Rows of the table for a's first i - 2, i - 1 and i letters against every beginning of b.
    std::vector<qsizetype> before(size_t(b.size() + 1)), last(size_t(b.size() + 1)), row(size_t(b.size() + 1));
    for (qsizetype j = 0; j <= b.size(); ++j)
        last[size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const size_t at = size_t(j);
            qsizetype best = std::min({last[at] + 1, row[at - 1] + 1, last[at - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[at - 2] + 1);
            row[at] = best;
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[size_t(b.size())];
}

// Where a line's value starts: at its "=" or, when it has none, at its first quote; the line's end otherwise.
qsizetype ValueStart(QStringView line)
{
    qsizetype at = 0;
    while (at < line.size() && line[at] != u'=' && line[at] != u'\'' && line[at] != u'"')
        ++at;
    return at;
}

// Whether the words before a line's value are meant as a logon's keyword: letters only, they spell logon or
// pkilogon but for one letter ("logn", "login"), or with other signs between ("log on", "logon:", a no-break
// space after it); or but for two when the value has the three parts of a logon ("lgoonn", "logggon").
bool MeantAsLogon(QStringView head, QStringView value)
{
    const QString letters = Letters(head);
    const qsizetype edits =
        std::min(Edits(letters, QStringLiteral("logon")), Edits(letters, QStringLiteral("pkilogon")));
    return edits <= 1 || (edits == 2 && (value.count(u';') == 2 || value.count(u',') == 2));
}

// Where the value of a line meant as a logon starts; -1 for any other line. A line that lacks its "="
// ("logon STANDIN;^U^;^P^", "logon: ...") has its keyword in its first word or its first two.
qsizetype LogonValueStart(QStringView line)
{
    const qsizetype start = ValueStart(line);
    if (start < line.size() && MeantAsLogon(line.left(start), line.sliced(start)))
        return start;
    qsizetype at = 0;
    for (int words = 0; words < 2; ++words) {
        while (at < line.size() && line[at].isSpace())
            ++at;
        while (at < line.size() && !line[at].isSpace() && line[at] != u';' && line[at] != u':')
            ++at;
        while (at < line.size() && line[at] == u':')
            ++at;
        if (MeantAsLogon(line.left(at), line.sliced(at)))
            return at;
    }
    return -1;
}

// Whether the text refers to the variable, in any case, also with blanks inside the carets ("^ P ^").
bool RefersTo(QStringView text, const QString& name)
{
    for (qsizetype at = text.indexOf(u'^'); at >= 0; at = text.indexOf(u'^', at + 1)) {
        qsizetype start = at + 1;
        while (start < text.size() && text[start].isSpace())
            ++start;
        if (!text.sliced(start).startsWith(name, Qt::CaseInsensitive))
            continue;
        qsizetype end = start + name.size();
        while (end < text.size() && text[end].isSpace())
            ++end;
        if (end < text.size() && text[end] == u'^')
            return true;
    }
    return false;
}

// The user and password places of a value of three parts, as a logon splits it: what follows its last semicolon
// but one. Empty when the value has fewer parts.
QStringView UserAndPassword(QStringView line)
{
    const QStringView value = line.sliced(std::min(ValueStart(line) + 1, line.size()));
    const qsizetype last = value.lastIndexOf(u';');
    const qsizetype before = last > 0 ? value.lastIndexOf(u';', last - 1) : -1;
    return before > 0 ? value.sliced(before + 1) : QStringView();
}

}  // namespace

std::set<QString> CBifParser::SecretVariables() const
{
    std::set<QString> names;
    std::vector<QString> passwords;
    for (const QString& line : m_lstLines) {
        const qsizetype start = LogonValueStart(line);
        const bool logon = start >= 0;
        const QStringView places = logon ? QStringView(line) : UserAndPassword(line);
        if (places.isEmpty())
            continue;
        for (const auto& entry : m_mapVariables)
            if (RefersTo(places, entry.first))
                names.insert(entry.first.toUpper());
        if (!logon)
            continue;
        // The password that the line writes out, its references replaced, as the logon reads it.
        QString text = line.mid(start);
        if (!text.startsWith(u'='))
            text.prepend(u'=');
        ReplaceVariables(text);
        QString value, config, user, password;
        if (TakeValue(text, value) && CBifCmdLogon::SplitValue(value, config, user, password) && !password.isEmpty())
            passwords.push_back(password);
        for (QString* used : {&text, &value, &config, &user, &password})
            CQoTools::WipeText(*used);
    }
    for (const auto& [name, raw] : m_mapVariables) {
        QString value = raw.trimmed();
        bool secret = CQoTools::NameSaysPassword(name);
        for (auto p = passwords.begin(); !secret && !value.isEmpty() && p != passwords.end(); ++p)
            secret = p->contains(value) || value.contains(*p);
        if (secret)
            names.insert(name.toUpper());
        CQoTools::WipeText(value);
    }
    for (QString& password : passwords)
        CQoTools::WipeText(password);
    return names;
}
