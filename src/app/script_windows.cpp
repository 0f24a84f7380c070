#include "app/script_windows.h"

#include "app/qorin_app.h"

#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/script_run.h"
#include "batch/ui/bif_view.h"
#include "batch/ui/bif_window.h"
#include "config/cfg.h"
#include "config/startup_messages.h"
#include "conversation/netcomm_channel.h"
#include "foundation/log.h"
#include "shell/session.h"
#include "shell/ui/help.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/pki_dialogs.h"
#include "tables/table_settings.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

QChar CsvSeparator() { return QChar::fromLatin1(TablesConfig().csvSeparator); }

// A run that no one can see (offscreen, no display) must not wait for OK: it runs without the window.
bool Unseen()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// pkilogon's key, taken as the interactive logon takes it: the application's card interface, set up on first
// use (which registers it with the connection library), then the key dialog, which reads the card, asks the
// PIN and sets the key. Without windows the PIN and the key list cannot be asked: those fail with a log line.
bool ChooseScriptKey(CQorinApp& app, Session* session, const PkiSettings& settings, QWidget* parent, bool windows,
    int keyType, const QString& keyName, QString& key)
{
    if (!app.m_pki && !app.SetupPKI(false))
        return false;  // the set-up reported why
    if (session)
        session->pki = app.m_pki;
    key.clear();
    if (!app.m_pki)
        return true;  // no card interface configured: the logon goes on without a key
    CPki dialog(*app.m_pki, settings, parent);
    dialog.m_bScriptKey = !keyName.isEmpty();
    dialog.m_nScriptKeyType = keyType;
    dialog.m_strScriptKeyName = keyName;
    if (!windows) {
        dialog.askPin = [](QWidget*) {
            CLog::Process().Error(QStringLiteral("the smart card wants a PIN, but no window can ask for it"));
            return QString();
        };
        dialog.m_bNoList = true;
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    key = dialog.ChosenKeyName();
    return true;
}

int RunUnattended(const BatchRun& run, CQorinApp& app)
{
    if (run.writeStartLines)
        run.writeStartLines();
    // No window shows the start-up problems of an unattended run: they go to the error stream too.
    if (run.messages)
        for (const StartupMessage& message : run.messages->Messages())
            if (message.kind == 'E' || message.kind == 'W')
                std::fputs(message.line.toLocal8Bit().constData(), stderr);
    UnattendedScriptHost host;
    const PkiSettings pki = app.GetShellSettings().pki;
    host.chooseKey = [&app, pki](int keyType, const QString& keyName, QString& key) {
        return ChooseScriptKey(app, nullptr, pki, nullptr, false, keyType, keyName, key);
    };
    return RunScriptFile(run.script, run.variables, &host, CsvSeparator()).exitCode;
}

// A script's snapshot opened as a table document of the main frame.
bool OpenSnapshot(CMainFrame& frame, const CBifData& snapshot)
{
    std::unique_ptr<CBifData> copy = snapshot.Clone();
    if (!copy || !copy->m_pTcpHPTPnl)
        return false;
    DocumentParts parts;
    parts.m_pTcpHPTPnl = std::move(copy->m_pTcpHPTPnl);
    parts.m_pTcpHPLnCmd = std::move(copy->m_pTcpHPLnCmd);
    parts.m_pTcpHPSayLegend = std::move(copy->m_pTcpHPSayLegend);
    parts.m_pTcpHPResultSql = std::move(copy->m_pTcpHPResultSql);
    if (copy->m_rows)
        parts.m_pLines = std::move(*copy->m_rows);
    parts.m_nDisplayVersion = copy->m_nDisplayVersion;
    return frame.CreateDocumentFromData(KindTable, copy->m_strTitle, std::move(parts)) != nullptr;
}

// The command line's set as the run uses it, passwords included; never written to the settings.
std::map<QString, QString>& CommandLineSetInMemory()
{
    static std::map<QString, QString> variables;
    return variables;
}

// Its variables that a logon uses as the password, upper case.
std::set<QString>& CommandLineSecrets()
{
    static std::set<QString> names;
    return names;
}

// What the user settings may keep of the sets: the command line's without its passwords.
BifVarSets Storable(BifVarSets sets)
{
    auto line = sets.find(QString::fromLatin1(documents::CommandLineSet));
    if (line != sets.end())
        std::erase_if(
            line->second, [](const auto& entry) { return CommandLineSecrets().count(entry.first.toUpper()) > 0; });
    return sets;
}

}  // namespace

