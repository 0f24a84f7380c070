#include "foundation/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace CQoTools {

bool CopyToClipboard(const QString& text)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}

}  // namespace CQoTools
