// The windows of start-up: the main frame with its panes, the search dialog and the SQL console lent to it,
// the administrator's notice, the logon from a logon file and the opened files. Everything the frame reads is
// taken from the application's configuration once it has been built.

#include "app/startup_hooks.h"

#include "app/batch_start.h"
#include "app/chart_hooks.h"
#include "app/frame_services.h"
#include "app/qorin_app.h"
#include "batch/script_host.h"
#include "batch/script_run.h"
#include "batch/ui/bif_view.h"
#include "batch/ui/script_windows.h"
#include "browse/ui/browse_window.h"
#include "charts/ui/chart_explorer.h"
#include "charts/ui/chart_library_dialog.h"
#include "charts/ui/chart_view.h"
#include "config/startup_messages.h"
#include "conversation/netcomm_channel.h"
#include "explorers/ui/explorer_view.h"
#include "foundation/basekit/ossl_scard_if.h"
#include "foundation/connection_password.h"
#include "foundation/secret_text.h"
#include "foundation/settings.h"
#include "netplan/ui/net_legend_view.h"
#include "netplan/ui/net_view.h"
#include "options/ui/opt.h"
#include "selection/active_table.h"
#include "selection/normalize.h"
#include "selection/selection_settings.h"
#include "selection/ui/search_dialog.h"
#include "selection/ui/sql_console.h"
#include "shell/admin_info.h"
#include "shell/cfg_workspace_store.h"
#include "shell/ui/about_dialogs.h"
#include "shell/ui/help.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/output_bar.h"
#include "shell/ui/small_dialogs.h"
#include "tables/table_settings.h"
#include "tables/ui/result_table_view.h"
#include "timebar/ui/bar_view.h"
#include "toolkit/dialog_help.h"
#include "toolkit/printing.h"
#include "toolkit/themes.h"
#include "toolkit/window_memory.h"

#include <QApplication>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The main window and what it holds for the run; gone before the application object is.
struct ShellRun {
    explicit ShellRun(CQorinApp& app)
        : app(app), store(app.m_cfg), services(app, session, frame, [this] { PublishSession(); })
    {
    }

    CQorinApp& app;
    Session session;
    workspace::CfgWorkspaceStore store;
    ViewRegistry registry;
    std::unique_ptr<CHelp> help;
    std::unique_ptr<CMainFrame> frame;
    FrameServices services;

    bool Create();
    ShellHooks Hooks();
    // Start-up's requests to the shown frame run once its loop runs, one after the other: a logon's modal
    // dialog must not let the files named after it open first.
    void Later(std::function<void()> step)
    {
        pending.push_back(std::move(step));
        if (pending.size() == 1)
            QTimer::singleShot(0, frame.get(), [this] {
                for (size_t at = 0; at < pending.size(); ++at)
                    pending[at]();
                pending.clear();
            });
    }
    std::vector<std::function<void()>> pending;
    // The selection side sees the connection as it is now.
    void PublishSession()
    {
        SelectionSession& selection = SelSession();
        selection.tcp = session.tcp.get();
        selection.version = session.version.get();
        selection.displays = session.Connected() ? &session.displayList : nullptr;
    }
    void Destroy()
    {
        SelSession() = {};
        UseHelp(nullptr);
        SetPrinterChooser(nullptr);
        if (frame)
            CLog::Process().SetOutputWindow(nullptr);
        frame.reset();
    }
};

