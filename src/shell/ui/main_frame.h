#pragma once
// The main window: the ribbon with every command of the program, the four workspace bars, the output,
// legend and search-result panes, the caption bar and the status bar around the tabbed documents. It runs
// the logon, the road from a display to its result document, the reloads, the idle disconnect and the
// frame's own commands. What other subsystems add (search, SQL console, options, charts, scripts, the
// smart-card set-up) comes in through ShellHooks; a command whose hook is missing stays disabled.

#include "conversation/answers.h"
#include "conversation/search_request.h"
#include "shell/documents.h"
#include "shell/logon_procedure.h"
#include "shell/session.h"
#include "shell/ui/about_dialogs.h"
#include "shell/ui/chart_road.h"
#include "shell/ui/pki_dialogs.h"
#include "shell/workspace_model.h"
#include "toolkit/frame_window.h"

#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class COutputBar;
class CResultBar;
class CWorkSpaceList;
class CWorkSpaceOrdered;
class CWorkSpaceTree;
class QComboBox;
class QDockWidget;

// The settings the frame reads, filled from the configuration at start.
struct ShellSettings {
    QString appTitle;
    bool debugMode = false;
    int inactivityTimeout = 0;  // minutes; 0 or less: no idle disconnect
    bool freeSql = false;
    bool allowCreateLgn = true;
    bool changePasswordAllowed = true;
    int tcpcrypt = 1;
    QChar securityInterface = QLatin1Char('N');
    int outputLines = 10000;
    bool keepFilter = false;
    QChar defaultView = QLatin1Char('G');
    QChar defaultViewTab = QLatin1Char('T');
    QString configFolder;
    QString homeUrl;
    PkiSettings pki;
    QFont tableFont;  // tab_font, of the about and notice texts
};

// What other subsystems lend the frame.
struct ShellHooks {
    // The smart-card interface set up and registered (none when none is configured); quiet: no message boxes.
    // False when it failed.
    std::function<bool(QWidget* parent, bool quiet)> setupPki;
    // The search dialog of a display; nothing when cancelled. Without it a display opens unfiltered.
    std::function<std::optional<CSearchRequest>(
        QWidget* parent, const CTcpHPDpnl& panel, const workspace::Display& display, DocumentView* selection)>
        search;
    // The SQL console; the statement, or nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> sqlConsole;
    std::function<void(QWidget* parent)> options;
    std::function<void(QWidget* parent)> chartExplorer;
    // The chart library of the table's display; the chart to open, nothing when cancelled. Editing a chart
    // there runs its wizard over the table's columns.
    std::function<std::optional<documents::ChartChoice>(
        QWidget* parent, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend)>
        chartLibrary;
    // "New": the wizard of palette entry `item` (0 line, 1 pie, 2 upright bars, 3 lying bars) over the table;
    // the chart it built, nothing when cancelled.
    std::function<std::optional<BuiltChart>(
        QWidget* parent, int item, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend)>
        newChart;
    // Names of the script variable sets.
    std::function<QStringList()> variableSets;
    // Product texts of the About box beyond what the frame knows.
    std::function<AboutInfo()> aboutInfo;
    // The browse window of a line command's data-set answer (taken over), with the source language of the
    // view's table. Without it the answer's rows open as a table.
    std::function<void(protocol::Answers& answers, const QString& language)> browse;
    // The user's chart definitions; without them results never open as charts.
    std::function<const ChartLibrary*()> charts;
    // The choice among two or more chart definitions of a display; nothing when the user cancelled. Without
    // it the first is taken.
    std::function<std::optional<documents::ChartChoice>(
        QWidget* parent, const QString& display, const std::vector<documents::ChartChoice>& choices)>
        chooseChart;
};

