#pragma once
// Small files of a site that start-up reads: the home URL file and logon files (.lgn, written by the logon
// dialogs' Create LGN), and the text of the communication library's debug logger.

#include "foundation/whole_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cfg {

// The URL of the first file that has a line "url=..." (any case, at least five characters once trimmed).
QString ReadUrlFile(const QStringList& candidates);

struct LogonFile {
    QString tcpFile;  // the connection file's name
    QString user;
    QString password;  // still scrambled
};
// A relative name is taken from the configuration folder.
QString LogonFilePath(const QString& name, const QString& configFolder);
// Three lines, ISO 8859-1 or UTF-16 or UTF-8 with its byte-order mark, any line ends, each trimmed; false
// when the file cannot be read or has fewer lines. One the dialogs find beside a connection file is read
// only where it is a regular file; one that a command line or a script names, as it is.
bool ReadLogonFile(const QString& path, LogonFile& file, CQoTools::FileOrigin origin);

// The logger configuration that sends the library's debug lines to that file.
QString DebugLoggerConfig(const QString& path);

}  // namespace cfg
