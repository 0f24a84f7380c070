#include "shell/ui/main_frame.h"

#include "conversation/request_worker.h"
#include "conversation/ui/working.h"
#include "foundation/basekit/crypt_aes.h"
#include "foundation/catalogue.h"
#include "foundation/last_values.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"
#include "shell/idle_disconnect.h"
#include "shell/ui/help.h"
#include "shell/ui/logon_dialogs.h"
#include "shell/ui/output_bar.h"
#include "shell/ui/result_bar.h"
#include "shell/ui/workspace_bars.h"
#include "toolkit/busy_flag.h"
#include "toolkit/icons.h"
#include "toolkit/legend_bar.h"
#include "toolkit/opener.h"
#include "toolkit/printing.h"
#include "toolkit/ribbon.h"
#include "toolkit/tab_groups.h"
#include "toolkit/windows_dialog.h"

#include <QComboBox>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>

// The logon procedure's windows: the dialogs the settings choose, the key dialog and the connect request.
class FrameLogonUi : public logon::LogonUi {
public:
    explicit FrameLogonUi(CMainFrame& frame) : m_frame(frame) { }

    std::optional<logon::Values> RunDialog(logon::DialogKind kind) override
    {
        const ShellSettings& s = m_frame.m_settings;
        const LogonDialogSettings settings {s.configFolder, s.tcpcrypt, s.allowCreateLgn, s.changePasswordAllowed};
        using Kind = CLogonDialog::Kind;
        Kind dialogKind = Kind::Logon2;
        switch (kind) {
        case logon::DialogKind::SmartCardFile:
            dialogKind = Kind::Logon3Card;
            break;
        case logon::DialogKind::WithChoice:
            dialogKind = Kind::Logon;
            break;
        case logon::DialogKind::SecurityInterface:
            dialogKind = Kind::Logon3;
            break;
        case logon::DialogKind::Plain:
            break;
        }
        CLogonDialog dialog(dialogKind, settings, &m_frame);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        logon::Values values = dialog.Result();
        if (dialogKind == Kind::Logon3Card && !values.smartCard) {
            CLogonDialog second(Kind::Logon4, settings, &m_frame, values.config);
            if (second.exec() != QDialog::Accepted)
                return std::nullopt;
            const logon::Values typed = second.Result();
            values.user = typed.user;
            values.password = typed.password;
            values.newPassword = typed.newPassword;
        }
        return values;
    }

    bool SetupPki() override { return m_frame.m_hooks.setupPki && m_frame.m_hooks.setupPki(&m_frame, false); }

    std::optional<QString> RunKeyDialog() override
    {
        Tvl::OsslScardIf* card = m_frame.m_session.pki;
        if (!card)
            return QString();
        CPki dialog(*card, m_frame.m_settings.pki, &m_frame);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.ChosenKeyName();
    }

    void RunConnect(const logon::Values& values, const QString& pkiKey, logon::ConnectOutcome& outcome) override
    {
        CWorkingConnect dialog(values.config, values.user, values.password, values.newPassword, pkiKey, &m_frame);
        outcome.accepted = dialog.exec() == QDialog::Accepted;
        outcome.status = CurrentStatus();
        outcome.tcp = std::move(dialog.m_connection.tcp);
        protocol::Answers& from = dialog.m_connection.answers;
        outcome.version = std::move(from.version);
        outcome.displays = std::move(from.displays);
        outcome.messages = from.messages;
        if (outcome.accepted && values.smartCard && !pkiKey.isEmpty()) {
            // The key is remembered once the server has accepted the logon made with it.
            m_frame.m_settings.pki.lastKeyName = pkiKey;
            if (m_frame.m_settings.pki.rememberKey)
                CQoTools::WriteLastValue(QStringLiteral("logon"), QStringLiteral("pki_key"), pkiKey);
        }
    }

    void ShowError(const QString& text) override { CQoTools::MessageBoxError(text); }
    bool CreateWorkspace(const CTcpHPDsplNames& names) override { return m_frame.CreateWorkspace(names); }
    void SetStatusTexts(const QStringList& texts) override { m_frame.SetStatusTexts(texts); }

private:
    CMainFrame& m_frame;
};

