#include "app/batch_start.h"

#include "app/qorin_app.h"
#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/script_run.h"
#include "batch/ui/bif_window.h"
#include "batch/ui/script_windows.h"
#include "config/cfg.h"
#include "config/startup_messages.h"
#include "conversation/netcomm_channel.h"
#include "foundation/log.h"
#include "shell/documents.h"
#include "shell/session.h"
#include "shell/ui/help.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/pki_dialogs.h"
#include "tables/table_settings.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

QChar CsvSeparator() { return QChar::fromLatin1(TablesConfig().csvSeparator); }

// A run that no one can see (offscreen, no display) must not wait for OK: it runs without the window.
bool Unseen()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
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

}  // namespace

void SetCommandLineVariables(CCfg& cfg, const QStringList& scripts, const std::map<QString, QString>& variables)
{
    KeepCommandLineSet(cfg, scripts, documents::CommandLineVariables(variables));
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

int RunBatchInWindow(const BatchRun& run, CQorinApp& app)
{
    channel::InstallNetcommConnector();
    if (Unseen())
        return RunUnattended(run, app);
    BatchWindowSetup setup;
    setup.script = run.script;
    setup.variables = run.variables;
    setup.writeStartLines = run.writeStartLines;
    // No main frame makes the launcher in a batch run; the window's F1 has one of its own for the run.
    const ScopedHelp help(app.m_cfg.m_ini.help_format, app.m_cfg.m_folders.program);
    setup.help = [](const QString& topic) { ShowHelpTopic(topic); };
    setup.csvSeparator = CsvSeparator();
    setup.services.chooseKey = [&app, pki = app.GetShellSettings().pki](
                                   QWidget* parent, int keyType, const QString& keyName, QString& key) {
        return ChooseScriptKey(app, nullptr, pki, parent, true, keyType, keyName, key);
    };
    return RunBatchWindow(std::move(setup));
}
