#include "shell/ui/help.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "toolkit/dialog_help.h"
#include "toolkit/opener.h"

#include <QDir>
#include <QFileInfo>

namespace {
CHelp* g_help = nullptr;

// A help that does not open says so, with the page, which a browser opens by hand as well.
void ReportUnopened(const QString& page, const QString& why)
{
    CQoTools::MessageBoxError(
        QStringLiteral("The help could not be opened (%1).\n\nYou can open this page by hand:\n%2").arg(why, page));
}

// The viewer ends later than the launcher returns, when the launcher that asked may be gone: it keeps the page.
StartFailure ReportLateFailure(const QString& page)
{
    return [page](const QString& why) {
        QO_TRACE("the help viewer failed: " + why);
        ReportUnopened(page, why);
    };
}

OpenResult MissingFile(const QString& file)
{
    return {false, QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(file))};
}

}  // namespace

CHelp::CHelp(const QString& kind, const QString& file) : m_files {kind, file} { }

bool CHelp::Open(const QString& topic)
{
    const QString page = help::PagePath(m_files, topic);
    // A viewer started for a missing file would fail where nobody sees it.
    const OpenResult opened = QFileInfo::exists(m_files.file)
        ? TheOpener().OpenUrlWatched(help::Address(m_files, topic), ReportLateFailure(page))
        : MissingFile(m_files.file);
    if (!opened.ok)
        ReportUnopened(page, opened.error);
    return opened.ok;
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
    const QString page = help::PagePath(m_files, topic);
    // The browser itself takes the address: the desktop's own opener would drop the topic's query.
    const QStringList program = TheOpener().ProgramFor(m_files.file);
    if (program.isEmpty()) {
        QO_TRACE("failed to find HTML executable");
        ReportUnopened(page, QStringLiteral("no program is registered to show HTML pages"));
        return;
    }
    // An argument of its own needs no quotes; the trace shows the address as the command line would.
    const QString address = help::Address(m_files, topic).toString(QUrl::FullyEncoded);
    const OpenResult opened = QFileInfo::exists(m_files.file)
        ? TheOpener().StartProgramWatched(program.first(), program.mid(1) << address, ReportLateFailure(page))
        : MissingFile(m_files.file);
    if (!opened.ok) {
        QO_TRACE("failed to open HTML help file: \"" + address + "\"");
        ReportUnopened(page, opened.error);
    }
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