CMainFrame::CMainFrame(Session& session, workspace::WorkspaceStore& store, const ShellSettings& settings,
    const ShellHooks& hooks, BusyFlag& busy, const ViewRegistry& registry, QWidget* parent)
    : FrameWindow(busy, registry, parent), m_session(session), m_store(store), m_settings(settings), m_hooks(hooks)
{
    setObjectName(QStringLiteral("main_frame"));
    setWindowTitle(settings.appTitle.isEmpty() ? QStringLiteral("Quarvix PC Client") : settings.appTitle);
    setWindowIcon(Icons::Get(QStringLiteral("net")));
    RegisterCommands();
    CreateRibbon();
    SetStatusTexts({logon::DisconnectedText()});
    CreatePanes();
    RefreshVariableSets();
    if (m_variableSets)
        SelectVariableSet(CQoTools::ReadLastValue(QStringLiteral("bif"), QStringLiteral("current_set")));

    CommandTable& c = Commands();
    auto connected = [this] { return m_session.Connected(); };
    auto hasView = [this] { return ActiveDocument() != nullptr; };
    // Opening documents while a result is being built could take the window from under the build.
    auto notBusy = [this] { return !Busy().IsBusy(); };
    c.SetHandler(QStringLiteral("ID_LOGON"), {[this] { OnLogon(); }});
    c.SetHandler(QStringLiteral("ID_LOGOFF"), {[this] { OnLogoff(); }, connected});
    c.SetHandler(QStringLiteral("ID_SQL"),
        {[this] { OnSql(); },
            [this] {
                return m_settings.freeSql && m_session.Connected() && m_hooks.sqlConsole && m_session.version &&
                    m_session.version->IsFreeSqlEnabled();
            }});
    if (m_hooks.options)
        c.SetHandler(QStringLiteral("ID_OPTIONS"), {[this] { m_hooks.options(this); }});
    if (m_hooks.chartExplorer)
        c.SetHandler(QStringLiteral("ID_CHART_EXPLORER"), {[this] { m_hooks.chartExplorer(this); }});
    if (m_hooks.chartLibrary && m_hooks.charts)
        c.SetHandler(QStringLiteral("ID_CHART_LIBRARY"),
            {[this] { OnChartLibrary(); }, [this] { return CanOpenChartLibrary(); }});
    if (m_hooks.newChart)
        c.SetHandler(QStringLiteral("ID_CHART_NEW"),
            {[this] {
                 const QAction* action = Commands().Action(QStringLiteral("ID_CHART_NEW"));
                 OnNewChart(action && action->data().isValid() ? action->data().toInt() : -1);
             },
                [this] { return CanOpenChartLibrary(); }});
    c.SetHandler(QStringLiteral("ID_HELP_CONTENTS"), {[] { ShowHelpTopic({}); }});
    c.SetHandler(QStringLiteral("ID_ABOUT"), {[this] { OnAbout(); }});
    c.SetHandler(
        QStringLiteral("ID_NOTE"), {[this] { OnNote(); }, [this] { return !m_session.administratorText.isEmpty(); }});
    c.SetHandler(QStringLiteral("ID_HOME"), {[this] { OnHome(); }, [this] { return !m_settings.homeUrl.isEmpty(); }});
    c.SetHandler(QStringLiteral("ID_GENERATE_KEY"), {[this] { OnGenerateKey(); }});
    // Result documents come from the server; what a user makes new is a script.
    c.SetHandler(QStringLiteral("ID_FILE_NEW"),
        {[this] {
             static int made = 0;
             documents::ScriptPayload payload;
             payload.title = QStringLiteral("Script%1").arg(++made);
             NewDocument(KindScript, payload);
         },
            notBusy});
    c.SetHandler(QStringLiteral("ID_FILE_OPEN"),
        {[this] {
             FileChoice choice;
             choice.caption = QStringLiteral("Open");
             choice.filters = documents::TemplateFilters() << QStringLiteral("All files (*)");
             choice.multiple = true;
             const QStringList files = Prompter::Process().ChooseOpenFiles(choice);
             OpenFiles(std::set<QString>(files.begin(), files.end()), nullptr, false);
         },
            notBusy});
    c.SetHandler(QStringLiteral("ID_FILE_CLOSE"), {[this] { OnCloseActiveDocument(); }, hasView});
    c.SetHandler(QStringLiteral("ID_CLOSE_DOCUMENT"), {[this] { OnCloseActiveDocument(); }, hasView});
    c.SetHandler(QStringLiteral("ID_CLOSE_ALL"), {[this] { OnCloseAll(); }, hasView});
    c.SetHandler(QStringLiteral("ID_APP_EXIT"), {[this] { close(); }});
    c.SetHandler(QStringLiteral("ID_FILE_PRINT_SETUP"), {[this] { ShowPrintSetup(this); }});
    c.SetHandler(QStringLiteral("ID_RIBBON_BLANK"), {[] {}, [] { return false; }});
    c.SetHandler(QStringLiteral("ID_VIEW_STATUS_BAR"),
        {[this] { statusBar()->setVisible(!statusBar()->isVisible()); }, {},
            [this] { return statusBar()->isVisible(); }});
    c.SetHandler(QStringLiteral("ID_NEW_HORZ_TAB_GROUP"), {[this] { Tabs().NewGroup(false); }, hasView});
    c.SetHandler(QStringLiteral("ID_NEW_VERT_TAB_GROUP"), {[this] { Tabs().NewGroup(true); }, hasView});
    c.SetHandler(QStringLiteral("ID_MOVE_TO_NEXT_TAB_GROUP"), {[this] { Tabs().MoveToNextGroup(); }, hasView});
    c.SetHandler(QStringLiteral("ID_MOVE_TO_PREV_TAB_GROUP"), {[this] { Tabs().MoveToPreviousGroup(); }, hasView});
    c.SetHandler(QStringLiteral("ID_WINDOW_MANAGER"), {[this] {
        WindowsDialog dialog(*this);
        dialog.exec();
    }});

    SetReloadHandler([this](const QString&) { OnReloadMenu(); });
    SetSearchResultSink([this](std::unique_ptr<CResultData> data) { m_result->Add(std::move(data)); });
    connect(&Busy(), &BusyFlag::changed, this, [this](bool busyNow) { EnableBars(!busyNow); });

    if (m_settings.inactivityTimeout > 0) {
        m_idle = new QTimer(this);
        m_idle->setObjectName(QStringLiteral("idle_timer"));
        m_idle->setInterval(1000);
        connect(m_idle, &QTimer::timeout, this, &CMainFrame::OnIdleTick);
        m_idle->start();
    }
    setAcceptDrops(true);
    resize(1366, 768);
    c.Refresh(RefreshReason::Other);
}

