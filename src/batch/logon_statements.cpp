// logon and pkilogon: both run the connect request and install its connection for the rest of the run.
#include "batch/bif_parser.h"
#include "batch/script_host.h"
#include "batch/statements.h"

#include "config/site_files.h"
#include "foundation/basekit/crypt_aes_base.h"
#include "foundation/connection_password.h"
#include "foundation/secret_text.h"

namespace {

// detail: what the connection said, masked, for the failures that have no text of their own. The texts are
// the program's own words: logged as they stand.
void ReportFailure(CBifCmd& statement, ERequestStatus status, const QString& detail)
{
    switch (status) {
    case StatusStoppedByUser:
        statement.Message(QStringLiteral("processing has been stopped"), {});
        break;
    case StatusLogonRefused:
        statement.Error(QStringLiteral("invalid user name or password"), {});
        break;
    case StatusKeyLibraryMissing:
        statement.Error(
            QStringLiteral("you need libckvl-1.dll library to conect when TCPCRYPT=1. You must either use higher "
                           "TCPCRYPT or install the client with AES support."),
            {});
        break;
    case StatusCaFileMissing:
        statement.Error(QStringLiteral("the file specified in TCPPEMCA parameter was not found or was empty"), {});
        break;
    default:
        statement.Error(QStringLiteral("logon failed") + (detail.isEmpty() ? QString() : ": " + detail), {});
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
        host->RunRequest(
            [&](RequestContext& context) {
                const ERequestStatus done = requests::Connect(config, logon, connection, context);
                // The host logs these, and they may name the configuration or the user, which a secret may
                // have gone into; the rest stands as said. Put together anew, as the text is wiped.
                for (CTcpMsg::Message& message : connection.answers.messages.m_messages) {
                    QString masked = statement.MaskedWithin(message.text, {config, logon.user});
                    CQoTools::WipeText(message.text);
                    message.text = std::move(masked);
                }
                return done;
            },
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
    const bool split = Match(QStringLiteral("^(.+);(.+);(.+)$"), groups, value);
    if (split) {
        // Trimmed in their own buffers, which the parts take over.
        config = std::move(groups[0]).trimmed();
        user = std::move(groups[1]).trimmed();
        CQoTools::WipeText(password);
        password = std::move(groups[2]).trimmed();
    }
    for (QString& group : groups)
        CQoTools::WipeText(group);
    return split;
}

bool CBifCmdLogon::Parse()
{
    // What follows an early closing quote is the rest of a password that holds a quote: a secret too.
    // The token and the rest hold the password too, so each copy is wiped before it goes back to the heap.
    QString rest = m_strText.mid(1);
    BifToken token = CBifParser::GetToken(rest);
    QString after = rest.trimmed();
    if (token.kind == BifToken::Quoted && !after.isEmpty())
        KeepSecret(after);
    for (QString* used : {&after, &rest, &token.value, &token.raw})
        CQoTools::WipeText(*used);
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(QStringLiteral("= expected after logon command"), {});
        return false;
    }
    QString password;
    const bool split = SplitValue(value, m_strConfig, m_strUser, password);
    if (split)
        KeepSecret(password);
    cfg::LogonFile lines;
    const bool read = split || cfg::ReadLogonFile(value, lines, CQoTools::FileOrigin::Named);
    if (!read) {
        // A value of the three-part form that failed to match, with semicolons or commas, may hold a
        // password written as it stands: only its first part, taken with no copy of the rest.
        qsizetype end = value.size();
        for (QChar separator : {QLatin1Char(';'), QLatin1Char(',')})
            if (const qsizetype at = value.indexOf(separator); at >= 0 && at < end)
                end = at;
        QString path = value.left(end);
        Error(QStringLiteral("failed to open file: "), path);
        CQoTools::WipeText(path);
    } else if (!split) {
        m_strConfig = lines.tcpFile;
        m_strUser = lines.user;
        password = CQoTools::DecodeTcpPwd(lines.password);
    }
    m_password = SecretText(password);
    // The plain password is kept nowhere: not in the parts, nor in the statement's replaced text, nor in what
    // the decoding left on the stack.
    for (QString* used : {&password, &value, &m_strText})
        CQoTools::WipeText(*used);
    Tvl::wipe_stack(64 << 10);
    return read;
}

bool CBifCmdLogon::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    CTcp::LogonData logon {m_strUser, m_password.Plain(), {}, {}};
    const bool connected = Connect(*this, m_strConfig, logon);
    CQoTools::WipeText(logon.password);
    Tvl::wipe_stack(64 << 10);  // the logon's own copies on its way out
    if (!connected)
        return false;
    Message("connected as " + m_strUser + ", file: " + m_strConfig, {});
    return true;
}

bool CBifCmdPkiLogon::Parse()
{
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(QStringLiteral("= expected after logon command"), {});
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
    Message(QStringLiteral("connected (PKI) "), {});
    return true;
}
