#pragma once
// What a script run needs of the program around it, free of widgets: the application's logon state, which a
// run sets aside and a logon statement replaces; running one request sequence as a modal request would; the
// smart-card key choice; showing a result as a document window.
// The batch window and the script view implement it with their dialogs; an unattended run uses
// UnattendedScriptHost, which runs each request on the worker and waits for it.

#include "conversation/request_state.h"
#include "conversation/requests.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class CBifData;

// The application's server logon: what a top-level run sets aside and gives back.
struct ScriptLogon {
    std::unique_ptr<CTcp> tcp;
    std::unique_ptr<CTcpHPSayVersion> version;
    std::map<int, QString> displayNames;  // number -> name
    std::map<QString, int> displayVersions;  // name -> version
    std::map<QString, QString> displayTexts;  // name -> text
};

class ScriptHost {
public:
    using Job = std::function<ERequestStatus(RequestContext&)>;
    virtual ~ScriptHost() = default;

    virtual ScriptLogon& Logon() = 0;
    // Runs one request sequence; true when it ended as a request dialog's OK (status 0 or 2 and no error
    // message from the server). The server's messages are in `answers`; status gets the request status.
    virtual bool RunRequest(const Job& job, protocol::Answers& answers, ERequestStatus& status) = 0;
    // Makes the smart-card key ready for a logon; false when the key dialog did not end with OK. `key` gets
    // the key name the connection uses.
    virtual bool ChooseKey(int keyType, const QString& keyName, QString& key) = 0;
    // Shows a copy of the snapshot as a document window; false when the program has no windows.
    virtual bool OpenDocument(const CBifData& snapshot) = 0;
};

// The host of a run without windows: requests run on the worker while the caller waits, server messages go
// to the log, and there is no document window. The program gives it the card's key choice; without one
// only a named key is passed on.
class UnattendedScriptHost : public ScriptHost {
public:
    ScriptLogon& Logon() override { return m_logon; }
    bool RunRequest(const Job& job, protocol::Answers& answers, ERequestStatus& status) override;
    bool ChooseKey(int keyType, const QString& keyName, QString& key) override;
    bool OpenDocument(const CBifData&) override { return false; }

    std::function<bool(int keyType, const QString& keyName, QString& key)> chooseKey;

private:
    ScriptLogon m_logon;
};