CMainFrame::~CMainFrame()
{
    if (CLog::Process().OutputWindow() == m_output)
        CLog::Process().SetOutputWindow(nullptr);
    // The base frame still updates its commands while it tears down; the rules set here read this frame.
    CommandTable& commands = Commands();
    for (const QString& id : commands.Ids())
        commands.ClearHandler(id);
}

void CMainFrame::UpdateUserSettings(const ShellSettings& settings)
{
    m_settings.keepFilter = settings.keepFilter;
    m_settings.defaultView = settings.defaultView;
    m_settings.defaultViewTab = settings.defaultViewTab;
    m_settings.tableFont = settings.tableFont;
}

void CMainFrame::CreatePanes()
{
    m_tree = new CWorkSpaceTree;
    m_list = new CWorkSpaceList;
    m_favBar = new CWorkSpaceOrdered(m_favourites);
    m_favBar->setObjectName(QStringLiteral("favourites"));
    m_scatBar = new CWorkSpaceOrdered(m_shortcuts);
    m_scatBar->setObjectName(QStringLiteral("shortcuts"));
    m_output = new COutputBar(m_settings.debugMode, m_settings.outputLines);
    m_result = new CResultBar([this](int number) { return FindDocument(number); });

    const QSize side(300, 300);
    QDockWidget* tree = AddPane(QStringLiteral("ID_VIEW_WORKSPACE_TREE"), QStringLiteral("Workspace Tree  "),
        QStringLiteral("workspace_tree"), m_tree, Qt::LeftDockWidgetArea, side);
    QDockWidget* list = AddPane(QStringLiteral("ID_VIEW_WORKSPACE_LIST"), QStringLiteral("Workspace List  "),
        QStringLiteral("workspace_list"), m_list, Qt::LeftDockWidgetArea, side);
    QDockWidget* fav = AddPane(QStringLiteral("ID_VIEW_FAVOURITES"), QStringLiteral("Favourites"),
        QStringLiteral("favourites"), m_favBar, Qt::LeftDockWidgetArea, side);
    QDockWidget* scat = AddPane(QStringLiteral("ID_VIEW_SHORTCUTS"), QStringLiteral("Shortcuts"),
        QStringLiteral("shortcuts"), m_scatBar, Qt::LeftDockWidgetArea, side);
    tabifyDockWidget(tree, list);
    tabifyDockWidget(tree, fav);
    tabifyDockWidget(tree, scat);
    tree->raise();
    m_paneTabsDock = tree;
    QTimer::singleShot(0, this, [this, tree] { FitPaneTabs(tree); });
    QDockWidget* output = AddPane(QStringLiteral("ID_VIEW_OUTPUT"), QStringLiteral("Output"), QStringLiteral("output"),
        m_output, Qt::BottomDockWidgetArea, {200, 180});
    QDockWidget* results = AddPane(QStringLiteral("ID_VIEW_SEARCH_RESULT"), QStringLiteral("Search Result"),
        QStringLiteral("search_result"), m_result, Qt::RightDockWidgetArea, side);
    auto* legendBar = new CLegendBar;
    QDockWidget* legend = AddPane(QStringLiteral("ID_VIEW_LEGEND"), QStringLiteral("Legend"), QStringLiteral("legend"),
        legendBar, Qt::BottomDockWidgetArea, {400, 180});
    splitDockWidget(output, legend, Qt::Horizontal);
    resizeDocks({output, legend}, {900, 400}, Qt::Horizontal);
    SetLegendBar(legendBar);
    AddHelpKey(legend, "hlp_legend_bar");
    results->hide();
    connect(m_result, &CResultBar::captionChanged, results, &QDockWidget::setWindowTitle);
    connect(m_result, &CResultBar::wantShown, results, [results] {
        results->show();
        results->raise();
    });

    connect(m_tree, &CWorkSpaceTree::selectDisplay, this, &CMainFrame::OnSelectDisplay);
    connect(m_list, &CWorkSpaceList::selectDisplay, this, &CMainFrame::OnSelectDisplay);
    connect(m_favBar, &CWorkSpaceOrdered::selectDisplay, this, &CMainFrame::OnSelectDisplay);
    // While a result is being built the shortcuts (not disabled with the other bars) start nothing.
    connect(m_scatBar, &CWorkSpaceOrdered::selectDisplay, this, [this](const workspace::Display& display) {
        if (!Busy().IsBusy())
            OnSelectDisplay(display);
    });
    connect(m_tree, &CWorkSpaceTree::addToFavourites, this, &CMainFrame::OnAddToFavourites);
    connect(m_list, &CWorkSpaceList::addToFavourites, this, &CMainFrame::OnAddToFavourites);
    connect(m_favBar, &CWorkSpaceOrdered::removeItem, this, &CMainFrame::OnRemoveFavourite);
    connect(m_scatBar, &CWorkSpaceOrdered::removeItem, this, &CMainFrame::OnRemoveShortcut);
    connect(m_favBar, &CWorkSpaceOrdered::saveRequested, this, [this] {
        m_favourites.Save(m_store);
        m_favBar->Refresh();
    });
    connect(m_scatBar, &CWorkSpaceOrdered::saveRequested, this, [this] {
        if (!Busy().IsBusy())
            m_shortcuts.Save(m_store);
        m_scatBar->Refresh();
    });
}

