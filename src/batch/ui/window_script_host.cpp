#include "batch/ui/window_script_host.h"

#include "conversation/settings.h"
#include "conversation/ui/working.h"

#include <atomic>

namespace {

// A request dialog for whatever request sequence the script's statement builds.
class CWorkingScript : public CWorking {
public:
    CWorkingScript(QWidget* parent, const ScriptHost::Job& job, protocol::Answers& answers, CTcp* tcp)
        : CWorking(parent), m_job(job), m_scriptAnswers(answers), m_tcp(tcp)
    {
        m_bRequireConnection = false;
        // The dialog's construction clears it; a script's stop ends without the rest of the answer.
        g_bScriptRequest = 1;
    }

protected:
    ERequestStatus Run(RequestContext& context) override
    {
        m_ran = true;
        ERequestStatus status = m_job(context);
        // Outside batch mode the dialog shows the server's messages as it does for any request.
        if (!ConversationConfig().batch)
            for (const CTcpMsg::Message& message : m_scriptAnswers.messages.m_messages)
                m_answers.messages.Add(message.code, message.text);
        return status;
    }
    CTcp* Connection() const override { return m_tcp; }

public:
    std::atomic<bool> m_ran = false;

private:
    const ScriptHost::Job& m_job;
    protocol::Answers& m_scriptAnswers;
    CTcp* m_tcp;
};

}  // namespace

WindowScriptHost::WindowScriptHost(QWidget* parent, WindowScriptServices services)
    : m_parent(parent), m_services(std::move(services))
{
}

bool WindowScriptHost::RunRequest(const Job& job, protocol::Answers& answers, ERequestStatus& status)
{
    CWorkingScript dialog(m_parent, job, answers, m_logon.tcp.get());
    dialog.exec();
    // A request that never started (another one still runs) has no status of its own.
    status = dialog.m_ran ? CurrentStatus() : StatusTcpError;
    if (ConversationConfig().batch)
        LogServerMessages(answers.messages);
    return (status == StatusOk || status == StatusStoppedPartial) && !answers.messages.HasErrors();
}

bool WindowScriptHost::ChooseKey(int keyType, const QString& keyName, QString& key)
{
    if (m_services.chooseKey)
        return m_services.chooseKey(m_parent, keyType, keyName, key);
    UnattendedScriptHost unattended;
    return unattended.ChooseKey(keyType, keyName, key);
}

bool WindowScriptHost::OpenDocument(const CBifData& snapshot)
{
    return m_services.openDocument && m_services.openDocument(snapshot);
}
