#pragma once
// What the program holds of the server while it runs: the connection, the server's version answer and the
// three maps built from the display list of the logon. Only the logon sets them; logoff and a dropped
// connection clear them; the idle disconnect frees the connection alone and keeps the rest.

#include "conversation/answers.h"
#include "conversation/tcp.h"

#include <QString>

#include <functional>

#include <map>
#include <memory>

namespace Tvl {
class OsslScardIf;
}

struct Session {
    std::unique_ptr<CTcp> tcp;
    std::unique_ptr<CTcpHPSayVersion> version;
    std::map<int, QString> displayNames;  // number -> name
    std::map<QString, int> displayVersions;  // name -> version
    std::map<QString, QString> displayTexts;  // name -> text
    CTcpHPDsplNames displayList;  // the logon's display list itself
    // Told after the maps were set or cleared.
    std::function<void(const Session&)> displaysChanged;
    Tvl::OsslScardIf* pki = nullptr;  // the smart-card interface once set up; owned by the application
    QString administratorText;  // the administrator's notice, read at start
    QString homeUrl;

    bool Connected() const { return tcp != nullptr; }
    // The maps from a display list.
    void SetDisplays(const CTcpHPDsplNames& names);
    void ClearDisplays();
    // Logoff: the conversation ends with the connection; the version and maps go too.
    void Logoff();
    // A connection that no longer works: forgotten without a farewell to the server.
    void Drop();
};
