#pragma once
// The checks of the small logon-time dialogs, free of their windows.

#include <QString>
#include <QStringList>

#include <optional>

namespace rules {

// The new-password check: nothing when the two may be taken, else the message and whether the focus goes to
// the repeated field (else to the new one). Texts are compared as typed, case counting.
struct PasswordProblem {
    QString message;
    bool focusRepeat = false;
};
std::optional<PasswordProblem> CheckNewPassword(
    const QString& current, const QString& newPassword, const QString& repeated);

// A new line limit: leading decimal digits (a sign allowed) that read as at least 1; trailing letters are
// ignored. Nothing for anything else.
std::optional<int> ParseReloadLimit(const QString& text);

// The first start's code pages: the library's tables without the 930/939<->943 ones, then the custom
// pages by name.
QStringList FirstStartCodePages(const QStringList& tables, const QStringList& customPages);
// The entry preselected for a two-letter language.
QString FirstStartPreselection(const QString& language);

}  // namespace rules
