#pragma once
// The settings files (XML root qorin_setting): the administrator's, applied first, and the user's, applied
// over it and written back. Reading keeps what it can: a value that does not read is skipped with a trace
// line and the setting keeps what it had; the drop rules of saved filters, statements and layouts remove
// whole entries. Writing builds the whole user part, followed by the sections of the user's file that this
// build does not know, as they were read.

#include "config/user_records.h"

#include <functional>
#include <memory>
#include <set>

class CXmlDoc;

namespace cfg {

inline const QString kSettingsRoot = QStringLiteral("qorin_setting");

struct ApplyOptions {
    const std::set<QString>* locked = nullptr;  // option groups whose settings are not read
    bool keepUnknown = false;  // keep sections this build does not read (the user's file)
    // A code-page name the library knows; the `codepage` setting counts as found only then.
    std::function<bool(const QString& name)> knownCodePage;
};

// Applies the root section of one settings file; `found` receives the names of the settings it set.
void ApplySettings(
    const CXmlSection& root, CCfgTypes::_USR& user, const ApplyOptions& options, std::set<QString>& found);
// Empty when every element and attribute name is an XML name, else why the file is damaged; references
// in values and texts that mean nothing are logged as warnings on the way.
QString CheckSettingsNames(const CXmlDoc& doc);
// The user's file as a document: header, root with the program's version, every section.
std::unique_ptr<CXmlDoc> BuildSettings(const CCfgTypes::_USR& user, const QString& version);
// What the user's file holds of that document: CR LF line ends, UTF-8, and nothing its reader refuses.
QByteArray SettingsBytes(const CCfgTypes::_USR& user, const QString& version);
void WriteNetplans(CXmlSection& root, const std::map<QString, CCfgTypes::_USR::_NETPLAN>& netplans);

}  // namespace cfg