void CMainFrame::RefreshVariableSets()
{
    if (!m_variableSets)
        return;
    const QString before = m_variableSets->currentIndex() >= 0 ? m_variableSets->currentText() : QString();
    m_variableSets->clear();
    m_variableSets->addItem(QStringLiteral("  <Not selected>  "));
    QStringList sets = m_hooks.variableSets ? m_hooks.variableSets() : QStringList();
    sets.sort();
    m_variableSets->addItems(sets);
    // Nothing chosen before: the one set when there is exactly one.
    if (before.isEmpty())
        m_variableSets->setCurrentIndex(m_variableSets->count() == 2 ? 1 : 0);
    else
        SelectVariableSet(before);
}

void CMainFrame::SelectVariableSet(const QString& name)
{
    const int at = name.isEmpty() ? -1 : m_variableSets->findText(name);
    m_variableSets->setCurrentIndex(std::max(at, 0));
}

void CMainFrame::EnableBars(bool enable)
{
    GetRibbon().setEnabled(enable);
    statusBar()->setEnabled(enable);
    for (const char* id : {"ID_VIEW_WORKSPACE_TREE", "ID_VIEW_WORKSPACE_LIST", "ID_VIEW_FAVOURITES", "ID_VIEW_OUTPUT",
             "ID_VIEW_LEGEND", "ID_VIEW_SEARCH_RESULT"})
        if (QDockWidget* pane = Pane(QString::fromLatin1(id)))
            pane->setEnabled(enable);
}

