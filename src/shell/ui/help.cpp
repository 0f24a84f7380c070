#include "shell/ui/help.h"

#include "foundation/log.h"
#include "toolkit/opener.h"

#include <QFileInfo>
#include <QShortcut>
#include <QWidget>

namespace {
CHelp* g_help = nullptr;
}

CHelp::CHelp(const QString& kind, const QString& file) : m_files {kind, file} { }

bool CHelp::Open(const QString& topic)
{
    // A viewer started for a missing file would fail where nobody sees it.
    if (!QFileInfo::exists(m_files.file))
        return false;
    return TheOpener().OpenUrl(help::Address(m_files, topic)).ok;
}

void CHelp::ShowPDF(const QString& topic)
{
    // No reader here opens a named destination, so a topic opens the document at its start.
    if (!topic.isEmpty())
        QO_TRACE("failed to start Acrobat reader in context sensitive mode: " + m_files.file);
    if (!Open({}))
        QO_TRACE("failed to open PDF help file: " + m_files.file);
}

void CHelp::ShowHTML(const QString& topic)
{
    if (!TheOpener().CanOpenUrls()) {
        QO_TRACE("failed to find HTML executable");
        return;
    }
    if (!Open(topic))
        QO_TRACE("failed to open HTML help file: \"" + help::Address(m_files, topic).toString() + "\"");
}

void CHelp::ShowTopic(const QString& topic, int /*context*/)
{
    if (m_files.kind == QLatin1String("PDF"))
        ShowPDF(topic);
    else if (m_files.kind == QLatin1String("HTML"))
        ShowHTML(topic);
    else if (!Open(topic))
        QO_TRACE("failed to open help file: " + m_files.file);
}

void CHelp::ShowContents() { ShowTopic({}); }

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