class CMainFrame : public FrameWindow {
    Q_OBJECT
public:
    CMainFrame(Session& session, workspace::WorkspaceStore& store, const ShellSettings& settings,
        const ShellHooks& hooks, BusyFlag& busy, const ViewRegistry& registry, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Logon: interactive with three empty texts, else unattended.
    void Logon(const QString& config = {}, const QString& user = {}, const QString& password = {});
    void OnLogon() { Logon(); }
    void OnLogoff();
    void DropConnection();
    bool CreateWorkspace(const CTcpHPDsplNames& names);
    void EmptyWorkspace();

    // The display road: panel, search, result, document.
    void OnSelectDisplay(const workspace::Display& display);
    void OnSql();
    // "Show SQL" of a result view, and free SQL without a document: the console (sql and changed flag out;
    // false when cancelled) until a new document opens. A changed statement goes as free SQL into a table,
    // any other to the document's display.
    void RunChangedSql(
        const CQorinDocTab* document, int kind, const std::function<bool(QString& sql, int& changed)>& console);
    void OnAddToFavourites(const workspace::Display& display);
    void OnRemoveFavourite(const workspace::Display& display);
    void OnRemoveShortcut(const workspace::Display& display);
    // The search dialog stored a new shortcut of the display: the bar shows it last and stores its order.
    void OnShortcutAdded(const QString& displayName, const QString& name);

    // Document creation; every result window comes into being here.
    DocumentView* CreateDocument(int kind, const QString& title, documents::DocumentPayload payload);
    // Every view of a result document, also one a view opens (a chart's table), is known with its document.
    DocumentView* NewDocument(int kind, std::any payload) override;
    DocumentView* CreateDocumentFromResult(
        int kind, const QString& title, protocol::Answers& answers, int version, const CSearchRequest& request);
    DocumentView* CreateDocumentFromLnCmdResult(
        int kind, const QString& title, protocol::Answers& answers, const requests::LineCommand& command);
    DocumentView* CreateDocumentFromDepResult(int kind, const QString& title, protocol::Answers& answers);
    // With charts offered for result tables, one of the display's chart definitions: the payload gets its
    // copy and `kind` its view's kind. False when the user cancelled the choice.
    bool OfferChart(int& kind, documents::DocumentPayload& payload);
    // The active table's chart library; the chart chosen opens over a copy of the table's rows.
    void OnChartLibrary();
    bool CanOpenChartLibrary() const;
    // "New" of the Chart panel: the palette entry last chosen.
    void OnNewChart(int item);
    bool ChartRowsAllowed(int chartKind);
    DocumentView* CreateDocumentFromData(int kind, const QString& title, DocumentParts parts);
    // Opens a script and runs it at once; run false only opens it (the Open command).
    DocumentView* CreateDocumentBif(
        const QString& path, const QString& title, const std::map<QString, QString>* variables, bool run = true);
    void OpenFiles(
        const std::set<QString>& files, const std::map<QString, QString>* variables = nullptr, bool runScripts = true);

    // Refills the ribbon's variable-set list, keeping its choice.
    void RefreshVariableSets();
    // Chooses the set of that name in the list, else "  <Not selected>  ".
    void SelectVariableSet(const QString& name);

    // The document a result view shows; null for other views.
    std::shared_ptr<CQorinDocTab> DocumentOf(DocumentView* view) const;
    void OnReloadMenu();
    void ReloadDisplay(int display, const QString& title, int version, const CSearchRequest& request, int limit);
    void ReloadLnCmd(const QString& title, const requests::LineCommand& command, int limit);

    // A line command on rows of a document, chosen in a view or run again by a reload (levels and limit come
    // with the command); the answer opens as a browse window or as a new document titled `title`. `header` is
    // the view's table header, which names the source language.
    enum class LnCmdRun { Selected, Reload };
    void RunLineCommand(const requests::LineCommand& command, const QString& title, const QString& header,
        QWidget* parent, LnCmdRun run = LnCmdRun::Selected);
    // A net's request for the predecessors and successors of a node by levels; the answer opens as a new
    // document titled `title`, or "No data have been found." is shown.
    void RunDepByLevel(const QString& title, const QString& graphId, int predLevel, int succLevel,
        const QStringList& keys, QWidget* parent);
    // A result view's changed SQL sent once: display 0 sends free SQL, which opens as a table with version 0;
    // else the answer opens as `kind` with `version`. TryAgain: the user wants the console back.
    enum class Rerun { Done, TryAgain };
    Rerun RerunSearch(int display, const CSearchRequest& request, int kind, int version, QWidget* parent);

    void OnGenerateKey();
    void FitPaneTabs(QDockWidget* tree);
    void OnAbout();
    void OnNote();
    void OnHome();
    void OnCloseActiveDocument();
    void OnCloseAll();
    void EnableBars(bool enable);
    // The idle check of timer 99.
    void OnIdleTick();

    COutputBar& OutputBar() const { return *m_output; }
    CResultBar& ResultBar() const { return *m_result; }
    CWorkSpaceTree& WorkspaceTree() const { return *m_tree; }
    CWorkSpaceList& WorkspaceList() const { return *m_list; }
    CWorkSpaceOrdered& FavouritesBar() const { return *m_favBar; }
    CWorkSpaceOrdered& ShortcutsBar() const { return *m_scatBar; }
    workspace::FavouritesModel& Favourites() { return m_favourites; }
    workspace::ShortcutsModel& Shortcuts() { return m_shortcuts; }
    QTimer* IdleTimer() const { return m_idle; }
    Session& GetSession() const { return m_session; }
    const ShellSettings& Settings() const { return m_settings; }
    // The user's settings changed in the options: what the frame reads of them when it next opens a display.
    void UpdateUserSettings(const ShellSettings& settings);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FrameLogonUi;
    void CreateRibbon();
    void RegisterCommands();
    void CreatePanes();
    // A failed request: logs and tells as the rule says; true when the road goes back a step.
    // The status bar stops naming a connection whose conversation a failure ended.
    void NoteLostConnection();
    bool ReportFailure(const protocol::Answers& answers, const class CWorking& dialog, bool tryAgainAllowed);
    // A failed request whose dialog showed no server message: the connection's failure is told.
    void ReportUnshownFailure(const protocol::Answers& answers, const class CWorking& dialog);
    // A worker ended by force: reconnect before the result is used; false (told) when that failed.
    bool ReconnectAfterForcedEnd();
    void ForgetClosedDocuments();
    // The ten documents opened last, kept in the user's settings store between runs.
    static QStringList LoadRecentDocuments();
    void AddRecentDocument(const QString& path);

    Session& m_session;
    workspace::WorkspaceStore& m_store;
    ShellSettings m_settings;
    ShellHooks m_hooks;
    workspace::FavouritesModel m_favourites;
    workspace::ShortcutsModel m_shortcuts;
    CWorkSpaceTree* m_tree = nullptr;
    CWorkSpaceList* m_list = nullptr;
    CWorkSpaceOrdered* m_favBar = nullptr;
    CWorkSpaceOrdered* m_scatBar = nullptr;
    COutputBar* m_output = nullptr;
    CResultBar* m_result = nullptr;
    QComboBox* m_variableSets = nullptr;
    // The pane whose tab row the four left bars share.
    QDockWidget* m_paneTabsDock = nullptr;
    QTimer* m_idle = nullptr;
    std::map<DocumentView*, std::shared_ptr<CQorinDocTab>> m_documents;
};
