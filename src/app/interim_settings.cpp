#include "app/interim_settings.h"

#include "foundation/ini_parser.h"
#include "foundation/message_boxes.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Value(const CIniParser& ini, const char* key, const QString& fallback = {})
{
    const QString* value = ini.GetValue(QString::fromLatin1(key));
    return value ? value->trimmed() : fallback;
}

bool Flag(const CIniParser& ini, const char* key, bool fallback)
{
    const QString value = Value(ini, key).toLower();
    return value.isEmpty() ? fallback : value == QLatin1String("y") || value == QLatin1String("yes");
}

}  // namespace

IniSettings ReadIniSettings(const QString& path)
{
    IniSettings s;
    CIniParser ini;
    ini.m_fileName = path;
    if (!path.isEmpty())
        ini.Load();
    ShellSettings& shell = s.shell;
    shell.configFolder = Value(ini, "config_directory", QCoreApplication::applicationDirPath());
    shell.appTitle = Value(ini, "app_title");
    shell.debugMode = Value(ini, "debug_mode").toLower() == QLatin1String("y");
    shell.inactivityTimeout = std::max(0, Value(ini, "inactivity_timeout").toInt());
    shell.freeSql = Flag(ini, "free_sql", false);
    shell.allowCreateLgn = Flag(ini, "allow_create_lgn", true);
    shell.changePasswordAllowed = Flag(ini, "change_password_allowed", true);
    shell.tcpcrypt = Value(ini, "tcpcrypt", QStringLiteral("1")).toInt();
    const QString security = Value(ini, "security_interface").toLower();
    shell.securityInterface = security == QLatin1String("opt") ? QLatin1Char('o')
        : security.isEmpty()                                 ? QLatin1Char('N')
                                                             : security.at(0);
    shell.pki.defaultKeyType = Value(ini, "pki_default_key_type").toInt();
    shell.pki.defaultKeyName = Value(ini, "pki_default_key_name");
    shell.pki.rememberKey = Flag(ini, "pki_remember_key", false);
    s.pkiInterface = Value(ini, "pki_interface").toLower();
    s.pkiModule = Value(ini, "pki_pkcs11_module_dll");
    s.helpFormat = Value(ini, "help_format", QStringLiteral("CHM")).toUpper();
    s.cryptKey = Value(ini, "cryptkey");
    return s;
}

void SettingsWorkspaceStore::Load()
{
    m_data.favourites = m_settings.value(QStringLiteral("workspace/favourite")).toStringList();
    m_data.shortcuts.clear();
    m_settings.beginGroup(QStringLiteral("shortcut"));
    for (const QString& key : m_settings.childKeys()) {
        const QString display = key.section(QLatin1Char('|'), 0, 0);
        const QString name = key.section(QLatin1Char('|'), 1);
        m_data.shortcuts.push_back({display, name, m_settings.value(key).toInt()});
    }
    m_settings.endGroup();
}

void SettingsWorkspaceStore::SetShortcutPosition(const QString& display, const QString& name, int pos)
{
    for (workspace::ShortcutRef& ref : m_data.shortcuts)
        if (ref.display == display && ref.name == name)
            ref.pos = pos;
}

bool SettingsWorkspaceStore::RemoveShortcut(const QString& display, const QString& name)
{
    auto it = std::find_if(m_data.shortcuts.begin(), m_data.shortcuts.end(), [&](const workspace::ShortcutRef& ref) {
        return ref.display == display && ref.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == m_data.shortcuts.end())
        return false;
    m_data.shortcuts.erase(it);
    return true;
}

bool SettingsWorkspaceStore::Save()
{
    m_settings.setValue(QStringLiteral("workspace/favourite"), m_data.favourites);
    m_settings.remove(QStringLiteral("shortcut"));
    m_settings.beginGroup(QStringLiteral("shortcut"));
    for (const workspace::ShortcutRef& ref : m_data.shortcuts)
        m_settings.setValue(ref.display + QLatin1Char('|') + ref.name, ref.pos);
    m_settings.endGroup();
    m_settings.sync();
    if (m_settings.status() == QSettings::NoError)
        return true;
    CQoTools::MessageBoxError(QStringLiteral("Failed to save the program setting."));
    return false;
}