ShellHooks ShellRun::Hooks()
{
    ShellHooks hooks;
    SetChartHooks(hooks, app.m_cfg);
    hooks.setupPki = [this](QWidget*, bool quiet) {
        if (!app.m_pki && !app.SetupPKI(quiet))
            return false;
        // Without a configured interface the set-up succeeds with none: the logon then goes on without a key.
        session.pki = app.m_pki;
        return true;
    };
    hooks.search = [this](QWidget* parent, const CTcpHPDpnl& panel, const workspace::Display& display,
                       DocumentView* selection) -> std::optional<CSearchRequest> {
        // A panel without search fields has nothing to ask: the display opens unfiltered.
        if (panel.m_mapColumns.empty())
            return CSearchRequest();
        PublishSession();
        return RunSearch(panel, display, dynamic_cast<const ActiveTable*>(selection), parent);
    };
    hooks.sqlConsole = [this](QWidget* parent) -> std::optional<QString> {
        PublishSession();
        CSql console(parent);
        if (console.exec() != QDialog::Accepted)
            return std::nullopt;
        return console.m_strSql;
    };
    hooks.variableSets = [this] {
        QStringList names;
        for (const auto& [name, variables] : app.m_cfg.m_usr.var_sets)
            names << name;
        return names;
    };
    hooks.options = [this](QWidget* parent) {
        OptContext context {app.m_cfg, [](const OptHelpTopic& topic) { OpenDialogHelp(topic.topic, topic.contextId); },
            frame ? frame->font() : QApplication::font(),
            [this](OptPage page) {
                // What the layers copied out of the configuration follows what the page wrote.
                if (page == OptPage::General)
                    app.ApplyUserSettings();
                if (page == OptPage::General || page == OptPage::GeneralTab) {
                    UseConfiguration(app.m_cfg);
                    if (frame)
                        frame->UpdateUserSettings(app.GetShellSettings());
                }
            }};
        COpt dialog(context, parent);
        dialog.exec();
    };
    hooks.browse = [this](protocol::Answers& answers, const QString& language) {
        BrowseServices services;
        services.colours = app.m_cfg.m_usr.global.syntax_highlighter;
        services.fontPoints = app.m_cfg.m_usr.tab_font.height;
        services.print = [](PrintSource& source, const QString& text, QWidget* owner) {
            PrintWithAbort(source, text, owner);
        };
        // Owned by the frame: it stays in front of it and goes when the frame closes.
        auto* window = new CBrowse2(*answers.browse, answers.legend.get(), answers.rows, answers.moreLines, language,
            std::move(services), frame.get());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        window->show();
    };
    hooks.aboutInfo = [this] {
        // The card library's version is asked of an interface set up now, quietly, when there is none yet.
        if (!app.m_pki && app.SetupPKI(true))
            session.pki = app.m_pki;
        AboutInfo info;
        info.notice = app.m_cfg.m_legalNotice;
        info.version = app.m_cfg.m_version;
        info.buildDate = app.m_buildDate;
        info.buildTime = app.m_buildTime;
        if (app.m_pki)
            info.pkiVersion = QString::fromLatin1(app.m_pki->get_version());
        return info;
    };
    return hooks;
}

