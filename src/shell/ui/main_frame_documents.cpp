// The road from a display to its result document, free SQL, the reloads and opened files. Every request
// runs in its modal dialog; the frame reads the outcome by one rule and moves the answers into documents.

#include "shell/ui/main_frame.h"

#include "conversation/request_state.h"
#include "conversation/ui/working.h"
#include "foundation/catalogue.h"
#include "foundation/display_lookup.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/received_text.h"
#include "foundation/string_table.h"
#include "foundation/text_file.h"
#include "foundation/whole_file.h"
#include "shell/logon_procedure.h"
#include "shell/request_outcome.h"
#include "shell/ui/logon_dialogs.h"
#include "shell/ui/small_dialogs.h"
#include "tables/chart_rows.h"
#include "toolkit/application_menu.h"
#include "toolkit/caption_bar.h"
#include "toolkit/ribbon.h"
#include "toolkit/tab_groups.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const QString kNoData = QStringLiteral("No data have been found.");
const QString kTcpError =
    QStringLiteral("An TCP/IP error has occured (connection problem or timeout). Please try to reconnect.");
const QString kTooComplex = QStringLiteral(
    "The connection to the server had to be closed because of too complex server's answer. Please try to connect "
    "again.");
constexpr const char* kReloadMenu = "382";

outcome::Finished Read(const protocol::Answers& answers, const CWorking& dialog, bool accepted, const CTcp* tcp)
{
    outcome::Finished f;
    f.accepted = accepted;
    f.hasErrors = answers.messages.HasErrors();
    f.status = CurrentStatus();
    f.messagesShown = dialog.m_bMessagesShown;
    f.tryAgain = dialog.m_bTryAgain;
    f.lastRc = tcp ? tcp->m_nRc : 0;
    return f;
}

// A header as the user reads it: in the active code page.
QString ShownText(QString text)
{
    CQoTools::ConvertString(text);
    return text;
}

// The z/OS logon that a line command's server may ask for, over the window that started the command.
bool AskZosLogon(QWidget* parent, QString& user, QByteArray& password)
{
    CLogon5 dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    user = dialog.User();
    password = CStdioFileEx::ToNarrow(dialog.Password(), -1);
    return true;
}

// "No data": true when the user wants to go back and try again.
bool NoDataTryAgain()
{
    return CQoTools::InfoMessageBoxButtons(kNoData, {{MessageButton::TryAgain, QStringLiteral("Try again")}}) ==
        MessageButton::TryAgain;
}

}  // namespace

void CMainFrame::NoteLostConnection()
{
    // A conversation that a failure ended is no connection, whatever the status bar said before.
    if (m_session.tcp && !m_session.tcp->IsConnected()) {
        SetStatusTexts({logon::DisconnectedText()});
        Commands().Refresh(RefreshReason::Connection);
    }
}

bool CMainFrame::ReportFailure(const protocol::Answers& answers, const CWorking& dialog, bool tryAgainAllowed)
{
    NoteLostConnection();
    const outcome::Finished f = Read(answers, dialog, false, m_session.tcp.get());
    const outcome::Failure failure = outcome::Classify(f, tryAgainAllowed);
    if (failure == outcome::Failure::Silent)
        return false;
    LogMessage(6008);
    switch (failure) {
    case outcome::Failure::LogoffAnd661:
        OnLogoff();
        CQoTools::MessageBoxError(kTooComplex);
        return false;
    case outcome::Failure::TryAgain:
        return true;
    case outcome::Failure::Stop:
        if (tryAgainAllowed)
            return false;
        [[fallthrough]];
    default:
        CQoTools::MessageBoxError(kTcpError);
        return false;
    }
}

void CMainFrame::ReportUnshownFailure(const protocol::Answers& answers, const CWorking& dialog)
{
    // The server's messages were the answer: a connection box after them would tell a wrong cause.
    if (!dialog.m_bMessagesShown)
        ReportFailure(answers, dialog, false);
    else
        NoteLostConnection();
}

bool CMainFrame::ReconnectAfterForcedEnd()
{
    if (m_session.tcp && m_session.tcp->SilentReconnect())
        return true;
    LogMessage(6008);
    DropConnection();
    CQoTools::MessageBoxError(kTcpError);
    return false;
}

