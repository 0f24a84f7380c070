#include "batch/result_store.h"

#include "batch/bif_parser.h"
#include "batch/run_state.h"

#include "tables/adabas_pivot.h"

CTcp* ScriptConnection(CBifCmd& statement)
{
    ScriptHost* host = statement.m_pParser->m_pHost;
    CTcp* tcp = host ? host->Logon().tcp.get() : nullptr;
    if (!tcp)
        statement.Error(QStringLiteral("not connected"));
    return tcp;
}

bool RunScriptRequest(
    CBifCmd& statement, const ScriptHost::Job& job, protocol::Answers& answers, ERequestStatus& status)
{
    status = StatusTcpError;
    ScriptHost* host = statement.m_pParser->m_pHost;
    // The host logs the server's messages, which may quote the statement's text and a secret or a piece of one
    // in it.
    const ScriptHost::Job masked = [&](RequestContext& context) {
        const TracedSecrets traced(statement.m_secrets);
        const ERequestStatus done = job(context);
        for (CTcpMsg::Message& message : answers.messages.m_messages) {
            QString shown = MaskSecretPieces(statement.m_secrets, message.text);
            if (shown != message.text) {
                CQoTools::WipeText(message.text);
                message.text = std::move(shown);
            }
        }
        return done;
    };
    return host && host->RunRequest(masked, answers, status) && status == StatusOk;
}

void ReportRequestFailure(CBifCmd& statement, ERequestStatus status, bool asError)
{
    // A lost connection says why, before the statement's own line.
    ScriptHost* host = statement.m_pParser->m_pHost;
    if (status == StatusTcpError && host && host->Logon().tcp && !host->Logon().tcp->m_strError.isEmpty())
        statement.Uncounted('E', statement.Masked(host->Logon().tcp->m_strError), {}, 'E');
    if (status == StatusStoppedPartial || status == StatusStoppedByUser)
        statement.Message(QStringLiteral("processing has been stopped"));
    else if (asError)
        statement.Error(QStringLiteral("error while executing the command"));
    else
        statement.Message(QStringLiteral("error while executing the command"));
}

bool StoreResult(CBifCmd& statement, CBifDataManager& data, CBifOptionManager& options, protocol::Answers& answers,
    const StoredParts& parts)
{
    SharedRows rows(std::move(answers.rows));
    if (parts.pivot && answers.table)
        if (auto variant = AdabasPivot::VariantOfDisplay(answers.table->DSPL_NAME))
            if (!AdabasPivot::ModifyData(*variant, *answers.table, rows).ok) {
                statement.Error(QStringLiteral("Failed to modify data, the processing has been interrupted"));
                return false;
            }
    auto snapshot = std::make_unique<CBifData>();
    QString title = options.GetString(QStringLiteral("title"));
    if (title.isEmpty() && answers.table)
        title = answers.table->HEADER;
    snapshot->m_strTitle = title;
    snapshot->m_nDisplayVersion = parts.displayVersion;
    if (answers.loadInfo)
        snapshot->m_mapLoadInfo = answers.loadInfo->m_mapLoadTimes;
    snapshot->m_rows = std::move(rows);
    snapshot->m_pTcpHPLnCmd = std::move(answers.commands);
    snapshot->m_pTcpHPSayLegend = std::move(answers.legend);
    if (parts.withSql)
        snapshot->m_pTcpHPResultSql = std::move(answers.sql);
    if (parts.withBrowse)
        snapshot->m_pTcpHPSayBrowseDsn = std::move(answers.browse);
    snapshot->m_pTcpHPTPnl = std::move(answers.table);
    const size_t count = snapshot->RowCount();
    data.Append(std::move(snapshot));
    options.Reset(QStringLiteral("title"));
    // The title alone is the script's: the words around it stay as they are.
    statement.Message("document created (" + statement.MaskedForRun(title) + "), records: " + QString::number(count));
    if (options.GetFlag(QStringLiteral("stop_on_empty")) && count == 0) {
        statement.Message(QStringLiteral("processing has been stopped due to stop_on_empty option"));
        return false;
    }
    return true;
}