void CMainFrame::Logon(const QString& config, const QString& user, const QString& password)
{
    FrameLogonUi ui(*this);
    logon::Settings settings {m_settings.tcpcrypt, m_settings.securityInterface};
    logon::Logon(ui, m_session, settings, config, user, password);
    Commands().Refresh(RefreshReason::Connection);
}

void CMainFrame::OnLogoff()
{
    m_session.Logoff();
    EmptyWorkspace();
    SetStatusTexts({logon::DisconnectedText()});
    Commands().Refresh(RefreshReason::Connection);
}

void CMainFrame::DropConnection()
{
    m_session.Drop();
    EmptyWorkspace();
    SetStatusTexts({logon::DisconnectedText()});
    Commands().Refresh(RefreshReason::Connection);
}

void CMainFrame::EmptyWorkspace()
{
    m_tree->Clear();
    m_list->Clear();
    m_favourites.Clear();
    m_shortcuts.Clear();
    m_favBar->Refresh();
    m_scatBar->Refresh();
}

bool CMainFrame::CreateWorkspace(const CTcpHPDsplNames& names)
{
    EmptyWorkspace();
    const std::vector<workspace::Display> shown = workspace::ShownDisplays(names);
    m_list->Fill(shown);
    m_tree->Fill(shown);
    m_favourites.Fill(m_store, shown);
    m_shortcuts.Fill(m_store, shown);
    m_favBar->Refresh();
    m_scatBar->Refresh();
    QO_TRACE("Workspace created successfully");
    return true;
}

void CMainFrame::OnAddToFavourites(const workspace::Display& display)
{
    if (m_favourites.Add(display, m_store))
        m_favBar->Refresh();
}

void CMainFrame::OnRemoveFavourite(const workspace::Display& display)
{
    if (m_favourites.Remove(display, m_store))
        m_favBar->Refresh();
}

void CMainFrame::OnRemoveShortcut(const workspace::Display& display)
{
    if (m_shortcuts.Remove(display, m_store))
        m_scatBar->Refresh();
}

void CMainFrame::OnShortcutAdded(const QString& displayName, const QString& name)
{
    for (const workspace::Display& display : workspace::ShownDisplays(m_session.displayList))
        if (display.name == displayName) {
            m_shortcuts.Append(display, name);
            m_shortcuts.UpdatePositions(m_store);
            m_scatBar->Refresh();
            return;
        }
}

void CMainFrame::OnIdleTick()
{
    CTcp* tcp = m_session.tcp.get();
    const idle::Check check {
        tcp != nullptr, RequestWorker::AnyRunning(), tcp ? tcp->IdleMilliseconds() : 0, m_settings.inactivityTimeout};
    if (!idle::ShouldDisconnect(check))
        return;
    tcp->Touch();
    // The workspace, the version and the "Connected as" text stay; the user logs on again.
    m_session.tcp.reset();
    LogMessage(1022);
    Commands().Refresh(RefreshReason::Connection);
    CQoTools::InfoMessageBox(QStringLiteral("The connection to the server has been closed due to inactivity."));
}

