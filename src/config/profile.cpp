// The settings files: reading the administrator's and the user's, and saving the user's.

#include "config/cfg.h"
#include "config/settings_file.h"
#include "config/settings_merge.h"
#include "config/startup_messages.h"
#include "foundation/basekit/safe_file.h"
#include "foundation/catalogue.h"
#include "foundation/code_pages.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/received_text.h"
#include "foundation/secret_text.h"
#include "foundation/text_file.h"
#include "foundation/whole_file.h"
#include "foundation/xml.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <QSysInfo>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// The values of variable sets may be passwords: the copies a comparison alone held are wiped before they go.
// A value still shared with the settings in use is only let go.
void WipeVariableValues(CCfg::_USR& usr)
{
    for (auto& [set, variables] : usr.var_sets)
        for (auto& [name, value] : variables)
            CQoTools::WipeText(value);
}

// The user's file is written in UTF-8 and says so; a file without that declaration (one an administrator
// wrote by hand, say) is read in the ANSI code page.
// Line ends are CR LF or LF, also inside values.
QString DecodeSettings(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QByteArray head = bytes.left(bytes.indexOf("?>") + 2).toLower();
    if (head.startsWith("<?xml") && (head.contains("encoding=\"utf-8\"") || head.contains("encoding='utf-8'")))
        return QString::fromUtf8(bytes);
    return CStdioFileEx::ToWide(bytes, -1);
}

