#include "shell/logon_procedure.h"

#include "foundation/catalogue.h"
#include "foundation/received_text.h"

namespace logon {

namespace {

// A refusal that the user may answer with another attempt, with its box and log line.
struct Refusal {
    ERequestStatus status;
    const char* text;
    int message;
};
const Refusal kRefusals[] = {
    {StatusLogonRefused, "User name or password is invalid.", 6003},
    {StatusKeyLibraryMissing,
        "The logon has failed due to missing libckvl-1.dll. This file is needed for connection with TCPCRYPT=1. "
        "You must either use higher TCPCRYPT or install the client with AES support.",
        6029},
    {StatusCaFileMissing, "The file specified in TCPPEMCA parameter was not found.", 6037},
};

void TakeConnection(LogonUi& ui, Session& session, ConnectOutcome& outcome, const Values& values)
{
    if (session.tcp) {
        LogMessage(1001);
        session.tcp.reset();
    }
    session.version.reset();
    session.tcp = std::move(outcome.tcp);
    session.version = std::move(outcome.version);
    static const CTcpHPDsplNames none;
    // Display texts are shown, sorted and split in the active code page: converted once, here.
    if (outcome.displays)
        for (auto& [id, display] : outcome.displays->m_mapDisplays)
            CQoTools::ConvertString(display.text);
    const CTcpHPDsplNames& names = outcome.displays ? *outcome.displays : none;
    session.SetDisplays(names);
    LogMessage(1002);
    if (!ui.CreateWorkspace(names)) {
        session.Logoff();
        ui.SetStatusTexts({DisconnectedText()});
        return;
    }
    ui.SetStatusTexts({ConnectedText(values.smartCard ? QStringLiteral("SmartCard") : values.user, values.config)});
}

}  // namespace

DialogKind ChooseDialog(int tcpcrypt, QChar securityInterface)
{
    if (tcpcrypt == 4)
        return DialogKind::SmartCardFile;
    if (securityInterface == QLatin1Char('o'))
        return DialogKind::WithChoice;
    if (securityInterface == QLatin1Char('y'))
        return DialogKind::SecurityInterface;
    return DialogKind::Plain;
}

QString DisconnectedText() { return QStringLiteral("Disconnected"); }

QString ConnectedText(const QString& who, const QString& config)
{
    return QStringLiteral("Connected as: %1, file: %2").arg(who, config);
}

void Logon(LogonUi& ui, Session& session, const Settings& settings, const QString& config, const QString& user,
    const QString& password)
{
    const bool interactive = config.isEmpty() && user.isEmpty() && password.isEmpty();
    for (;;) {
        Values values {config, user, password, {}, false};
        if (interactive) {
            std::optional<Values> chosen = ui.RunDialog(ChooseDialog(settings.tcpcrypt, settings.securityInterface));
            if (!chosen)
                return;
            values = *chosen;
        }
        QString pkiKey;
        if (values.smartCard) {
            if (!session.pki && !ui.SetupPki())
                return;
            if (session.pki) {
                std::optional<QString> key = ui.RunKeyDialog();
                if (!key)
                    return;
                pkiKey = *key;
            }
            values.user.clear();
            values.password.clear();
            values.newPassword.clear();
        }
        ConnectOutcome outcome;
        ui.RunConnect(values, pkiKey, outcome);
        const bool errors = outcome.messages.HasErrors();
        if (outcome.accepted && !errors && outcome.status == StatusOk && outcome.tcp) {
            TakeConnection(ui, session, outcome, values);
            return;
        }
        const Refusal* refusal = nullptr;
        if (!errors)
            for (const Refusal& candidate : kRefusals)
                if (candidate.status == outcome.status)
                    refusal = &candidate;
        if (refusal) {
            LogMessage(refusal->message);
            ui.ShowError(QString::fromLatin1(refusal->text));
        } else {
            LogMessage(6004);
            ui.ShowError(QStringLiteral("Failed to log on."));
        }
        if (!interactive || !refusal) {
            if (!session.Connected())
                ui.SetStatusTexts({DisconnectedText()});
            return;
        }
    }
}

}  // namespace logon