void CMainFrame::OnSelectDisplay(const workspace::Display& display)
{
    CWorkingSelectDisplay select(this, display.id, m_session.tcp.get());
    const bool selected = select.exec() == QDialog::Accepted;
    const bool errors = select.m_answers.messages.HasErrors();
    if (!selected) {
        if (errors || CurrentStatus() == StatusTcpError) {
            LogMessage(6008);
            if (m_session.tcp && m_session.tcp->m_nRc == -2) {
                OnLogoff();
                CQoTools::MessageBoxError(kTooComplex);
            } else {
                CQoTools::MessageBoxError(kTcpError);
            }
        }
        return;
    }
    if (errors || CurrentStatus() != StatusOk || !select.m_answers.panel)
        return;
    const std::unique_ptr<CTcpHPDpnl> panel = std::move(select.m_answers.panel);
    DocumentView* selection = ActiveDocument();
    for (;;) {
        LogMessage(1003, {QString::number(display.id)});
        CSearchRequest request;
        if (m_hooks.search) {
            std::optional<CSearchRequest> chosen = m_hooks.search(this, *panel, display, selection);
            if (!chosen)
                return;
            request = *chosen;
        }
        CWorkingGetResult result(m_session.tcp.get(), display.id, request, 0, this);
        result.m_bOfferTryAgain = true;
        const bool accepted = result.exec() == QDialog::Accepted;
        const outcome::Finished f = Read(result.m_answers, result, accepted, m_session.tcp.get());
        if (!outcome::IsSuccess(f)) {
            if (ReportFailure(result.m_answers, result, true))
                continue;
            return;
        }
        if (outcome::NeedsReconnect(f) && !ReconnectAfterForcedEnd())
            return;
        const size_t lines = result.m_answers.rows.size();
        LogMessage(1004, {QString::number(lines)});
        if (lines > 0) {
            int kind = CQoTools::GetDisplayKind(display.name);
            if (result.m_request.IsSql() && kind != 1) {
                CQoTools::InfoMessageBox(QStringLiteral(
                    "The graphic can't be displayed when SQL have been modified. Data will be shown only in a table."));
                kind = 1;
            }
            CreateDocumentFromResult(
                kind, ShownText(panel->HEADER), result.m_answers, display.version, result.m_request);
            return;
        }
        switch (outcome::OnEmptyAnswer(f, m_settings.keepFilter)) {
        case outcome::Empty::Again:
            continue;
        case outcome::Empty::NoticeThenAgain:
            CQoTools::InfoMessageBox(kNoData);
            continue;
        case outcome::Empty::Ask:
            if (!NoDataTryAgain())
                return;
        }
    }
}

void CMainFrame::OnSql()
{
    if (!m_session.Connected() || !m_hooks.sqlConsole)
        return;
    // Free SQL is a changed statement without a document: always free SQL, always a table.
    RunChangedSql(nullptr, 1, [this](QString& sql, int& changed) {
        std::optional<QString> statement = m_hooks.sqlConsole(this);
        if (!statement)
            return false;
        sql = *statement;
        changed = 1;
        return true;
    });
}

void CMainFrame::RunChangedSql(
    const CQorinDocTab* document, int kind, const std::function<bool(QString& sql, int& changed)>& console)
{
    for (;;) {
        QString sql;
        int changed = 0;
        if (!console(sql, changed))
            return;
        CSearchRequest request;
        request.m_nFreeSql = changed;
        request.m_strSql = sql;
        const int display = changed || !document || !document->GetTPnl() ? 0 : document->GetTPnl()->DSPL_ID;
        const int version = document ? document->GetDisplayVersion() : 0;
        if (RerunSearch(display, request, kind, version, this) != Rerun::TryAgain)
            return;
    }
}

// A display opens in the document kind of its number.
static_assert(CQoTools::DisplayKindTable == KindTable && CQoTools::DisplayKindNetplan == KindNetplan &&
    CQoTools::DisplayKindNetplanExplorer == KindNetplanExplorer &&
    CQoTools::DisplayKindTableNetplanExplorer == KindTableNetplanExplorer &&
    CQoTools::DisplayKindBarChart == KindTimeBar);

