#include "shell/dialog_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace rules {

std::optional<PasswordProblem> CheckNewPassword(
    const QString& current, const QString& newPassword, const QString& repeated)
{
    if (newPassword.isEmpty())
        return PasswordProblem {QStringLiteral("No password is entered."), false};
    if (repeated.isEmpty())
        return PasswordProblem {QStringLiteral("You must repeat the password in the second field."), true};
    if (newPassword != repeated)
        return PasswordProblem {
            QStringLiteral("The passwords you have entered do not match. Please type them again."), false};
    if (newPassword == current)
        return PasswordProblem {
            QStringLiteral("The old and new passwords are the same. Please enter a different pasword."), false};
    return std::nullopt;
}

std::optional<int> ParseReloadLimit(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d{1,10})"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = match.captured(1).toLongLong(&ok);
    if (!ok || value < 1 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QStringList FirstStartCodePages(const QStringList& tables, const QStringList& customPages)
{
    QStringList pages;
    for (const QString& table : tables)
        if (!table.contains(QLatin1String("930<->943")) && !table.contains(QLatin1String("939<->943")))
            pages << table;
    QStringList custom = customPages;
    std::sort(custom.begin(), custom.end());
    return pages + custom;
}

QString FirstStartPreselection(const QString& language)
{
    static const std::pair<const char*, const char*> kByLanguage[] = {
        {"en", "USA, Canada, Brazil (IBM-037)"},
        {"de", "Germany, Austria (IBM-273)"},
        {"fr", "France (IBM-297)"},
        {"sv", "Finland, Sweden (IBM-278)"},
        {"nl", "Belgium (IBM-274)"},
        {"nn", "Denmark, Norway (IBM-1142)"},
        {"he", "HEBREW (424<->1255)"},
        {"it", "Italy (IBM-280)"},
        {"ja", "Japan (930<->932)"},
        {"pt", "Portugal (IBM-282)"},
        {"es", "Spain, Latin America (IBM-284)"},
    };
    for (const auto& [code, entry] : kByLanguage)
        if (language == QLatin1String(code))
            return QString::fromLatin1(entry);
    return QStringLiteral("Germany, Austria (IBM-273)");
}

}  // namespace rules
