#pragma once
// The logon procedure of the main window: which logon dialog the settings ask for, the smart-card key, the
// connect request, and what a success or a refusal does to the session. The windows come in through
// LogonUi, so the procedure runs (and is tested) without them. A logon replaces the session's connection
// only once the new one stands; a failed or cancelled one leaves a working connection alone.

#include "conversation/requests.h"
#include "shell/session.h"

#include <QString>

#include <optional>

namespace logon {

// The dialogs the settings choose between.
enum class DialogKind {
    SmartCardFile,  // tcpcrypt 4: the configuration only, then user id and password for a non-card file
    WithChoice,  // security_interface "o": typed in or from the security interface
    SecurityInterface,  // security_interface "y": from the logon file or command
    Plain,  // user id and password typed in
};
DialogKind ChooseDialog(int tcpcrypt, QChar securityInterface);

struct Values {
    QString config;
    QString user;
    QString password;
    QString newPassword;
    bool smartCard = false;
};

// What the connect request left: the connection and the answers of the logon.
struct ConnectOutcome {
    bool accepted = false;  // the dialog ended with OK
    ERequestStatus status = StatusOk;
    std::unique_ptr<CTcp> tcp;
    std::unique_ptr<CTcpHPSayVersion> version;
    std::unique_ptr<CTcpHPDsplNames> displays;
    CTcpMsg messages;
};

class LogonUi {
public:
    virtual ~LogonUi() = default;
    // Runs the chosen dialog (and the one that follows it); nothing when cancelled.
    virtual std::optional<Values> RunDialog(DialogKind kind) = 0;
    // Sets up the smart-card interface with its messages shown; false when that failed.
    virtual bool SetupPki() = 0;
    // The key dialog; the chosen key's name, or nothing when cancelled.
    virtual std::optional<QString> RunKeyDialog() = 0;
    virtual void RunConnect(const Values& values, const QString& pkiKey, ConnectOutcome& outcome) = 0;
    virtual void ShowError(const QString& text) = 0;
    // Fills the workspace bars from the display list; false when that failed (it has told the user).
    virtual bool CreateWorkspace(const CTcpHPDsplNames& names) = 0;
    virtual void SetStatusTexts(const QStringList& texts) = 0;
};

struct Settings {
    int tcpcrypt = 1;
    QChar securityInterface = QLatin1Char('N');
};

// Interactive when all three texts are empty: dialogs are shown and a refused logon is tried again.
// Otherwise unattended: no dialog, no smart card, no new password, one attempt.
void Logon(LogonUi& ui, Session& session, const Settings& settings, const QString& config, const QString& user,
    const QString& password);

// The status texts of a session.
QString DisconnectedText();
QString ConnectedText(const QString& who, const QString& config);

}  // namespace logon