DocumentView* CMainFrame::CreateDocument(int kind, const QString& title, documents::DocumentPayload payload)
{
    kind = documents::KindForView(kind, m_settings.defaultView);
    if (kind < 1 || kind > 9) {
        CQoTools::MessageBoxError(QStringLiteral("Failed to create the new document."));
        return nullptr;
    }
    payload.title = title;
    std::shared_ptr<CQorinDocTab> document = payload.document;
    if (document)
        document->m_strTitle = title;
    DocumentView* view = NewDocument(kind, payload);
    if (!view && kind != KindTable && document) {
        // A graphic kind whose window this build lacks still shows its rows.
        QO_TRACE(QStringLiteral("no view of kind %1; the result opens as a table").arg(kind));
        kind = KindTable;
        view = NewDocument(kind, payload);
    }
    if (!view) {
        CQoTools::MessageBoxError(QStringLiteral("Failed to create the new document."));
        return nullptr;
    }
    LogMessage(1008, {QStringLiteral("%1 / %2").arg(kind).arg(title)});
    Commands().Refresh(RefreshReason::Activation);
    return view;
}

DocumentView* CMainFrame::NewDocument(int kind, std::any payload)
{
    const auto* result = std::any_cast<documents::DocumentPayload>(&payload);
    std::shared_ptr<CQorinDocTab> document = result ? result->document : nullptr;
    DocumentView* view = FrameWindow::NewDocument(kind, std::move(payload));
    if (view && document)
        m_documents[view] = std::move(document);
    return view;
}

bool CMainFrame::OfferChart(int& kind, documents::DocumentPayload& payload)
{
    if (m_settings.defaultViewTab != QLatin1Char('C') || !m_hooks.charts || !payload.document)
        return true;
    const ChartLibrary* charts = m_hooks.charts();
    const CTcpHPTPnl* table = payload.document->GetTPnl();
    if (!charts || !table)
        return true;
    const std::vector<documents::ChartChoice> choices = documents::ChartsOf(*charts, table->DSPL_NAME);
    if (choices.empty())
        return true;
    documents::ChartChoice chosen = choices.front();
    if (choices.size() > 1 && m_hooks.chooseChart) {
        const std::optional<documents::ChartChoice> choice = m_hooks.chooseChart(this, table->DSPL_NAME, choices);
        if (!choice)
            return false;
        chosen = *choice;
    }
    if (const int chartKind = documents::PrepareChart(*charts, table->DSPL_NAME, chosen, payload))
        kind = chartKind;
    return true;
}

bool CMainFrame::CanOpenChartLibrary() const
{
    const DocumentView* view = ActiveDocument();
    if (!view || view->Kind() != KindTable)
        return false;
    // A chart needs rows that the grid shows.
    if (const auto* rows = dynamic_cast<const ChartRows*>(view); rows && !rows->HasGridRows())
        return false;
    auto found = m_documents.find(const_cast<DocumentView*>(view));
    return found != m_documents.end() && found->second && found->second->GetTPnl();
}

void CMainFrame::OnChartLibrary()
{
    if (!CanOpenChartLibrary())
        return;
    const std::shared_ptr<CQorinDocTab> document = m_documents.at(ActiveDocument());
    const CTcpHPTPnl& table = *document->GetTPnl();
    const std::optional<documents::ChartChoice> choice = m_hooks.chartLibrary(this, table, document->GetLegend());
    const ChartLibrary* charts = m_hooks.charts();
    if (!choice || !charts)
        return;
    // The chart's virtual columns go into a document of its own; the table keeps its columns.
    documents::DocumentPayload payload;
    payload.title = document->m_strTitle;
    payload.document = DocumentOfRows(*document, document->m_pLines, document->m_strTitle);
    if (!ChartRowsAllowed(choice->chartKind))
        return;
    if (const int kind = documents::PrepareChart(*charts, table.DSPL_NAME, *choice, payload)) {
        payload.title = documents::ChartTitle(document->m_strTitle, payload);
        CreateDocument(kind, payload.title, payload);
    }
}

// A line chart needs rows the grid lets be charted (the Adabas grids ask for one DBID); it says why itself.
bool CMainFrame::ChartRowsAllowed(int chartKind)
{
    auto* rows = dynamic_cast<ChartRows*>(ActiveDocument());
    if (chartKind == documents::ChartKindLine && rows && !rows->CheckChartData()) {
        QO_TRACE(QStringLiteral("CreateChart failed"));
        return false;
    }
    return true;
}

void CMainFrame::OnNewChart(int item)
{
    if (!CanOpenChartLibrary())
        return;
    const std::shared_ptr<CQorinDocTab> document = m_documents.at(ActiveDocument());
    const std::optional<BuiltChart> chart = m_hooks.newChart(this, item, *document->GetTPnl(), document->GetLegend());
    if (!chart || !ChartRowsAllowed(chart->chartKind))
        return;
    documents::DocumentPayload payload;
    payload.title = document->m_strTitle;
    payload.document = DocumentOfRows(*document, document->m_pLines, document->m_strTitle);
    if (const int kind = documents::PrepareChart(*chart, payload)) {
        payload.title = documents::ChartTitle(document->m_strTitle, payload);
        CreateDocument(kind, payload.title, payload);
    }
}

