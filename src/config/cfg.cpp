#include "config/cfg.h"

#include "config/startup_messages.h"
#include "config/system_names.h"
#include "foundation/ini_parser.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>

#include <algorithm>

#ifndef QORIN_VERSION_MAJOR
#define QORIN_VERSION_MAJOR 1
#define QORIN_VERSION_MINOR 0
#define QORIN_VERSION_BUILD 0
#define QORIN_VERSION_PATCH 0
#endif

namespace {

const QString kIniName = QStringLiteral("qorin.ini");
const QString kSettingsName = QStringLiteral("qorin_setting.xml");

QString WithSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// An XDG base folder: the variable when it names an absolute path, else the home folder's default.
QString XdgFolder(const char* variable, const char* fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return WithSeparator(value);
    return WithSeparator(QDir::homePath()) + QLatin1String(fallback);
}

QString VersionText()
{
    const unsigned major = QORIN_VERSION_MAJOR, minor = QORIN_VERSION_MINOR;
    const unsigned build = QORIN_VERSION_BUILD, patch = QORIN_VERSION_PATCH;
    if (patch == 0)
        return QStringLiteral("%1.%2 (build %3)").arg(major).arg(minor).arg(build);
    return QStringLiteral("%1.%2 (build %3, patch %4)").arg(major).arg(minor).arg(build).arg(patch);
}

}  // namespace

void CCfg::Init()
{
    Folders folders;
    folders.program = cfg::ProgramFolder();
    folders.user = XdgFolder("XDG_CONFIG_HOME", ".config/") + QStringLiteral("qorin/");
    folders.log = XdgFolder("XDG_STATE_HOME", ".local/state/") + QStringLiteral("qorin/");
    folders.temp = WithSeparator(QDir::tempPath());
    Init(folders);
}

void CCfg::Init(const Folders& folders)
{
    m_folders = {WithSeparator(folders.program), WithSeparator(folders.user), WithSeparator(folders.log),
        WithSeparator(folders.temp)};
    m_ini = IniSettings();
    m_usr = DefaultUser();
    m_usrOnDisk.reset();
    m_userFileDigest.clear();
    m_def = {};
    m_userFileBlocked.clear();
    m_adminFolder = m_folders.program;
    m_iniPath = m_folders.program + kIniName;
    m_adminFile = m_adminFolder + kSettingsName;
    m_userFile = m_folders.user + kSettingsName;
    m_productName = QStringLiteral("Quarvix PC Client");
    m_version = VersionText();
    m_legalNotice = QStringLiteral("Copyright \u00a9 Talvora. All rights reserved.");
}

CCfg::_USR CCfg::DefaultUser()
{
    _USR user;
    user.global.syntax_highlighter = DefaultHighlightColors();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QFont font = QGuiApplication::font();
        user.tab_font.faceName = font.family().left(31);
        if (font.pointSize() > 0)
            user.tab_font.height = font.pointSize();
    }
    return user;
}

bool CCfg::ReadIni(StartupMessages& messages, const QString& iniFile)
{
    CIniParser ini;
    bool read = false;
    {
        StartupCapture capture(messages);  // the reader's own warnings (4001) are start-up messages too
        if (!iniFile.isEmpty()) {
            ini.m_fileName = iniFile;
            read = ini.Load();
            if (!read)
                messages.Add(4006, {iniFile});
        }
        if (!read) {
            ini.m_fileName = m_folders.program + kIniName;
            read = ini.Load(true);
        }
    }
    m_iniPath = ini.m_fileName;
    m_ini = IniSettings();
    if (!read) {
        messages.Add(4007, {m_iniPath});
    } else {
        StartupCapture capture(messages);
        ReadIniSettings(ini, m_ini, messages);
    }
    m_adminFolder = ConfigFolder();
    m_adminFile = m_adminFolder + kSettingsName;
    ApplyProfileFolder(messages);
    return read;
}

// profile_directory names the user's folder; "{user}" in it stands for the login name.
void CCfg::ApplyProfileFolder(StartupMessages& messages)
{
    QString folder = m_ini.profile_directory.trimmed();
    if (folder.isEmpty())
        return;
    if (folder.contains(QLatin1String("{user}"), Qt::CaseInsensitive)) {
        const QString user = cfg::LoginName();
        if (user.isEmpty()) {
            messages.Add(4005);
            return;
        }
        folder.replace(QLatin1String("{user}"), user, Qt::CaseInsensitive);
    }
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder)) {
        messages.Add(4004, {m_ini.profile_directory});
        return;
    }
    m_folders.user = WithSeparator(QDir::cleanPath(folder));
    m_folders.log = m_folders.user + QStringLiteral("log/");
    m_userFile = m_folders.user + kSettingsName;
}

QString CCfg::ConfigFolder() const
{
    return m_ini.config_directory.isEmpty() ? m_folders.program : m_ini.config_directory;
}

QFont CCfg::TableFont() const
{
    const LogFont& configured = m_usr.tab_font;
    QFont font(configured.faceName, std::max(1, int(configured.height)));
    font.setWeight(QFont::Weight(std::clamp(int(configured.weight), 100, 900)));
    font.setItalic(configured.italic != 0);
    font.setUnderline(configured.underline != 0);
    font.setStrikeOut(configured.strikeOut != 0);
    return font;
}

QStringList CCfg::SiteFiles(const QString& suffix) const
{
    QStringList files;
    for (const char* name : {"qorin.", "ulmix.", "quarvix."})
        files.push_back(ConfigFolder() + QLatin1String(name) + suffix);
    return files;
}

bool CCfg::IsOptionDisabled(const QString& group) const { return m_ini.disabled_options.count(group) > 0; }
