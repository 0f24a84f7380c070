#pragma once
// The configuration of the program: the folders it works with, qorin.ini, the embedded display definitions
// and the administrator's and user's settings files. Held by value in the application object, which
// reaches its parts by name (CQorinApp::CCfg is this class). Built once at start-up, then read by every
// layer; the option pages, wizards and bars change the user part and save it at once with SaveUserXml.

#include "config/definitions.h"
#include "config/ini_settings.h"
#include "config/user_records.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

class CXmlDoc;
class StartupMessages;

class CCfg : public CCfgTypes {
public:
    // String 191 and string 122.
    static inline const QString kDefinitionsFailed = QStringLiteral("Failed to read the internal XML configuration.");
    static inline const QString kSaveFailed = QStringLiteral("Failed to save the program setting.");

    // The folders of a run. Program and admin folders end in a separator, like every folder here.
    struct Folders {
        QString program;  // the program file's folder
        QString user;  // the user's settings (XDG config, or profile_directory)
        QString log;  // log files (XDG state, or profile_directory + "log/")
        QString temp;
    };

    // Folders of this user and process, product texts, file names and the defaults of every setting.
    void Init();
    void Init(const Folders& folders);

    // Reads `iniFile` (empty: qorin.ini in the program folder; a file that does not read falls back to it
    // with warning 4006) and queues its warnings. False when no INI file could be read (warning 4007).
    bool ReadIni(StartupMessages& messages, const QString& iniFile = {});
    // The administrator's file, then the user's. A missing user's file is written with the settings it
    // would have held; a damaged one is set aside under another name and reported, never written over.
    // The two sets receive the names of the settings each file gave.
    bool LoadProfile(std::set<QString>& userKeys, std::set<QString>& adminKeys, StartupMessages* messages = nullptr);
    // Applies one settings document; `administrator` for the administrator's file, whose settings are not
    // subject to the locked groups.
    void ApplyUserXml(const CXmlDoc& doc, bool administrator, std::set<QString>& found);
    // Writes the whole user part. Logs 1011, or 6007 and shows box 122; before the log is open the
    // lines go to `messages`, so a failed save at start-up is still reported. Where another process wrote the
    // file since this one read it, what that process changed and this one did not is taken from the file
    // first. A file its owner made read-only is not replaced.
    bool SaveUserXml(StartupMessages* messages = nullptr);
    // Reads the embedded definitions; any fault fails the load with box 191. `whole`: the files are all of the
    // definitions, as the embedded ones are, and must hold the explorers.
    bool LoadDef();
    bool LoadDef(const QStringList& files, bool whole = false);

    // Look-ups of the definitions. A version below 0 means the highest.
    _DEF::_NETPLAN GetNetplanDef(const QString& graphId, int version, bool merge) const;
    QString GetTableClass(const QString& graphId, int version) const;
    // A copy of the bar definition with the user's override merged; an empty one when there is none.
    _DEF::_BARCHART GetBarchartDef(const QString& graphId, int version) const;
    // The built-in bar definition, without the override; null when there is none.
    const _DEF::_BARCHART* FindBarchartDef(const QString& graphId, int version) const;
    bool HasDefinition(const QString& graphId, int version) const;
    // Copies of an explorer definition; call them only for an id that exists.
    _DEF::_TABLE_NETPLAN_EXPLORER GetTableNetplanExplorerDef(const QString& graphId, int version) const;
    _DEF::_NETPLAN_EXPLORER GetNetplanExplorerDef(const QString& graphId, int version) const;
    // Exactly that version of a dummy definition, or none.
    const _DEF::_DUMMY* FindDummyDef(const QString& graphId, int version) const;
    // Exactly that version of a netplan definition, unmerged, or none.
    const _DEF::_NETPLAN* FindNetplanDef(const QString& graphId, int version) const;
    // Graph id -> (predecessor level, successor level) for the options request; pairs of two zeros are left out.
    std::map<QString, std::pair<int, int>> GetDependencyLevels() const;
    bool IsOptionDisabled(const QString& group) const;
    // Gives every universal netplan of the INI its copy of the GRAPHUNI definition; once, after LoadDef.
    void FixUniversalNetplans();
    static std::unique_ptr<_DEF::_NETPLAN::_CLUSTER> ParseCluster(const CXmlSection& element,
        std::set<QString>& matched, const std::set<QString>& columns, bool topLevel, const QString& graphId);

    // The folder of connection, logon and site files: config_directory, else the program folder.
    QString ConfigFolder() const;
    // The user's table font (tab_font), its height taken as points.
    QFont TableFont() const;
    // qorin.SUFFIX, ulmix.SUFFIX and quarvix.SUFFIX in the configuration folder, in that order.
    QStringList SiteFiles(const QString& suffix) const;

    Folders m_folders;
    QString m_adminFolder;  // the administrator's settings: config_directory, else the program folder
    QString m_iniPath;  // the INI file read
    QString m_userFile;
    QString m_adminFile;
    QString m_productName;
    QString m_version;  // "1.0 (build 7)" or "1.0 (build 7, patch 2)"
    QString m_legalNotice;

    IniSettings m_ini;
    _USR m_usr;
    cfg::DefinitionMaps m_def;
    // A user's file that could not be read, or a damaged one that could not be set aside: saving must not
    // replace it.
    QString m_userFileBlocked;
    // How long a save waits for another client's lock before it fails with box 122; the change stays in memory
    // for the next save. A window must keep answering: its run waits about a second, a batch run long enough
    // for a lock that is broken by its age.
    static constexpr std::chrono::milliseconds kWindowLockWait {1000};
    static constexpr std::chrono::milliseconds kBatchLockWait {32000};
    std::chrono::milliseconds m_saveLockWait = kBatchLockWait;
    // Whether a code-page name is a table of the communication library or a custom code page; the `codepage`
    // of the administrator's file counts only then. The foundation's list until the application sets it.
    std::function<bool(const QString&)> m_knownCodePage;

private:
    // Defaults of every user setting, before any file.
    static _USR DefaultUser();
    void ApplyProfileFolder(StartupMessages& messages);
    void ApplyUserXml(const CXmlDoc& doc, bool administrator, std::set<QString>& found, _USR& into);
    bool ReadSettingsFile(
        const QString& path, bool administrator, std::set<QString>& found, StartupMessages* messages, _USR& into);
    bool ReadSettingsBytes(const QString& path, const QByteArray& bytes, bool administrator, std::set<QString>& found,
        StartupMessages* messages, _USR& into);
    // Line 6011 with the file and the reason, and a line of the program's own.
    static void SettingsFault(const QString& path, const QString& reason, StartupMessages* messages);
    static void SettingsNote(const QString& text, StartupMessages* messages);
    std::string TakeOthersChanges(StartupMessages* messages);
    // Empty when the user's file was written, else why not.
    std::string WriteUserFile(StartupMessages* messages);

    // The user part as the user's file held it when this process last read or wrote it, and a digest of that
    // file's bytes (empty: there was none). Unset until the file was read.
    std::optional<_USR> m_usrOnDisk;
    QByteArray m_userFileDigest;
};
