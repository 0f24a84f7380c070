#include "toolkit/dialog_help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

std::function<void(const QString&, int)>& Opener()
{
    static std::function<void(const QString&, int)> opener;
    return opener;
}

// A widget's declared topic, kept as its child so that it goes with the widget.
class HelpDeclaration : public QObject {
public:
    HelpDeclaration(QWidget* widget, std::function<HelpTopic()> current) : QObject(widget), current(std::move(current))
    {
    }
    std::function<HelpTopic()> current;
};

HelpDeclaration* DeclarationOf(const QWidget* widget)
{
    // Not findChild: without a meta-object of its own it would take any child for a declaration.
    for (QObject* child : widget->children())
        if (auto* declared = dynamic_cast<HelpDeclaration*>(child))
            return declared;
    return nullptr;
}

bool IsHelpKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_asking || !watched->isWidgetType() || !IsHelpKey(event))
            return false;
        event->accept();
        // Holding the key down would start a viewer for every repeat.
        if (static_cast<QKeyEvent*>(event)->isAutoRepeat())
            return true;
        auto* widget = static_cast<QWidget*>(watched);
        for (QWidget* at = widget; at; at = at->isWindow() ? nullptr : at->parentWidget())
            if (const HelpDeclaration* declared = DeclarationOf(at)) {
                const HelpTopic topic = declared->current();
                OpenDialogHelp(topic.topic, topic.context);
                return true;
            }
        // Windows that answer F1 in their own key handling keep doing so; the copy tells whether one did.
        const std::unique_ptr<QEvent> copy(event->clone());
        m_asking = true;
        QCoreApplication::sendEvent(widget, copy.get());
        m_asking = false;
        if (!copy->isAccepted())
            OpenDialogHelp({}, 0);
        return true;
    }

private:
    bool m_asking = false;
};

}  // namespace

void SetDialogHelp(std::function<void(const QString& topic, int context)> opener) { Opener() = std::move(opener); }

void OpenDialogHelp(const QString& topic, int context)
{
    if (Opener())
        Opener()(topic, context);
}

void InstallHelp(QWidget* widget, const QString& topic, int context)
{
    InstallHelp(widget, [topic, context] { return HelpTopic {topic, context}; });
}

void InstallHelp(QWidget* widget, std::function<HelpTopic()> current)
{
    delete DeclarationOf(widget);
    new HelpDeclaration(widget, std::move(current));
    InstallHelpKey();
}

void InstallHelpKey()
{
    static QPointer<HelpKey> key;
    if (!key && qApp) {
        key = new HelpKey(qApp);
        qApp->installEventFilter(key);
    }
}
