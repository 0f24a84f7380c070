#include "batch/script_host.h"

#include "conversation/request_worker.h"
#include "conversation/requests.h"
#include "foundation/log.h"

bool UnattendedScriptHost::RunRequest(const Job& job, protocol::Answers& answers, ERequestStatus& status)
{
    g_bScriptRequest = 1;
    RequestWorker worker;
    if (!worker.Start(job)) {
        status = StatusTcpError;
        return false;
    }
    worker.Join();
    status = worker.Status();
    LogServerMessages(answers.messages);
    return (status == StatusOk || status == StatusStoppedPartial) && !answers.messages.HasErrors();
}

bool UnattendedScriptHost::ChooseKey(int keyType, const QString& keyName, QString& key)
{
    if (chooseKey)
        return chooseKey(keyType, keyName, key);
    // Without a key dialog only a named key can be used.
    if (keyName.isEmpty()) {
        CLog::Process().Error(QStringLiteral("a smart-card key must be named when no window can ask for it"));
        return false;
    }
    key = keyName;
    return true;
}
