// logon and pkilogon: both run the connect request and install its connection for the rest of the run.
#include "batch/bif_parser.h"
#include "batch/script_host.h"
#include "batch/statements.h"

#include "config/site_files.h"
#include "foundation/connection_password.h"

namespace {

// detail: what the connection said, for the failures that have no text of their own.
void ReportFailure(CBifCmd& statement, ERequestStatus status, const QString& detail)
{
    switch (status) {
    case StatusStoppedByUser:
        statement.Message(QStringLiteral("processing has been stopped"));
        break;
    case StatusLogonRefused:
        statement.Error(QStringLiteral("invalid user name or password"));
        break;
    case StatusKeyLibraryMissing:
        statement.Error(QStringLiteral(
            "you need libckvl-1.dll library to conect when TCPCRYPT=1. You must either use higher TCPCRYPT or "
            "install the client with AES support."));
        break;
    case StatusCaFileMissing:
        statement.Error(QStringLiteral("the file specified in TCPPEMCA parameter was not found or was empty"));
        break;
    default:
        statement.Error(QStringLiteral("logon failed") + (detail.isEmpty() ? QString() : ": " + detail));
    }
}

// Runs the connect request; on success the connection, version answer and display maps become the
// application's and the display list the run's.
bool Connect(CBifCmd& statement, const QString& config, const CTcp::LogonData& logon)
{
    ScriptHost* host = statement.m_pParser->m_pHost;
    requests::Connection connection;
    ERequestStatus status = StatusConnectFailed;
    bool ok = host &&
        host->RunRequest([&](RequestContext& context) { return requests::Connect(config, logon, connection, context); },
            connection.answers, status);
    if (!ok || status != StatusOk || !connection.tcp) {
        ReportFailure(statement, status, connection.answers.messages.Joined());
        return false;
    }
    ScriptLogon& current = host->Logon();
    current.tcp = std::move(connection.tcp);
    current.version = std::move(connection.answers.version);
    auto displays = std::move(connection.answers.displays);
    if (!displays)
        displays = std::make_unique<CTcpHPDsplNames>();
    current.displayNames = displays->GetDisplayNames();
    current.displayVersions = displays->GetDisplayVersions();
    current.displayTexts = displays->GetDisplayTexts();
    statement.m_pParser->SetDisplayList(std::move(displays));
    return true;
}

}  // namespace

bool CBifCmdLogon::SplitValue(const QString& value, QString& config, QString& user, QString& password)
{
    QStringList groups;
    if (!Match(QStringLiteral("^(.+);(.+);(.+)$"), groups, value))
        return false;
    config = groups[0].trimmed();
    user = groups[1].trimmed();
    password = groups[2].trimmed();
    return true;
}

bool CBifCmdLogon::Parse()
{
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(QStringLiteral("= expected after logon command"));
        return false;
    }
    if (SplitValue(value, m_strConfig, m_strUser, m_strPassword))
        return true;
    cfg::LogonFile lines;
    if (!cfg::ReadLogonFile(value, lines)) {
        // A value of the three-part form that failed to match may hold a password: only its first part.
        Error("failed to open file: " + value.section(QLatin1Char(';'), 0, 0));
        return false;
    }
    m_strConfig = lines.tcpFile;
    m_strUser = lines.user;
    m_strPassword = CQoTools::DecodeTcpPwd(lines.password);
    return true;
}

bool CBifCmdLogon::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    if (!Connect(*this, m_strConfig, {m_strUser, m_strPassword, {}, {}}))
        return false;
    Message("connected as " + m_strUser + ", file: " + m_strConfig);
    return true;
}

bool CBifCmdPkiLogon::Parse()
{
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(QStringLiteral("= expected after logon command"));
        return false;
    }
    QStringList groups;
    if (Match(QStringLiteral("^(.+);(\\s*\\d+\\s*);(.+)$"), groups, value)) {
        m_strConfig = groups[0].trimmed();
        bool ok = false;
        m_nKeyType = groups[1].trimmed().toInt(&ok);
        if (!ok)
            m_nKeyType = -1;
        m_strKeyName = groups[2].trimmed();
    } else {
        m_strConfig = value;
        m_nKeyType = 0;
        m_strKeyName.clear();
    }
    return true;
}

bool CBifCmdPkiLogon::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    ScriptHost* host = m_pParser->m_pHost;
    QString key;
    if (!host || !host->ChooseKey(m_nKeyType, m_strKeyName, key))
        return false;  // the key choice reported why
    if (!Connect(*this, m_strConfig, {{}, {}, {}, key}))
        return false;
    Message(QStringLiteral("connected (PKI) "));
    return true;
}
