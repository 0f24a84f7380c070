// Qorin [/ini=FILE] [/lgn=FILE] [FILE.dat ...]: the main window of the client. It reads the INI file, opens the
// trace log beside the user's settings, shows the main window, logs on from a logon file when one is named,
// and opens the documents named.

#include "app/interim_settings.h"
#include "app/result_table_view.h"
#include "conversation/netcomm_channel.h"
#include "conversation/settings.h"
#include "foundation/basekit/ossl_scard_if.h"
#include "foundation/display_lookup.h"
#include "foundation/last_values.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/settings.h"
#include "libnetcomm/netcomm.h"
#include "shell/admin_info.h"
#include "shell/logon_files.h"
#include "shell/ui/about_dialogs.h"
#include "shell/ui/help.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/output_bar.h"
#include "toolkit/busy_flag.h"
#include "toolkit/themes.h"
#include "toolkit/widget_prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <set>

namespace {

struct Arguments {
    QString ini;
    QString lgn;
    std::set<QString> files;
};

// A switch is a leading "/" or "-" and one of the known names; anything else is a file.
Arguments Parse(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString bare = argument.startsWith('/') || argument.startsWith('-') ? argument.mid(1) : argument;
        if (bare.startsWith(QLatin1String("ini="), Qt::CaseInsensitive))
            arguments.ini = bare.mid(4);
        else if (bare.startsWith(QLatin1String("lgn="), Qt::CaseInsensitive))
            arguments.lgn = bare.mid(4);
        else
            arguments.files.insert(QFileInfo(argument).absoluteFilePath());
    }
    return arguments;
}

// The displays of the logon for the foundation's look-ups; no display definitions in this build.
class SessionLookup : public CQoTools::DisplayLookup {
public:
    explicit SessionLookup(const Session& session) : m_session(session) { }
    std::map<int, QString> DisplayNames() const override { return m_session.displayNames; }
    std::map<QString, int> DisplayVersions() const override { return m_session.displayVersions; }
    bool HasDefinition(CQoTools::DefinitionKind, const QString&) const override { return false; }
    std::optional<QString> DefinitionLabel(CQoTools::DefinitionKind, const QString&, int) const override
    {
        return std::nullopt;
    }

private:
    const Session& m_session;
};

// The smart-card interface of libcardauth, set up once and registered with the communication library.
bool SetupPki(Session& session, const IniSettings& ini, const QString& logFolder, bool quiet)
{
    if (session.pki || ini.pkiInterface.isEmpty())
        return true;
    Tvl::OsslScardIf* card = get_ossl_scard_if();
    auto fail = [&](const QString& text) {
        CLog::Process().Error(text, 6023);
        if (!quiet)
            CQoTools::MessageBoxError(text);
        return false;
    };
    if (!card || card->version_check(Tvl::OsslScardIf::interface_version) != 0)
        return fail(QStringLiteral("Failed to get PKI interface"));
    Tvl::OsslScardCfg* cfg = card->get_config_default();
    const Tvl::OsslScardCfg::CryptoIf crypto = ini.pkiInterface == QLatin1String("capi") ? Tvl::OsslScardCfg::capi
        : ini.pkiInterface == QLatin1String("capi_store")                               ? Tvl::OsslScardCfg::capi_store
                                                                                        : Tvl::OsslScardCfg::pkcs11;
    cfg->set_crypto_if(crypto);
    if (!ini.pkiModule.isEmpty())
        cfg->set_pkcs11_module_dll(QFile::encodeName(ini.pkiModule).constData());
    cfg->set_logfile(QFile::encodeName(QDir(logFolder).filePath(QStringLiteral("pki.log"))).constData());
    if (card->init(cfg) != 0)
        return fail(QString::fromLocal8Bit(card->get_last_error_msg()));
    if (cm_pki_register_if(card, Tvl::OsslScardIf::interface_version) != 0)
        return fail(QStringLiteral("Failed to register PKI interface"));
    session.pki = card;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const Arguments arguments = Parse(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Qorin: no display to show the main window on\n");
        return 8;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorin"));
    ApplyTheme(Themes().front());
    WidgetPrompter prompter;
    Prompter::SetProcess(&prompter);

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dataFolder);
    CLog log;
    CLog::SetProcess(&log);
    log.Open(dataFolder + QLatin1Char('/'), 3, 1, 0, 0, QDateTime::currentDateTime(), QStringLiteral("1"));

    IniSettings ini = ReadIniSettings(arguments.ini);
    Settings().cryptKey = ini.cryptKey;
    ConversationConfig().configDirectory = ini.shell.configFolder;
    ConversationConfig().defaultCryptMode = ini.shell.tcpcrypt;
    ConversationConfig().logDirectory = dataFolder;
    channel::InstallNetcommConnector();

    Session session;
    SessionLookup lookup(session);
    CQoTools::SetDisplayLookup(&lookup);
    const admin::Notice notice = admin::ReadNotice(ini.shell.configFolder);
    session.administratorText = notice.text;
    ini.shell.pki.lastKeyName = CQoTools::ReadLastValue(QStringLiteral("logon"), QStringLiteral("pki_key"));

    CHelp help(help::ChooseFiles(ini.helpFormat, QCoreApplication::applicationDirPath()).kind,
        help::ChooseFiles(ini.helpFormat, QCoreApplication::applicationDirPath()).file);
    SetHelp(&help);

    QSettings userSettings(QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("QORIN"));
    SettingsWorkspaceStore store(userSettings);
    ShellHooks hooks;
    hooks.setupPki = [&](QWidget*, bool quiet) { return SetupPki(session, ini, dataFolder, quiet); };
    hooks.aboutInfo = [&] {
        AboutInfo info;
        info.notice = QStringLiteral("Copyright Talvora. All rights reserved.");
        info.version = QStringLiteral("1.0 (build 1)");
        if (session.pki)
            info.pkiVersion = QString::fromLatin1(session.pki->get_version());
        return info;
    };

    BusyFlag busy;
    ViewRegistry registry;
    registry.Register(KindTable, [](ViewHost& host, std::any payload) -> std::unique_ptr<DocumentView> {
        auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
        if (!parts || !parts->document)
            return nullptr;
        return std::make_unique<ResultTableView>(*parts, host);
    });

    CMainFrame frame(session, store, ini.shell, hooks, busy, registry);
    log.SetOutputWindow(&frame.OutputBar());
    frame.show();
    if (admin::ShowAtStart(notice)) {
        CAdminInfo dialog(notice, &frame);
        dialog.exec();
    }
    QTimer::singleShot(0, &frame, [&] {
        if (!arguments.lgn.isEmpty()) {
            if (auto file = logon::ReadLogonFile(arguments.lgn))
                frame.Logon(file->config, file->user, file->password);
        }
        frame.OpenFiles(arguments.files);
    });
    const int rc = app.exec();
    log.SetOutputWindow(nullptr);
    log.WriteEndBanner(rc);
    if (session.pki) {
        cm_pki_unregister_if();
        session.pki->destroy();
    }
    return rc;
}
