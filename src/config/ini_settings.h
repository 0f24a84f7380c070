#pragma once
// qorin.ini: the administrator's settings of a site. Top-level keys, each described once in the table of
// ini_settings.cpp (key, kind, default, range and the warning a bad value gives), and three sections read by
// ini_sections.cpp. A key that is missing keeps its default; a bad value keeps it too and queues its warning.

#include "config/cfg_types.h"

#include <QChar>
#include <QString>

#include <map>
#include <set>
#include <vector>

class CIniParser;
class StartupMessages;

struct IniSettings {
    QString config_directory;  // with a trailing separator; empty when not set
    QString profile_directory;  // as written, {user} not yet replaced
    QString cryptkey;  // the key file of connection passwords, trimmed
    bool debug_mode = false;
    int archive_log_files = 0;  // keep time of dated log files in hours; 0 one undated file
    QString help_format = QStringLiteral("CHM");  // upper case: CHM, PDF or HTML
    QString app_title;
    int app_width = 0;
    int app_height = 0;
    int inactivity_timeout = 0;  // minutes; 0 no timer
    bool allow_reload = false;
    bool free_sql = true;
    bool allow_create_lgn = true;
    bool change_password_allowed = true;
    QChar security_interface = QLatin1Char('N');  // 'y', 'n' or 'o'; 'N' when not set
    CCfgTypes::_TCP_SECURITY tcp;
    int pki_interface = 0;  // 0 none, 1 capi, 2 pkcs11, 3 capi_store
    QString pki_capi_csp_name;
    QString pki_pkcs11_module_dll;
    int pki_key_usage_filter_type = 0;  // 0 all, 1 exact, 2 exact_none
    int pki_ext_key_usage_filter_type = 0;
    unsigned pki_key_usage_filter = 0;
    QString pki_ext_key_usage_filter = QStringLiteral("1.3.6.1.5.5.7.3.2");
    int pki_default_key_type = 0;
    QString pki_default_key_name;
    bool pki_remember_key = false;

    using WebLinks = std::map<QString, std::vector<CCfgTypes::_WEB_LINK_LN_CMD>>;
    using UniversalNetplans = std::map<QString, std::map<int, CCfgTypes::_UNIVERSAL_NETPLAN>>;
    WebLinks web_link_ln_cmd;  // display -> links in their order
    UniversalNetplans universal_netplans;  // name -> version -> labels and columns
    std::set<QString> disabled_options;  // option groups the administrator locked
};

// Reads the top-level keys of a loaded INI file.
void ReadIniKeys(const CIniParser& ini, IniSettings& settings, StartupMessages& messages);
// The three sections.
void ReadWebLinks(const CIniParser& ini, IniSettings::WebLinks& links, StartupMessages& messages);
void ReadUniversalNetplans(const CIniParser& ini, IniSettings::UniversalNetplans& netplans, StartupMessages& messages);
void ReadDisabledOptions(const CIniParser& ini, std::set<QString>& groups, StartupMessages& messages);
// All of it.
void ReadIniSettings(const CIniParser& ini, IniSettings& settings, StartupMessages& messages);

// The labels a universal netplan's fields have until the INI names others.
std::map<QString, QString> DefaultUniversalFieldLabels();
