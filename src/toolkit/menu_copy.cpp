#include "toolkit/menu_copy.h"

#include <QMenu>

namespace {

void CopyEntries(QMenu& target, const QMenu& source)
{
    for (QAction* entry : source.actions()) {
        if (entry->isSeparator()) {
            target.addSeparator();
            continue;
        }
        if (QMenu* sub = entry->menu()) {
            QMenu* copy = target.addMenu(entry->text());
            copy->setEnabled(entry->isEnabled());
            CopyEntries(*copy, *sub);
            continue;
        }
        QAction* copy = target.addAction(entry->icon(), entry->text());
        copy->setData(entry->data());
        copy->setEnabled(entry->isEnabled());
        copy->setCheckable(entry->isCheckable());
        copy->setChecked(entry->isChecked());
        copy->setVisible(entry->isVisible());
        // Choosing the copy does what choosing the original does.
        QObject::connect(copy, &QAction::triggered, entry, &QAction::trigger);
    }
}

}  // namespace

bool CQoTools::CopyMenu(QMenu& target, const QMenu& source)
{
    if (!target.actions().isEmpty() && !source.actions().isEmpty())
        target.addSeparator();
    CopyEntries(target, source);
    return true;
}
