#include "app/shell_settings.h"

#include "shell/help_topics.h"

#include <algorithm>

QString HelpKind(const QString& format) { return help::ChooseFiles(format, {}).kind; }

FrameConfig ReadFrameConfig(const CCfg& cfg, const QString& homeUrl, const QString& lastPkiKey)
{
    const IniSettings& ini = cfg.m_ini;
    const CCfg::_USR::_GLOBAL& global = cfg.m_usr.global;
    FrameConfig config;
    ShellSettings& shell = config.shell;
    shell.appTitle = ini.app_title;
    shell.debugMode = ini.debug_mode;
    shell.inactivityTimeout = std::max(0, ini.inactivity_timeout);
    shell.freeSql = ini.free_sql;
    shell.allowCreateLgn = ini.allow_create_lgn;
    shell.changePasswordAllowed = ini.change_password_allowed;
    shell.tcpcrypt = ini.tcp.tcpcrypt;
    shell.securityInterface = ini.security_interface;
    shell.outputLines = global.outputlines;
    shell.keepFilter = global.keepfilter != 0;
    shell.defaultView = global.default_view;
    shell.defaultViewTab = global.default_view_tab;
    shell.configFolder = cfg.ConfigFolder();
    shell.homeUrl = homeUrl;
    shell.tableFont = cfg.TableFont();
    shell.pki.defaultKeyType = ini.pki_default_key_type;
    shell.pki.defaultKeyName = ini.pki_default_key_name;
    shell.pki.rememberKey = ini.pki_remember_key;
    shell.pki.lastKeyName = lastPkiKey;

    static const char* const kPkiNames[] = {"", "capi", "pkcs11", "capi_store"};
    const int pki = ini.pki_interface;
    config.pkiInterface = QString::fromLatin1(pki >= 0 && pki < 4 ? kPkiNames[pki] : "");
    config.pkiModule = ini.pki_pkcs11_module_dll;
    config.helpFormat = HelpKind(ini.help_format);
    config.cryptKey = ini.cryptkey;
    return config;
}
