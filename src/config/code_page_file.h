#pragma once
// The site's custom code pages: each is a translation table of the communication library with some character
// codes mapped anew, defined in a small text file (qorin.ccp, ulmix.ccp or quarvix.ccp in the configuration
// folder). The file is read whole or not at all: the first fault queues its error and no definition of the
// file is used.

#include "foundation/settings.h"

#include <QString>
#include <QStringList>

#include <map>

class StartupMessages;

using CustomCodePages = std::map<QString, CustomCodePage>;

// What a definition may be based on and what it must not be called.
struct CodePageNames {
    QStringList libraryTables;  // the communication library's tables
    CustomCodePages known;  // custom code pages the program holds already
};

// Parses the lines of a file into `table`; false at the first fault (queued in `messages`), `table` then as it was.
bool ParseCodePageLines(
    const QStringList& lines, const CodePageNames& names, StartupMessages& messages, CustomCodePages& table);

// Reads the first candidate that opens; one that exists and does not open is said and passed over. A file
// that breaks off (a read error, past the bound of files read whole) fails as a fault of the file does. No
// file at all empties the table and succeeds.
bool ReadCodePageFile(
    const QStringList& candidates, const CodePageNames& names, StartupMessages& messages, CustomCodePages& table);