// The four bars share one tab row: it takes the width their captions need, up to half the window. Where even
// that is too narrow (a large scale on a small screen), every tab stays in the row, each cut alike, rather
// than some of them scrolled out of sight.
void CMainFrame::FitPaneTabs(QDockWidget* tree)
{
    int width = 0;
    std::vector<QTabBar*> bars;
    for (QTabBar* bar : findChildren<QTabBar*>()) {
        if (bar->parentWidget() != this || bar->count() < 4)
            continue;
        bars.push_back(bar);
        for (int i = 0; i < bar->count(); ++i)
            width += bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 2 * bar->fontMetrics().height();
    }
    const int room = this->width() / 2;
    if (width > tree->width())
        resizeDocks({tree}, {std::min(width, room)}, Qt::Horizontal);
    for (QTabBar* bar : bars) {
        const bool fits = width <= room;
        bar->setElideMode(fits ? Qt::ElideNone : Qt::ElideRight);
        bar->setUsesScrollButtons(fits);
        for (int i = 0; i < bar->count(); ++i)
            bar->setTabToolTip(i, bar->tabText(i).trimmed());
    }
}

// A narrower window narrows the left panes with it: their tab row is fitted again once the docks are laid out.
void CMainFrame::resizeEvent(QResizeEvent* event)
{
    FrameWindow::resizeEvent(event);
    if (m_paneTabsDock)
        QTimer::singleShot(0, this, [this] { FitPaneTabs(m_paneTabsDock); });
}

void CMainFrame::OnGenerateKey()
{
    FileChoice choice;
    choice.caption = QStringLiteral("Choose the output file");
    choice.path = QStringLiteral("qorin.key");
    choice.filters = {QStringLiteral("KEY - Crypt key file format (*.key)")};
    choice.defaultSuffix = QStringLiteral("key");
    // Replacing a key file makes every password stored with it unreadable: ask first.
    choice.confirmOverwrite = true;
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return;
    try {
        const Tvl::WrappingKey wrapping = Tvl::WrappingKey::from_hex(::Settings().aesWrappingKey.toStdString());
        auto key = Tvl::CryptAESKey::CreateFromRandomBytes(wrapping);
        key->save_to_file(QFile::encodeName(path).toStdString());
    } catch (...) {
        CQoTools::MessageBoxError(QStringLiteral("Failed to generate the key."));
        return;
    }
    CQoTools::MessageBoxWarning(QStringLiteral(
        "The generated key may not be protected appropriately. Please check its file permission to ensure that only "
        "necessary users have read access."));
}

void CMainFrame::OnAbout()
{
    AboutInfo info = m_hooks.aboutInfo ? m_hooks.aboutInfo() : AboutInfo();
    if (m_session.version)
        info.serverVersion = m_session.version->Value(QStringLiteral("VERSION"));
    info.font = m_settings.tableFont;
    CAbout about(info, this);
    about.exec();
}

void CMainFrame::OnNote()
{
    admin::Notice notice = admin::ReadNotice(m_settings.configFolder);
    if (notice.text.isEmpty())
        notice.text = m_session.administratorText;
    CAdminInfo dialog(notice, m_settings.tableFont, this);
    dialog.exec();
}

void CMainFrame::OnHome()
{
    const OpenResult result = TheOpener().OpenUrl(QUrl(m_settings.homeUrl));
    if (!result.ok)
        QO_TRACE("failed to open the home page: " + result.error);
}

void CMainFrame::OnCloseActiveDocument()
{
    if (Busy().IsBusy())
        return;
    if (DocumentView* view = ActiveDocument())
        CloseDocument(view);
    ForgetClosedDocuments();
}

void CMainFrame::OnCloseAll()
{
    CloseAllDocuments();
    ForgetClosedDocuments();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && !Busy().IsBusy())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Opening a file while a result is being built could free the document under the build.
    if (Busy().IsBusy())
        return;
    std::set<QString> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.insert(url.toLocalFile());
    event->acceptProposedAction();
    OpenFiles(files);
}
