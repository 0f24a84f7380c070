// Which variables of a script hold secrets. A misspelt logon line still carries the user and the password it
// was written for, so the tests look at what a line means to do, not only at its keyword, and err towards a
// secret: one masked too many only hides a value from the log.
#include "batch/bif_parser.h"
#include "batch/statements.h"

#include "foundation/connection_password.h"
#include "foundation/secret_text.h"

#include <algorithm>
#include <cstdlib>

namespace {

QString Letters(QStringView text)
{
    QString letters;
    for (QChar c : text)
        if (c.isLetter())
            letters += c.toLower();
    return letters;
}

// Whether a and b differ by at most one letter changed, left out, added or swapped with its neighbour.
bool OneEditApart(const QString& a, const QString& b)
{
    if (std::abs(a.size() - b.size()) > 1)
        return false;
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() || i == b.size())
        return true;
    const QStringView restA = QStringView(a).sliced(i), restB = QStringView(b).sliced(i);
    if (restA.sliced(1) == restB.sliced(1) || restA.sliced(1) == restB || restA == restB.sliced(1))
        return true;
    return restA.size() > 1 && restB.size() > 1 && restA[0] == restB[1] && restA[1] == restB[0] &&
        restA.sliced(2) == restB.sliced(2);
}

// Where a line's value starts: at its "=" or, when it has none, at its first quote; the line's end otherwise.
qsizetype ValueStart(QStringView line)
{
    qsizetype at = 0;
    while (at < line.size() && line[at] != u'=' && line[at] != u'\'' && line[at] != u'"')
        ++at;
    return at;
}

// A line meant as a logon: the words before its value, letters only, spell logon or pkilogon but for one
// letter ("logn", "login"), or with other signs between ("log on", "logon:", a no-break space after it).
bool MeantAsLogon(const QString& line)
{
    const QString head = Letters(QStringView(line).left(ValueStart(line)));
    return OneEditApart(head, QStringLiteral("logon")) || OneEditApart(head, QStringLiteral("pkilogon"));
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
        const bool logon = MeantAsLogon(line);
        const QStringView places = logon ? QStringView(line) : UserAndPassword(line);
        if (places.isEmpty())
            continue;
        for (const auto& entry : m_mapVariables)
            if (RefersTo(places, entry.first))
                names.insert(entry.first.toUpper());
        if (!logon)
            continue;
        // The password that the line writes out, its references replaced, as the logon reads it.
        const qsizetype start = ValueStart(line);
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