void SetCommandLineVariables(CCfg& cfg, const QString& script, const std::map<QString, QString>& variables)
{
    const std::map<QString, QString> set = documents::CommandLineVariables(variables);
    CommandLineSetInMemory() = set;
    QString text;
    ReadScriptFile(script, text);
    CommandLineSecrets() = PasswordVariables(text, set);
    cfg.m_usr.var_sets[QString::fromLatin1(documents::CommandLineSet)] = set;
    cfg.m_usr.var_sets = Storable(cfg.m_usr.var_sets);
    cfg.SaveUserXml();
}

int RunBatchInWindow(const BatchRun& run, CQorinApp& app)
{
    channel::InstallNetcommConnector();
    if (Unseen())
        return RunUnattended(run, app);
    BatchWindowSetup setup;
    setup.script = run.script;
    setup.variables = run.variables;
    setup.writeStartLines = run.writeStartLines;
    setup.help = [](const QString& topic) { ShowHelpTopic(topic); };
    setup.csvSeparator = CsvSeparator();
    setup.services.chooseKey = [&app, pki = app.GetShellSettings().pki](
                                   QWidget* parent, int keyType, const QString& keyName, QString& key) {
        return ChooseScriptKey(app, nullptr, pki, parent, true, keyType, keyName, key);
    };
    return RunBatchWindow(std::move(setup));
}

std::unique_ptr<DocumentView> MakeScriptView(
    const documents::ScriptPayload& payload, ViewHost& host, CQorinApp& app, Session& session, CMainFrame& frame)
{
    CCfg& cfg = app.m_cfg;
    auto document = std::make_unique<CQorinDocBif>();
    // The file's own bytes, in the ANSI code page; what the frame read serves when it cannot be read again.
    if (payload.path.isEmpty() || !document->Load(payload.path))
        document->m_strText = payload.text;
    document->m_strPath = payload.path;
    document->m_strTitle = payload.title;

    ScriptViewServices services;
    QComboBox* sets = frame.findChild<QComboBox*>(QStringLiteral("variable_sets"));
    services.currentVariableSet = [sets] { return sets ? sets->currentText() : QString(); };
    services.refreshVariableSets = [&frame] { frame.RefreshVariableSets(); };
    services.variableSets = [&cfg] {
        BifVarSets sets = cfg.m_usr.var_sets;
        auto line = sets.find(QString::fromLatin1(documents::CommandLineSet));
        if (line != sets.end() && !CommandLineSetInMemory().empty())
            line->second = CommandLineSetInMemory();
        return sets;
    };
    services.storeVariableSets = [&cfg](const BifVarSets& changed) {
        cfg.m_usr.var_sets = Storable(changed);
        cfg.SaveUserXml();
    };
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
    services.host.openDocument = [&frame](const CBifData& snapshot) { return OpenSnapshot(frame, snapshot); };
    services.mainWindow = [&frame] { return &frame; };
    services.help = [](const QString& topic) { ShowHelpTopic(topic); };
    services.csvSeparator = CsvSeparator();
    auto view = std::make_unique<CQorinBifView>(std::move(document), host, std::move(services));
    // A script dropped or named on the command line runs once it is shown, with the command line's set if any.
    if (payload.run) {
        CQorinBifView* raw = view.get();
        const QString set = payload.variableSet;
        QTimer::singleShot(0, raw->Widget(), [raw, set] { raw->RunScript(set); });
    }
    return view;
}