// False for a file that is UTF-8 by its mark or declaration and holds bytes that UTF-8 has not.
bool ValidText(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(bytes.indexOf("?>") + 2).toLower();
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF") ||
        (head.startsWith("<?xml") && (head.contains("encoding=\"utf-8\"") || head.contains("encoding='utf-8'")));
    if (!utf8)
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

QByteArray Digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

void DeriveCodePage(CCfg::_USR::_GLOBAL& global)
{
    global.custom_mapping = CQoTools::GetCustomMapping(global.codepage);
    global.win_codepage = CQoTools::GetTableCodePage(global.codepage);
}

// A save holds the lock for milliseconds. The lock of a live client on this machine is never broken, one whose
// client on this machine is gone at once (the lock's own rule); one whose holder cannot be told alive (another
// machine's, or one whose client died before filling it in) once it is this old.
constexpr std::chrono::milliseconds kLockStale {30000};
// Polled often: the lock's own back-off sleeps for seconds, and a dozen clients saving at once would run out of
// time.
constexpr std::chrono::milliseconds kLockPoll {20};

// Why what stands where the lock belongs is no lock that can be taken or read; empty when nothing stands there
// or it is a readable file. Looked at before the lock reads it: a pipe in its place would hold the reading.
std::string LockFault(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "the lock file " + path.toStdString() + " is a symbolic link";
    if (info.isDir())
        return "the lock file " + path.toStdString() + " is a folder";
    if (!info.exists())
        return {};
    if (!info.isFile())
        return "the lock file " + path.toStdString() + " is not a file";
    QFile file(path);
    QString error;
    if (!CQoTools::OpenForReading(file, CQoTools::FileOrigin::Found, error) && QFileInfo::exists(path))
        return "the lock file " + path.toStdString() + " cannot be read (" + error.toStdString() + ")";
    return {};
}

// Takes the lock beside the settings file within `wait`. Empty when it is held, else why not.
std::string LockSettings(QLockFile& lock, std::chrono::milliseconds wait)
{
    const QString path = lock.fileName();
    const QDeadlineTimer deadline(wait);
    for (;;) {
        if (std::string fault = LockFault(path); !fault.empty())
            return fault;
        qint64 pid = 0;
        QString host, program;
        const bool named = lock.getLockInfo(&pid, &host, &program);
        // A holder on this machine is told alive or gone by its process; only another's lock goes by its age.
        const bool here = named && (host.isEmpty() || host == QSysInfo::machineHostName());
        lock.setStaleLockTime(here ? std::chrono::milliseconds::zero() : kLockStale);
        if (lock.tryLock(0))
            return {};
        if (lock.error() != QLockFile::LockFailedError)
            return "the lock file " + path.toStdString() + " cannot be created" +
                (lock.error() == QLockFile::PermissionError ? ": permission denied" : "");
        if (deadline.hasExpired()) {
            const std::string holder =
                named ? " (process " + std::to_string(pid) + " on " + host.toStdString() + ")" : std::string();
            return "the lock file " + path.toStdString() + " is held by another client" + holder;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
}

bool KnownCodePage(const QString& name) { return !name.isEmpty() && CQoTools::GetCodePageTableIdx(name) >= 0; }

// A free name beside the damaged file: NAME.damaged, else NAME.damaged-yyyyMMdd-HHmmss.
QString AsideName(const QString& path)
{
    QString aside = path + QStringLiteral(".damaged");
    if (QFileInfo::exists(aside))
        aside += QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return aside;
}

}  // namespace

void CCfg::ApplyUserXml(const CXmlDoc& doc, bool administrator, std::set<QString>& found)
{
    ApplyUserXml(doc, administrator, found, m_usr);
}

void CCfg::ApplyUserXml(const CXmlDoc& doc, bool administrator, std::set<QString>& found, _USR& into)
{
    const CXmlSection* root = doc.GetRoot();
    if (!root || root->GetName() != cfg::kSettingsRoot)
        return;
    cfg::ApplyOptions options;
    options.locked = administrator ? nullptr : &m_ini.disabled_options;
    options.keepUnknown = !administrator;
    options.knownCodePage = m_knownCodePage ? m_knownCodePage : KnownCodePage;
    cfg::ApplySettings(*root, into, options, found);
}

// Reads one settings file. False when it exists and cannot be read or is damaged; the reason is queued.
bool CCfg::ReadSettingsFile(
    const QString& path, bool administrator, std::set<QString>& found, StartupMessages* messages, _USR& into)
{
    if (!administrator)
        m_userFileDigest.clear();
    if (!QFileInfo::exists(path))
        return true;
    QString reason;
    const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(path, CQoTools::FileOrigin::Found, reason);
    if (bytes)
        return ReadSettingsBytes(path, *bytes, administrator, found, messages, into);
    SettingsFault(path, reason, messages);
    if (administrator)
        return false;
    // What it holds is not known, so it is neither set aside nor written over.
    m_userFileBlocked = path;
    SettingsNote(
        QStringLiteral("The settings file %1 cannot be read; settings will not be saved over it.").arg(path), messages);
    return false;
}

void CCfg::SettingsFault(const QString& path, const QString& reason, StartupMessages* messages)
{
    const QString what = QStringLiteral("%1 (%2)").arg(path, reason);
    if (messages)
        messages->Add(6011, {what});
    else
        LogMessage(6011, {what});
}

void CCfg::SettingsNote(const QString& text, StartupMessages* messages)
{
    if (messages)
        messages->AddText('E', 0, text);
    else
        CLog::Process().Error(text);
}

bool CCfg::ReadSettingsBytes(const QString& path, const QByteArray& bytes, bool administrator, std::set<QString>& found,
    StartupMessages* messages, _USR& into)
{
    if (!administrator)
        m_userFileDigest = Digest(bytes);
    QString reason;
    CXmlDoc doc;
    if (bytes.trimmed().isEmpty())
        reason = QStringLiteral("the file is empty");
    else if (bytes.contains('\0'))
        reason = QStringLiteral("the file holds NUL bytes");
    else if (!ValidText(bytes))
        reason = QStringLiteral("the file says it is UTF-8 and is not");
    else if (!doc.Parse(DecodeSettings(bytes)))
        reason = doc.GetError();
    else if (!doc.GetRoot() || doc.GetRoot()->GetName() != cfg::kSettingsRoot)
        reason = QStringLiteral("its root element is not <%1>").arg(cfg::kSettingsRoot);
    if (reason.isEmpty()) {
        // Values skipped on the way are start-up messages, like the file's own damage.
        std::optional<StartupCapture> capture;
        if (messages)
            capture.emplace(*messages);
        reason = cfg::CheckSettingsNames(doc);
        if (reason.isEmpty()) {
            ApplyUserXml(doc, administrator, found, into);
            return true;
        }
    }
    SettingsFault(path, reason, messages);
    if (administrator)
        return false;
    // Never written over: set aside, or, where that is impossible, left alone and guarded against saving.
    const QString aside = AsideName(path);
    if (QFile::rename(path, aside)) {
        m_userFileDigest.clear();
        SettingsNote(QStringLiteral("The damaged settings file was kept as %1; the settings start from their defaults.")
                         .arg(aside),
            messages);
    } else {
        m_userFileBlocked = path;
        SettingsNote(QStringLiteral("The damaged settings file %1 could not be set aside; settings will not be "
                                    "saved until it is repaired or removed.")
                         .arg(path),
            messages);
    }
    return false;
}

bool CCfg::LoadProfile(std::set<QString>& userKeys, std::set<QString>& adminKeys, StartupMessages* messages)
{
    m_usr.global.syntax_highlighter = DefaultHighlightColors();
    const bool admin = ReadSettingsFile(m_adminFile, true, adminKeys, messages, m_usr);
    const bool user = ReadSettingsFile(m_userFile, false, userKeys, messages, m_usr);
    DeriveCodePage(m_usr.global);
    m_usrOnDisk = m_usr;
    if (!QFileInfo::exists(m_userFile) && m_userFileBlocked.isEmpty())
        SaveUserXml(messages);
    return admin && user;
}

// Where the file is no longer what this process last read or wrote, another one saved since: its changes are
// taken over those entries that this process left alone. A file that is gone or damaged gives nothing, and
// this process's settings are written whole. Empty, or why the file cannot be read: a save never replaces a
// file it could not read.
std::string CCfg::TakeOthersChanges(StartupMessages* messages)
{
    if (!m_usrOnDisk || !QFileInfo::exists(m_userFile))
        return {};
    QString reason;
    const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(m_userFile, CQoTools::FileOrigin::Found, reason);
    if (!bytes)
        return "the file cannot be read (" + reason.toStdString() + ")";
    if (Digest(*bytes) == m_userFileDigest)
        return {};
    _USR theirs = DefaultUser();
    std::set<QString> found;
    ReadSettingsFile(m_adminFile, true, found, messages, theirs);
    if (!ReadSettingsBytes(m_userFile, *bytes, false, found, messages, theirs)) {
        WipeVariableValues(theirs);
        return {};
    }
    DeriveCodePage(theirs.global);
    cfg::AdoptOthersChanges(*m_usrOnDisk, theirs, m_usr);
    DeriveCodePage(m_usr.global);
    WipeVariableValues(*m_usrOnDisk);
    m_usrOnDisk = std::move(theirs);
    return {};
}

std::string CCfg::WriteUserFile(StartupMessages* messages)
{
    const auto blocked = [this] {
        return "the file " + m_userFileBlocked.toStdString() + ", which could not be read, is kept";
    };
    if (!m_userFileBlocked.isEmpty())
        return blocked();
    QDir().mkpath(m_folders.user);
    // Every client of this folder saves under the lock, so that none writes between another's look at the file
    // and its rename; without it a save would undo another's changes.
    QLockFile lock(m_userFile + QStringLiteral(".lock"));
    if (std::string error = LockSettings(lock, m_saveLockWait); !error.empty())
        return error;
    // A file its owner made read-only is kept, as it is in a folder that cannot be written.
    if (const QFileInfo target(m_userFile); target.exists() && !target.isWritable())
        return "the file is read-only";
    if (std::string error = TakeOthersChanges(messages); !error.empty())
        return error;
    if (!m_userFileBlocked.isEmpty())
        return blocked();
    const QByteArray bytes = cfg::SettingsBytes(m_usr, m_version);
    std::string error;
    // Its variable sets may hold passwords: the owner's alone.
    if (!Tvl::SafeFile::write_all(
            m_userFile.toStdString(), std::string_view(bytes.constData(), bytes.size()), &error, true))
        return error.empty() ? "the file could not be written" : error;
    if (m_usrOnDisk)
        WipeVariableValues(*m_usrOnDisk);
    m_usrOnDisk = m_usr;
    m_userFileDigest = Digest(bytes);
    return {};
}

bool CCfg::SaveUserXml(StartupMessages* messages)
{
    const std::string error = WriteUserFile(messages);
    if (error.empty()) {
        if (messages)
            messages->Add(1011);
        else
            LogMessage(1011);
        return true;
    }
    // Line 6007 names neither the file nor the cause; the line before it does, at every level.
    const QString why = QStringLiteral("Saving %1 failed: %2").arg(m_userFile, QString::fromStdString(error));
    if (messages) {
        messages->AddText('E', 0, why);
        messages->Add(6007);
    } else {
        CLog::Process().Error(why);
        LogMessage(6007);
    }
    CQoTools::MessageBoxError(kSaveFailed);
    return false;
}
