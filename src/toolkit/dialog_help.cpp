#include "toolkit/dialog_help.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {
std::function<void(const QString&, int)>& Opener()
{
    static std::function<void(const QString&, int)> opener;
    return opener;
}
}  // namespace

void SetDialogHelp(std::function<void(const QString& topic, int context)> opener) { Opener() = std::move(opener); }

void OpenDialogHelp(const QString& topic, int context)
{
    if (Opener())
        Opener()(topic, context);
}

void InstallHelp(QWidget* dialog, const QString& topic, int context)
{
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, dialog);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, dialog, [topic, context] {
        if (Opener())
            Opener()(topic, context);
    });
}