DocumentView* CMainFrame::CreateDocumentFromResult(
    int kind, const QString& title, protocol::Answers& answers, int version, const CSearchRequest& request)
{
    const bool more = answers.moreLines;
    documents::DocumentPayload payload;
    payload.document = documents::FromAnswers(
        answers, documents::Road::Display, version, request.m_nFreeSql ? 1 : 0, &request, nullptr);
    if (!OfferChart(kind, payload))
        return nullptr;
    DocumentView* view = CreateDocument(kind, title, payload);
    if (view && more)
        ShowCaptionBar(documents::MoreRecordsText(), QString::fromLatin1(kReloadMenu));
    return view;
}

DocumentView* CMainFrame::CreateDocumentFromLnCmdResult(
    int kind, const QString& title, protocol::Answers& answers, const requests::LineCommand& command)
{
    const bool more = answers.moreLines;
    const int version = answers.table ? CQoTools::GetDisplayVersion(answers.table->DSPL_NAME) : 0;
    documents::DocumentPayload payload;
    payload.document = documents::FromAnswers(answers, documents::Road::LineCommand, version, 0, nullptr, &command);
    if (!OfferChart(kind, payload))
        return nullptr;
    DocumentView* view = CreateDocument(kind, title, payload);
    if (view && more)
        ShowCaptionBar(documents::MoreRecordsText(), QString::fromLatin1(kReloadMenu));
    return view;
}

DocumentView* CMainFrame::CreateDocumentFromDepResult(int kind, const QString& title, protocol::Answers& answers)
{
    const bool more = answers.moreLines;
    const int version = answers.table ? CQoTools::GetDisplayVersion(answers.table->DSPL_NAME) : 0;
    documents::DocumentPayload payload;
    payload.document = documents::FromAnswers(answers, documents::Road::Dependency, version, 0, nullptr, nullptr);
    if (!OfferChart(kind, payload))
        return nullptr;
    DocumentView* view = CreateDocument(kind, title, payload);
    if (view && more)
        ShowCaptionBar(documents::MoreRecordsText(), QString());
    return view;
}

DocumentView* CMainFrame::CreateDocumentFromData(int kind, const QString& title, DocumentParts parts)
{
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(std::move(parts.m_pTcpHPLnCmd), std::move(parts.m_pTcpHPResultSql),
        std::move(parts.m_pTcpHPSayLegend), std::move(parts.m_pTcpHPTPnl), std::move(parts.m_pLines), {},
        parts.m_nDisplayVersion, parts.m_bSqlModified);
    document->m_bNoDisplay = parts.m_bNoDisplay;
    documents::DocumentPayload payload;
    payload.document = document;
    return CreateDocument(kind, title, payload);
}

