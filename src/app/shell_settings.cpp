#include "app/shell_settings.h"

#include <utility>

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
    shell.pki.defaultKeyType = ini.pki_default_key_type;
    shell.pki.defaultKeyName = ini.pki_default_key_name;
    shell.pki.rememberKey = ini.pki_remember_key;
    shell.pki.lastKeyName = lastPkiKey;

    static const char* const kPkiNames[] = {"", "capi", "pkcs11", "capi_store"};
    const int pki = ini.pki_interface;
    config.pkiInterface = QString::fromLatin1(pki >= 0 && pki < 4 ? kPkiNames[pki] : "");
    config.pkiModule = ini.pki_pkcs11_module_dll;
    const QString& format = ini.help_format;
    config.helpFormat =
        format == QLatin1String("PDF") || format == QLatin1String("HTML") ? format : QStringLiteral("CHM");
    config.cryptKey = ini.cryptkey;
    return config;
}

std::vector<workspace::ShortcutRef> CfgWorkspaceStore::Shortcuts() const
{
    std::vector<workspace::ShortcutRef> refs;
    for (const auto& [display, shortcuts] : m_cfg.m_usr.shortcuts)
        for (const auto& [name, shortcut] : shortcuts)
            refs.push_back({display, name, shortcut.pos});
    return refs;
}

void CfgWorkspaceStore::SetShortcutPosition(const QString& display, const QString& name, int pos)
{
    const auto shortcuts = m_cfg.m_usr.shortcuts.find(display);
    if (shortcuts == m_cfg.m_usr.shortcuts.end())
        return;
    const auto shortcut = shortcuts->second.find(name);
    if (shortcut != shortcuts->second.end())
        shortcut->second.pos = pos;
}

bool CfgWorkspaceStore::RemoveShortcut(const QString& display, const QString& name)
{
    auto& all = m_cfg.m_usr.shortcuts;
    const auto shortcuts = all.find(display);
    if (shortcuts == all.end())
        return false;
    auto& named = shortcuts->second;
    for (auto it = named.begin(); it != named.end(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0) {
            named.erase(it);
            if (named.empty())
                all.erase(shortcuts);
            return true;
        }
    return false;
}

namespace {

using Workspace = std::pair<QStringList, decltype(CCfg::_USR::shortcuts)>;

}  // namespace

std::any CfgWorkspaceStore::Snapshot() const { return Workspace {m_cfg.m_usr.favourites, m_cfg.m_usr.shortcuts}; }

void CfgWorkspaceStore::Restore(const std::any& snapshot)
{
    const auto& workspace = std::any_cast<const Workspace&>(snapshot);
    m_cfg.m_usr.favourites = workspace.first;
    m_cfg.m_usr.shortcuts = workspace.second;
}
