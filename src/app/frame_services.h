#pragma once
// What the views ask of the program, answered by the main frame (requests, new documents, the session) and
// the application (configuration, printer); the views are handed it by their factories.

#include "tables/program_services.h"

#include <functional>
#include <memory>

class CMainFrame;
class CQorinApp;
struct ScriptViewServices;
struct Session;

class FrameServices : public ProgramServices {
public:
    // The frame is made after the factories are registered and is there whenever a view is made.
    FrameServices(CQorinApp& app, Session& session, const std::unique_ptr<CMainFrame>& frame,
        std::function<void()> publishSession);

    void RunLineCommand(
        const requests::LineCommand& command, const QString& title, const QString& header, QWidget* parent) override;
    void RunDepByLevel(const QString& title, const QString& graphId, int predLevel, int succLevel,
        const QStringList& keys, QWidget* parent) override;
    Rerun RerunSearch(int display, const CSearchRequest& request, int kind, int version, QWidget* parent) override;
    DocumentView* CreateDocument(int kind, const QString& title, documents::DocumentPayload payload) override;
    DocumentView* CreateDocumentFromData(int kind, const QString& title, DocumentParts parts) override;
    const CTcpHPSayVersion* ServerVersion() const override;
    bool Connected() const override;
    CTcp* Connection() const override;
    void PublishSession() override;
    CCfg& Config() override;
    QPrinter& Printer() override;
    QPrintDialog* GetPrintDialog(QWidget* parent) override;
    void ShowHelp(const QString& topic) override;
    void ShowStatistics(const CQorinDocTab& document, QWidget* parent) override;
    void ShowRowDetails(const CQorinDocTab& document, int row, QWidget* parent) override;
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent) override;

    // What only the frame knows of a script view: the ribbon's variable-set list, the output pane, the
    // user's logon to lend a run and the card key dialog of the interactive logon.
    ScriptViewServices ScriptFrameParts();

private:
    CQorinApp& m_app;
    Session& m_session;
    const std::unique_ptr<CMainFrame>& m_frame;
    std::function<void()> m_publish;
};
