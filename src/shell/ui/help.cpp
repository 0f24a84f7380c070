#include "shell/ui/help.h"

#include "foundation/log.h"
#include "toolkit/dialog_help.h"
#include "toolkit/opener.h"

#include <QFileInfo>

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
    // The browser itself takes the address: the desktop's own opener would drop the topic's query.
    const QStringList program = TheOpener().ProgramFor(m_files.file);
    if (program.isEmpty()) {
        QO_TRACE("failed to find HTML executable");
        return;
    }
    // An argument of its own needs no quotes; the trace shows the address as the command line would.
    const QString address = help::Address(m_files, topic).toString(QUrl::FullyEncoded);
    if (!QFileInfo::exists(m_files.file) || !TheOpener().StartProgram(program.first(), program.mid(1) << address).ok)
        QO_TRACE("failed to open HTML help file: \"" + address + "\"");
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

void UseHelp(CHelp* help)
{
    SetHelp(help);
    if (!help) {
        SetDialogHelp({});
        return;
    }
    SetDialogHelp([](const QString& topic, int context) {
        if (!g_help)
            return;
        if (topic.isEmpty())
            g_help->ShowContents();
        else
            g_help->ShowTopic(topic, context ? context : help::ContextOf(topic));
    });
    InstallHelpKey();
}
CHelp* GetHelp() { return g_help; }

namespace {
CHelp HelpOf(const help::Files& files) { return CHelp(files.kind, files.file); }
}  // namespace

ScopedHelp::ScopedHelp(const QString& helpFormat, const QString& programFolder)
    : m_help(HelpOf(help::ChooseFiles(helpFormat, programFolder)))
{
    UseHelp(&m_help);
}

ScopedHelp::~ScopedHelp() { UseHelp(nullptr); }

void ShowHelpTopic(const QString& topic) { OpenDialogHelp(topic, 0); }

void AddHelpKey(QWidget* widget, const char* topic)
{
    const QString name = QString::fromLatin1(topic);
    InstallHelp(widget, name, help::ContextOf(name));
}