DocumentView* CMainFrame::CreateDocumentBif(
    const QString& path, const QString& title, const std::map<QString, QString>* variables, bool run)
{
    QString error;
    const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(path, CQoTools::FileOrigin::Named, error);
    if (!bytes) {
        QO_TRACE("failed to open document: " + path + " (" + error + ")");
        return nullptr;
    }
    documents::ScriptPayload payload;
    payload.path = path;
    payload.title = title;
    // Scripts are ANSI text with either line end.
    payload.text = DecodeAnsi(*bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (payload.text.endsWith(QLatin1Char('\n')))
        payload.text.chop(1);
    if (variables)
        payload.variableSet = QString::fromLatin1(documents::CommandLineSet);
    payload.run = run;
    DocumentView* view = NewDocument(KindScript, payload);
    if (!view) {
        CQoTools::MessageBoxError(QStringLiteral("Failed to create the new document."));
        return nullptr;
    }
    LogMessage(1008, {QStringLiteral("%1 / %2").arg(int(KindScript)).arg(title)});
    RefreshVariableSets();
    if (variables && m_variableSets)
        SelectVariableSet(QString::fromLatin1(documents::CommandLineSet));
    return view;
}

void CMainFrame::OpenFiles(const std::set<QString>& files, const std::map<QString, QString>* variables, bool runScripts)
{
    const documents::OpenPlan plan = documents::PlanOpenFiles(files);
    for (const QString& path : plan.documents) {
        // Every road that opens a file (menu, recent list, drop, command line) comes here.
        DocumentParts parts;
        if (!CQorinDocTab::ReadDocument(path, parts))
            continue;
        if (CreateDocumentFromData(KindTable, QFileInfo(path).fileName(), std::move(parts)))
            AddRecentDocument(path);
    }
    for (const QString& path : plan.scripts)
        if (CreateDocumentBif(path, QFileInfo(path).fileName(), variables, runScripts))
            AddRecentDocument(path);
}

namespace {

// The framework's place for the list: "Recent File List" of the program's settings, File1 to File10.
QSettings RecentStore()
{
    const QStringList path =
        CQoTools::LoadResString(StringId::RegistryPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return QSettings(QSettings::UserScope, path.value(0), path.value(1));
}

}  // namespace

QStringList CMainFrame::LoadRecentDocuments()
{
    QSettings store = RecentStore();
    store.beginGroup(QStringLiteral("Recent File List"));
    QStringList list;
    for (int i = 1; i <= 10; ++i) {
        const QString path = store.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty())
            list << path;
    }
    return list;
}

void CMainFrame::AddRecentDocument(const QString& path)
{
    const QStringList list = documents::AddRecentDocument(LoadRecentDocuments(), QFileInfo(path).absoluteFilePath());
    QSettings store = RecentStore();
    store.beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= 10; ++i) {
        if (i <= list.size())
            store.setValue(QStringLiteral("File%1").arg(i), list[i - 1]);
        else
            store.remove(QStringLiteral("File%1").arg(i));
    }
    GetRibbon().MainMenu()->SetRecentDocuments(list);
}

void CMainFrame::ForgetClosedDocuments()
{
    const std::vector<DocumentView*> open = Documents();
    for (auto it = m_documents.begin(); it != m_documents.end();)
        it = std::find(open.begin(), open.end(), it->first) == open.end() ? m_documents.erase(it) : std::next(it);
}

std::shared_ptr<CQorinDocTab> CMainFrame::DocumentOf(DocumentView* view) const
{
    auto it = m_documents.find(view);
    return it == m_documents.end() ? nullptr : it->second;
}

void CMainFrame::OnReloadMenu()
{
    ForgetClosedDocuments();
    std::shared_ptr<CQorinDocTab> document = DocumentOf(ActiveDocument());
    if (!document || ReloadMenu().isEmpty() || (!document->m_pSearchRequest && !document->m_pLnCmdRequest))
        return;
    QMenu menu(this);
    QAction* all = menu.addAction(QStringLiteral("&Without limits"));
    QAction* limited = menu.addAction(QStringLiteral("With a &new limit..."));
    QAction* chosen = menu.exec(CaptionBar().ReloadMenuPoint());
    int limit = -1;
    if (chosen == limited) {
        CReloadLimit dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        limit = dialog.Limit();
    } else if (chosen != all) {
        return;
    }
    HideCaptionBar();
    const QString title = document->m_strTitle;
    if (document->m_pSearchRequest) {
        const int display = document->GetTPnl() ? document->GetTPnl()->DSPL_ID : 0;
        ReloadDisplay(display, title, document->GetDisplayVersion(), *document->m_pSearchRequest, limit);
    } else {
        ReloadLnCmd(title, *document->m_pLnCmdRequest, limit);
    }
}

void CMainFrame::ReloadDisplay(int display, const QString& title, int version, const CSearchRequest& request, int limit)
{
    CWorkingGetResult result(m_session.tcp.get(), display, request, limit, this);
    const bool accepted = result.exec() == QDialog::Accepted;
    const outcome::Finished f = Read(result.m_answers, result, accepted, m_session.tcp.get());
    if (!outcome::IsSuccess(f)) {
        ReportFailure(result.m_answers, result, false);
        return;
    }
    if (outcome::NeedsReconnect(f) && !ReconnectAfterForcedEnd())
        return;
    LogMessage(1004, {QString::number(result.m_answers.rows.size())});
    if (result.m_answers.rows.empty()) {
        CQoTools::InfoMessageBox(kNoData);
        return;
    }
    const int kind = request.IsSql() ? 1 : CQoTools::GetDisplayKindById(display);
    CreateDocumentFromResult(kind, title, result.m_answers, version, result.m_request);
}

void CMainFrame::ReloadLnCmd(const QString& title, const requests::LineCommand& command, int limit)
{
    requests::LineCommand again = command;
    again.lineLimit = limit;
    RunLineCommand(again, title, QString(), this, LnCmdRun::Reload);
}

