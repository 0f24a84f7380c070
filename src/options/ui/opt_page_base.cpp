#include "options/ui/opt_page_base.h"

#include "foundation/message_boxes.h"

#include <QDialog>
#include <QKeyEvent>

COptPageBase::COptPageBase(int templateId, OptPage kind, OptContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_templateId(templateId), m_kind(kind)
{
}

COptPageBase::~COptPageBase() = default;

bool COptPageBase::Passes(const std::optional<OptFault>& fault)
{
    if (!fault)
        return true;
    CQoTools::MessageBoxError(fault->message);
    if (auto* control = findChild<QWidget*>(fault->control))
        control->setFocus();
    return false;
}

void COptPageBase::keyPressEvent(QKeyEvent* event)
{
    auto* dialog = qobject_cast<QDialog*>(window());
    if (dialog && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        dialog->accept();
        return;
    }
    if (dialog && event->key() == Qt::Key_Escape) {
        dialog->reject();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool COptPageBase::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (m_context.help)
            m_context.help(OptionHelpTopic(m_kind));
        return true;
    }
    return QWidget::event(event);
}
