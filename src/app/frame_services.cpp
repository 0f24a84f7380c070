#include "app/frame_services.h"

#include "app/batch_start.h"
#include "app/qorin_app.h"
#include "batch/ui/bif_view.h"
#include "foundation/log.h"
#include "shell/session.h"
#include "shell/ui/help.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/row_details_dialog.h"
#include "shell/ui/stat_dialog.h"

#include <QComboBox>
#include <QDockWidget>

FrameServices::FrameServices(
    CQorinApp& app, Session& session, const std::unique_ptr<CMainFrame>& frame, std::function<void()> publishSession)
    : m_app(app), m_session(session), m_frame(frame), m_publish(std::move(publishSession))
{
}

void FrameServices::RunLineCommand(
    const requests::LineCommand& command, const QString& title, const QString& header, QWidget* parent)
{
    if (m_frame)
        m_frame->RunLineCommand(command, title, header, parent ? parent : m_frame.get());
}

void FrameServices::RunDepByLevel(const QString& title, const QString& graphId, int predLevel, int succLevel,
    const QStringList& keys, QWidget* parent)
{
    if (m_frame)
        m_frame->RunDepByLevel(title, graphId, predLevel, succLevel, keys, parent);
}

ProgramServices::Rerun FrameServices::RerunSearch(
    int display, const CSearchRequest& request, int kind, int version, QWidget* parent)
{
    if (!m_frame)
        return Rerun::Done;
    const CMainFrame::Rerun answer = m_frame->RerunSearch(display, request, kind, version, parent);
    return answer == CMainFrame::Rerun::TryAgain ? Rerun::TryAgain : Rerun::Done;
}

DocumentView* FrameServices::CreateDocument(int kind, const QString& title, documents::DocumentPayload payload)
{
    return m_frame ? m_frame->CreateDocument(kind, title, std::move(payload)) : nullptr;
}

DocumentView* FrameServices::CreateDocumentFromData(int kind, const QString& title, DocumentParts parts)
{
    return m_frame ? m_frame->CreateDocumentFromData(kind, title, std::move(parts)) : nullptr;
}

const CTcpHPSayVersion* FrameServices::ServerVersion() const { return m_session.version.get(); }

bool FrameServices::Connected() const { return m_session.Connected(); }

CTcp* FrameServices::Connection() const { return m_session.tcp.get(); }

void FrameServices::PublishSession()
{
    if (m_publish)
        m_publish();
}

CCfg& FrameServices::Config() { return m_app.m_cfg; }

QPrinter& FrameServices::Printer() { return m_app.Printer(); }

QPrintDialog* FrameServices::GetPrintDialog(QWidget* parent) { return m_app.GetPrintDialog(parent); }

void FrameServices::ShowHelp(const QString& topic) { ShowHelpTopic(topic); }

void FrameServices::ShowStatistics(const CQorinDocTab& document, QWidget* parent)
{
    CStat dialog(document, parent);
    dialog.exec();
}

void FrameServices::ShowRowDetails(const CQorinDocTab& document, int row, QWidget* parent)
{
    CRowDetails dialog(details::FromGridRow(document, size_t(row)), parent);
    dialog.exec();
}

void FrameServices::ShowDetails(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent)
{
    CRowDetails dialog(details::Items(pairs.begin(), pairs.end()), parent);
    dialog.exec();
}

ScriptViewServices FrameServices::ScriptFrameParts()
{
    CMainFrame& frame = *m_frame;
    Session& session = m_session;
    CQorinApp& app = m_app;
    ScriptViewServices services;
    QComboBox* sets = frame.findChild<QComboBox*>(QStringLiteral("variable_sets"));
    services.currentVariableSet = [sets] { return sets ? sets->currentText() : QString(); };
    services.refreshVariableSets = [&frame] { frame.RefreshVariableSets(); };
    services.showOutput = [&frame] {
        if (QDockWidget* pane = frame.Pane(QStringLiteral("ID_VIEW_OUTPUT")))
            pane->show();
        CLog::Process().ClearOutputBar();
    };
    services.takeLogon = [&session] {
        ScriptLogon logon;
        logon.tcp = std::move(session.tcp);
        logon.version = std::move(session.version);
        logon.displayNames = std::move(session.displayNames);
        logon.displayVersions = std::move(session.displayVersions);
        logon.displayTexts = std::move(session.displayTexts);
        return logon;
    };
    services.giveLogon = [&session](ScriptLogon logon) {
        session.tcp = std::move(logon.tcp);
        session.version = std::move(logon.version);
        session.displayNames = std::move(logon.displayNames);
        session.displayVersions = std::move(logon.displayVersions);
        session.displayTexts = std::move(logon.displayTexts);
    };
    // pkilogon: the card and key dialog of the interactive logon, taking the script's key when it names one.
    services.host.chooseKey = [&app, &session, &frame](
                                  QWidget* parent, int keyType, const QString& keyName, QString& key) {
        return ChooseScriptKey(app, &session, frame.Settings().pki, parent, true, keyType, keyName, key);
    };
    services.mainWindow = [&frame] { return &frame; };
    return services;
}
