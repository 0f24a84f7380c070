#pragma once
// What a logon reads from the configuration folder: the TCP configuration files that the logon dialogs list,
// the logon files (.lgn: configuration, user id, stored password) and the logon commands
// ("logon_<name>.cmd", whose first two output lines are user id and password). Names are found without
// regard to case, since the dialogs list configurations in capitals. Logon files are private to their owner.

#include <QString>

#include <optional>
#include <vector>

namespace logon {

// config_directory, else the program's folder.
QString ConfigFolder();
// The file of that name in the folder, whatever the case of its letters; empty when there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& name);

struct TcpConfiguration {
    QString name;  // upper case, without ".tcp"
    bool smartCard = false;  // TCPCRYPT 4, or unset while the INI's tcpcrypt is 4
};
// The readable "*.tcp" files of the folder, by name.
std::vector<TcpConfiguration> ListTcpConfigurations(const QString& folder, int iniCryptMode);

struct LogonFile {
    QString config;
    QString user;
    QString password;  // plain, restored from its stored form
};
// Three trimmed lines, UTF-16 with a byte-order mark or else ISO-8859-1; nothing when it cannot be read
// or has fewer than three lines.
std::optional<LogonFile> ReadLogonFile(const QString& path);

enum class WriteResult { Ok, NotScrambled, WriteFailed };
// Writes the three lines (the password in its stored form, never in plain) with CR LF, mode 0600, replacing
// the file only when all of it was written. Nothing is written when the password cannot be scrambled.
WriteResult WriteLogonFile(const QString& path, const QString& config, const QString& user, const QString& password);

// Runs "logon_<name>.cmd" of the folder, by its full path with no arguments and the folder as the child's
// working folder (never through a shell's command text); an executable file runs itself, another is run by
// /bin/sh. Its first two output lines, trimmed and at most 1023 characters each, are user id and password.
// The output is never logged.
struct CommandOutput {
    bool ran = false;
    QString user;
    QString password;
};
CommandOutput RunLogonCommand(const QString& folder, const QString& config, int timeoutMs = 30000);

// The security interface: the logon file "logon_<name>.lgn", then the logon command.
enum class SecurityResult { Ok, FileMismatch, Nothing };
SecurityResult SecurityInterfaceLogon(const QString& folder, const QString& config, QString& user, QString& password);

}  // namespace logon
