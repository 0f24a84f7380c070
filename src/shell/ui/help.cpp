#include "shell/ui/help.h"

#include "foundation/log.h"
#include "toolkit/opener.h"

#include <QShortcut>
#include <QWidget>

namespace {
CHelp* g_help = nullptr;
}

CHelp::CHelp(const QString& kind, const QString& file) : m_files {kind, file} { }

void CHelp::Open(const QString& topic)
{
    const QUrl address = help::Address(m_files, topic);
    const OpenResult result = TheOpener().OpenUrl(address);
    if (result.ok)
        return;
    if (m_files.kind == QLatin1String("PDF"))
        QO_TRACE("failed to open PDF help file: " + m_files.file);
    else if (m_files.kind == QLatin1String("HTML"))
        QO_TRACE("failed to open HTML help file: \"" + address.toString() + "\"");
    else
        QO_TRACE("failed to open help file: " + m_files.file + ": " + result.error);
}

void CHelp::ShowTopic(const QString& topic, int /*context*/) { Open(topic); }

void CHelp::ShowContents() { Open({}); }

void SetHelp(CHelp* help) { g_help = help; }
CHelp* GetHelp() { return g_help; }

void ShowHelpTopic(const QString& topic)
{
    if (!g_help)
        return;
    if (topic.isEmpty())
        g_help->ShowContents();
    else
        g_help->ShowTopic(topic, help::ContextOf(topic));
}

void AddHelpKey(QWidget* widget, const char* topic)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), widget);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    const QString name = QString::fromLatin1(topic);
    QObject::connect(key, &QShortcut::activated, widget, [name] { ShowHelpTopic(name); });
}