bool ShellRun::Create()
{
    // What the conversation and the writers read, before the first request.
    app.PublishSettings();
    channel::InstallNetcommConnector();
    UseConfiguration(app.m_cfg);
    app.ReadUrlFile();
    ApplyTheme(StartTheme());

    session.administratorText = admin::ReadNotice(app.m_cfg.ConfigFolder()).text;
    session.homeUrl = app.m_homeUrl;
    // The application's display look-ups follow the logon's maps.
    session.displaysChanged = [this](const Session& s) {
        app.m_displayNames = s.displayNames;
        app.m_displayVersions = s.displayVersions;
        app.m_displayTexts = s.displayTexts;
    };
    help = std::make_unique<CHelp>(app.m_helpKind, app.m_helpFile);
    UseHelp(help.get());
    // Every print dialog of the windows is the application's, which keeps the printer chosen last.
    SetPrinterChooser([this](QWidget* parent) {
        QPrintDialog* dialog = app.GetPrintDialog(parent);
        return dialog ? dialog->printer() : nullptr;
    });

    RegisterNetLegends();
    // Table views read their web links and saved layouts from the configuration.
    registry.Register(KindTable, [this](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
        auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
        if (!parts || !parts->document)
            return nullptr;
        return std::make_unique<ResultTableView>(*parts, host, services);
    });
    // Script views lend a run the user's logon and read the variable sets of the user settings.
    registry.Register(KindScript, [this](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
        auto* script = std::any_cast<documents::ScriptPayload>(&payload);
        if (!script || !frame)
            return nullptr;
        return MakeScriptView(*script, host, services, services.ScriptFrameParts());
    });
    registry.Register(KindNetplan, [this](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
        auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
        if (!parts || !parts->document)
            return nullptr;
        return std::make_unique<NetView>(*parts, host, services);
    });
    // Chart views build from the definition copy their document's creator chose; without one they refuse.
    for (int kind : {KindLineChart, KindPieChart, KindBarChart})
        registry.Register(kind, [this, kind](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
            auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
            return parts ? ChartView::Create(kind, *parts, host, services) : nullptr;
        });
    registry.Register(KindTimeBar, [this](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
        auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
        if (!parts || !parts->document)
            return nullptr;
        return std::make_unique<BarView>(*parts, host, services);
    });
    for (const int kind : {KindNetplanExplorer, KindTableNetplanExplorer})
        registry.Register(kind, [this, kind](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
            auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
            if (!parts || !parts->document)
                return nullptr;
            return std::make_unique<CExplorerView>(*parts, host, services, kind);
        });
    frame = std::make_unique<CMainFrame>(session, store, app.GetShellSettings(), Hooks(), app.m_busy, registry);
    CLog::Process().SetOutputWindow(&frame->OutputBar());
    SelSession().shortcutAdded = [this](const QString& display, const QString& name) {
        frame->OnShortcutAdded(display, name);
    };
    // Widgets must go while the application object of Qt still exists.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { Destroy(); });
    return true;
}

}  // namespace

StartupHooks BuildStartupHooks(CQorinApp& app)
{
    auto run = std::make_shared<ShellRun>(app);
    StartupHooks hooks;
    // The first-start dialog in the program's look.
    hooks.runFirstStart = [&app] {
        ApplyTheme(StartTheme());
        return app.RunFirstStart();
    };
    hooks.runBatch = [&app](const BatchRun& batch) { return RunBatchInWindow(batch, app); };
    hooks.createMainFrame = [run] { return run->Create(); };
    hooks.showMainFrame = [run] {
        if (run->frame) {
            KeepPlacement(QStringLiteral("MainFrame"), *run->frame);
            run->frame->show();
        }
    };
    hooks.resizeMainFrame = [run](int width, int height) {
        if (run->frame) {
            run->frame->resize(width, height);
            FitToScreen(run->frame.get());
        }
    };
    hooks.showAdminInfo = [run] {
        const admin::Notice notice = admin::ReadNotice(run->app.m_cfg.ConfigFolder());
        if (!run->frame || !admin::ShowAtStart(notice))
            return;
        CAdminInfo dialog(notice, run->app.m_cfg.TableFont(), run->frame.get());
        dialog.exec();
    };
    hooks.logon = [run] {
        if (run->frame)
            run->Later([run] { run->frame->Logon(); });
    };
    hooks.logonWithFile = [run](const cfg::LogonFile& file) {
        if (!run->frame)
            return;
        run->Later([run, file, password = CQoTools::DecodeTcpPwd(file.password)]() mutable {
            run->frame->Logon(file.tcpFile, file.user, password);
            CQoTools::WipeEveryCopy(password);  // every copy of this call's is the password
        });
    };
    hooks.keepVariables = [run](const QStringList& scripts, const std::map<QString, QString>& variables) {
        if (run->frame)
            SetCommandLineVariables(run->app.m_cfg, scripts, variables);
    };
    hooks.openFiles = [run](const QStringList& files, const std::map<QString, QString>& variables) {
        if (!run->frame)
            return;
        const std::set<QString> set(files.begin(), files.end());
        run->Later([run, set, variables] { run->frame->OpenFiles(set, variables.empty() ? nullptr : &variables); });
    };
    return hooks;
}