void CMainFrame::RunLineCommand(
    const requests::LineCommand& command, const QString& title, const QString& header, QWidget* parent, LnCmdRun run)
{
    CWorkingGetLnCmdResult result(
        m_session.tcp.get(), command.display, command.command, command.oneRow, command.rows, parent);
    result.m_zosLogon = AskZosLogon;
    result.m_nPredLevel = command.predLevel;
    result.m_nSuccLevel = command.succLevel;
    result.m_nLineLimit = command.lineLimit;
    const bool accepted = result.exec() == QDialog::Accepted;
    const outcome::Finished f = Read(result.m_answers, result, accepted, m_session.tcp.get());
    if (!outcome::IsSuccess(f)) {
        ReportUnshownFailure(result.m_answers, result);
        return;
    }
    // As after any forced end, the conversation is made whole before the result is used.
    if (outcome::NeedsReconnect(f) && !ReconnectAfterForcedEnd())
        return;
    if (run == LnCmdRun::Selected)
        LogMessage(1007, {QStringLiteral("%1 / %2").arg(command.display).arg(command.command)});
    LogMessage(1004, {QString::number(result.m_answers.rows.size())});
    if (result.m_answers.rows.empty()) {
        CQoTools::InfoMessageBox(kNoData);
        return;
    }
    if (result.m_answers.browse && m_hooks.browse) {
        m_hooks.browse(result.m_answers, CQoTools::GuessSourceLanguage(header));
        return;
    }
    const QString name = result.m_answers.table ? result.m_answers.table->DSPL_NAME : QString();
    // A reload keeps the title its document already shows.
    CreateDocumentFromLnCmdResult(CQoTools::GetDisplayKind(name), run == LnCmdRun::Selected ? ShownText(title) : title,
        result.m_answers, command);
}

void CMainFrame::RunDepByLevel(const QString& title, const QString& graphId, int predLevel, int succLevel,
    const QStringList& keys, QWidget* parent)
{
    CWorkingGetDepByLevel result(m_session.tcp.get(), parent, graphId, predLevel, succLevel, keys);
    result.m_zosLogon = AskZosLogon;
    const bool accepted = result.exec() == QDialog::Accepted;
    const outcome::Finished f = Read(result.m_answers, result, accepted, m_session.tcp.get());
    if (!outcome::IsSuccess(f)) {
        // As a line command: a refusal the dialog has shown is all there is to say.
        ReportUnshownFailure(result.m_answers, result);
        return;
    }
    if (outcome::NeedsReconnect(f) && !ReconnectAfterForcedEnd())
        return;
    LogMessage(1004, {QString::number(result.m_answers.rows.size())});
    if (result.m_answers.rows.empty()) {
        CQoTools::InfoMessageBox(kNoData);
        return;
    }
    const QString name = result.m_answers.table ? result.m_answers.table->DSPL_NAME : QString();
    CreateDocumentFromDepResult(CQoTools::GetDisplayKind(name), title, result.m_answers);
}

CMainFrame::Rerun CMainFrame::RerunSearch(
    int display, const CSearchRequest& request, int kind, int version, QWidget* parent)
{
    CWorkingGetResult result(m_session.tcp.get(), display, request, 0, parent);
    result.m_bOfferTryAgain = true;
    const bool accepted = result.exec() == QDialog::Accepted;
    const outcome::Finished f = Read(result.m_answers, result, accepted, m_session.tcp.get());
    if (!outcome::IsSuccess(f)) {
        if (result.m_bTryAgain)
            return Rerun::TryAgain;
        ReportUnshownFailure(result.m_answers, result);
        return Rerun::Done;
    }
    if (outcome::NeedsReconnect(f) && !ReconnectAfterForcedEnd())
        return Rerun::Done;
    LogMessage(1004, {QString::number(result.m_answers.rows.size())});
    if (result.m_answers.rows.empty())
        return outcome::OnEmptyAnswer(f, false) == outcome::Empty::Again || NoDataTryAgain() ? Rerun::TryAgain
                                                                                             : Rerun::Done;
    const QString title = result.m_answers.table ? ShownText(result.m_answers.table->HEADER) : QString();
    const bool free = request.m_nFreeSql != 0;
    CreateDocumentFromResult(free ? 1 : kind, title, result.m_answers, free ? 0 : version, result.m_request);
    return Rerun::Done;
}
