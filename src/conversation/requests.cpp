#include "conversation/requests.h"

#include "conversation/settings.h"
#include "foundation/log.h"
#include "foundation/texts.h"

#include <QFileInfo>

#include <algorithm>

namespace requests {

ERequestStatus StatusOfConnectRc(int rc)
{
    if (rc == kKeyLibraryMissing)
        return StatusKeyLibraryMissing;
    if (rc == 6 || (rc >= 720105 && rc <= 720107) || (rc >= 720110 && rc <= 720112))
        return StatusLogonRefused;
    return StatusConnectFailed;
}

int EffectiveLineLimit(int lineLimit)
{
    if (lineLimit < 0)
        return 999999;
    return lineLimit == 0 ? ConversationConfig().maxRows : lineLimit;
}

namespace {

// Runs the steps in order until one does not end with status 0.
template <class... Steps> ERequestStatus Sequence(Steps&&... steps)
{
    ERequestStatus status = StatusOk;
    ((status == StatusOk ? void(status = steps()) : void()), ...);
    return status;
}

ERequestStatus Finish(ERequestStatus status, const RequestContext& context)
{
    if (status == StatusOk && context.stopWanted && g_bScriptRequest)
        return StatusStoppedByUser;
    return status;
}

ERequestStatus Send(CTcp& tcp, const protocol::Records& request, protocol::Answers& answers, RequestContext& context)
{
    return static_cast<ERequestStatus>(tcp.Exchange(request, answers, context));
}

// The options request; the client holds the server to the rows it asks for (a browse to its lines).
ERequestStatus SendOptions(
    CTcp& tcp, const protocol::Options& options, protocol::Answers& answers, RequestContext& context)
{
    tcp.m_nRowLimit = options.maxRows > 0 ? std::max(options.maxRows, options.browseLines) : 0;
    return Send(tcp, protocol::OptionsRequest(options), answers, context);
}

protocol::Options RowOptions(int lineLimit, int predLevel = -1, int succLevel = -1)
{
    protocol::Options options;
    options.maxRows = EffectiveLineLimit(lineLimit);
    options.browseLines = ConversationConfig().browseLines;
    options.predLevel = predLevel;
    options.succLevel = succLevel;
    return options;
}

}  // namespace

ERequestStatus Connect(
    const QString& configName, const CTcp::LogonData& logon, Connection& connection, RequestContext& context)
{
    QString folder = ConversationConfig().configDirectory;
    QString path = CTcp::FindFile(folder, configName);
    auto tcp = std::make_unique<CTcp>();
    QString error;
    auto info = path.isEmpty() ? nullptr : CTcp::ReadFile(path, error);
    if (!info) {
        connection.answers.messages.Add(
            {}, path.isEmpty() ? "Connection file " + configName + ".tcp not found" : error);
        return StatusConnectFailed;
    }
    int mode = info->CryptMode();
    if ((mode == 3 || mode == 4) && !info->TCPPEMCA.isEmpty() && !QFileInfo::exists(info->TCPPEMCA)) {
        connection.answers.messages.Add({}, "CA file not found: " + info->TCPPEMCA);
        return StatusCaFileMissing;
    }
    int rc = tcp->Connect(*info, logon);
    if (rc != 0) {
        const ERequestStatus status = StatusOfConnectRc(rc);
        // A refused logon is the caller's one message; the library's words for it go to the log.
        if (status == StatusLogonRefused)
            CLog::Process().Info(tcp->m_strError);
        else
            connection.answers.messages.Add({}, tcp->m_strError);
        return status;
    }
    protocol::Answers& answers = connection.answers;
    protocol::Options options = RowOptions(0);
    ERequestStatus status = Sequence([&] { return Send(*tcp, protocol::Ready(), answers, context); },
        [&] { return SendOptions(*tcp, options, answers, context); },
        [&] { return Send(*tcp, protocol::GetVersion(), answers, context); },
        [&] { return Send(*tcp, protocol::DsplNames(), answers, context); });
    if (status == StatusTcpError && !tcp->m_strError.isEmpty())
        answers.messages.Add({}, tcp->m_strError);
    connection.tcp = std::move(tcp);
    return Finish(status, context);
}

ERequestStatus SelectDisplay(CTcp& tcp, int display, protocol::Answers& answers, RequestContext& context)
{
    return Finish(Send(tcp, protocol::SelectDisplay(display), answers, context), context);
}

void FillLegendGaps(protocol::Answers& answers)
{
    if (!answers.table)
        return;
    if (!answers.legend)
        answers.legend = std::make_unique<CTcpHPSayLegend>();
    for (const auto& [number, column] : answers.table->m_mapColumns) {
        QString& text = answers.legend->Text(number);
        if (text.isEmpty())
            text = column.HEADER;
    }
}

ERequestStatus GetResult(CTcp& tcp, int display, const CSearchRequest& request, int lineLimit,
    protocol::Answers& answers, RequestContext& context)
{
    ERequestStatus status = Sequence([&] { return SendOptions(tcp, RowOptions(lineLimit), answers, context); },
        [&] { return display > 0 ? Send(tcp, protocol::GetLegend(display), answers, context) : StatusOk; },
        [&] { return Send(tcp, protocol::GetResult(display, request), answers, context); });
    FillLegendGaps(answers);
    return Finish(status, context);
}

ERequestStatus GetResultSql(
    CTcp& tcp, int display, const CSearchRequest& request, protocol::Answers& answers, RequestContext& context)
{
    return Finish(Send(tcp, protocol::GetSqlString(display, request), answers, context), context);
}

ERequestStatus GetLnCmdResult(
    CTcp& tcp, const LineCommand& command, protocol::Answers& answers, RequestContext& context)
{
    std::vector<QByteArray> rows = command.rows;
    // One-row commands, and fewer than two rows, send the first row alone.
    if ((command.oneRow || rows.size() < 2) && rows.size() > 1)
        rows.resize(1);
    protocol::Options options = RowOptions(command.lineLimit, command.predLevel, command.succLevel);
    ERequestStatus status = Sequence([&] { return SendOptions(tcp, options, answers, context); },
        [&] { return Send(tcp, protocol::LineCommand(command.display, command.command, rows), answers, context); });
    FillLegendGaps(answers);
    return Finish(status, context);
}

ERequestStatus GetDepByLevel(CTcp& tcp, const QString& graphId, int predLevel, int succLevel, const QStringList& keys,
    protocol::Answers& answers, RequestContext& context)
{
    protocol::Options options = RowOptions(0, predLevel, succLevel);
    ERequestStatus status = Sequence([&] { return SendOptions(tcp, options, answers, context); },
        [&] { return Send(tcp, protocol::GetDepByLevel(graphId, predLevel, succLevel, keys), answers, context); });
    FillLegendGaps(answers);
    return Finish(status, context);
}

ERequestStatus GetData(
    CTcp& tcp, int display, const QString& criteria, protocol::Answers& answers, RequestContext& context)
{
    ERequestStatus status = Sequence([&] { return SendOptions(tcp, RowOptions(0), answers, context); },
        [&] { return Send(tcp, protocol::GetData(display, criteria), answers, context); },
        [&] { return Send(tcp, protocol::GetLegend(display), answers, context); });
    FillLegendGaps(answers);
    return Finish(status, context);
}

}  // namespace requests

void LogServerMessages(const CTcpMsg& messages)
{
    const bool errors = messages.HasErrors();
    for (const CTcpMsg::Message& message : messages.m_messages) {
        QString text = CQoTools::OneLogLine(
            message.code.isEmpty() ? message.text : message.code + QLatin1Char(' ') + message.text);
        if (errors)
            CLog::Process().Warning(text);
        else
            CLog::Process().Info(text);
    }
}
