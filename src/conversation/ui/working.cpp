#include "conversation/ui/working.h"

#include "conversation/settings.h"
#include "foundation/log.h"
#include "foundation/prompter.h"
#include "foundation/string_table.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kNoConnection = "No connection to the server is active.";

}  // namespace

CWorking::CWorking(QWidget* parent, const QString& title) : QDialog(parent)
{
    SetStatus(StatusOk);
    g_bScriptRequest = 0;
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(title, this);
    m_label->setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, 'x')));
    layout->addWidget(m_label);
    m_cancel = new QPushButton(tr("Cancel"), this);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &CWorking::OnCancel);
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &CWorking::OnTick);
    connect(this, &CWorking::UpdateWorkingMsg, this,
        [this](int received) { m_label->setText(tr("Receiving data: %1").arg(received)); });
}

CWorking::~CWorking()
{
    // The worker never outlives the dialog whose answers it fills.
    if (!m_worker.Finished())
        m_worker.EndByForce(m_forceTcp);
    m_worker.Join();
}

int CWorking::exec()
{
    if (m_bRequireConnection && !Connection()) {
        m_answers.messages.Add({}, kNoConnection);
        SetStatus(StatusNoConnection);
        ShowMessages(true);
        return Rejected;
    }
    m_forceTcp = Connection();
    m_worker.Context().zosLogon = [this](QString& user, QByteArray& password) {
        bool given = false;
        QMetaObject::invokeMethod(
            this, [&] { given = AskZosLogon(user, password); }, Qt::BlockingQueuedConnection);
        return given;
    };
    bool started = m_worker.Start([this](RequestContext& context) { return Run(context); },
        [this] { QMetaObject::invokeMethod(this, &CWorking::OnFinished, Qt::QueuedConnection); });
    if (!started) {
        m_answers.messages.Add({}, tr("Another request is still running."));
        ShowMessages(true);
        return Rejected;
    }
    m_timer->start();
    return QDialog::exec();
}

void CWorking::OnTick()
{
    emit UpdateWorkingMsg(m_worker.Context().received.load());
    if (m_stopTicks == 0)
        return;
    ++m_stopTicks;
    m_label->setText(tr("Stopping... %1").arg(m_stopTicks / 2));
    if (m_stopTicks * 500 >= ConversationConfig().killTimeoutSeconds * 1000)
        m_worker.EndByForce(m_forceTcp);
}

void CWorking::OnCancel()
{
    if (m_worker.Finished() || !CancelAllowed())
        return;
    if (m_stopTicks == 0) {
        m_stopTicks = 1;
        m_worker.Stop();
        m_cancel->setEnabled(false);
    }
}

void CWorking::reject()
{
    // Escape and the close button cancel like the button; the dialog ends when the worker has.
    OnCancel();
}

void CWorking::OnFinished()
{
    m_timer->stop();
    m_worker.Join();
    emit ThreadFinishNotifyMsg();
    ERequestStatus status = m_worker.Status();
    // A request on a conversation that an earlier failure ended says so, as a lost line does. A lost line itself
    // is the caller's to report (its TCP/IP error box): here its cause goes to the log, so it is told once.
    if ((status == StatusTcpError || status == StatusNoConnection) && m_forceTcp && !m_forceTcp->m_strError.isEmpty()) {
        if (status == StatusTcpError && !ConversationConfig().batch)
            CLog::Process().Warning(m_forceTcp->m_strError);
        else
            m_answers.messages.Add({}, m_forceTcp->m_strError);
    }
    bool ok = (status == StatusOk || status == StatusStoppedPartial) && !m_answers.messages.HasErrors();
    // The progress window goes first, so that the box of messages takes its place instead of covering it.
    done(ok ? Accepted : Rejected);
    ShowMessages(!ok);
}

void CWorking::ShowMessages(bool failed)
{
    if (m_answers.messages.IsEmpty())
        return;
    if (ConversationConfig().batch) {
        LogServerMessages(m_answers.messages);
        return;
    }
    // Client-side failures carry no server code, so the request's outcome picks the icon too.
    std::vector<PromptButton> custom;
    if (m_bOfferTryAgain)
        custom.push_back({MessageButton::TryAgain, tr("Try again")});
    const int style = failed ? MessageStyle::IconWarning : MessageStyle::IconInformation;
    const MessageBoxRequest request =
        MessageBoxRequest::FromStyle(CQoTools::LoadResString(failed ? StringId::Warning : StringId::Information),
            m_answers.messages.Joined(), style, custom);
    const int answer = Prompter::Process().Ask(request);
    m_bMessagesShown = true;
    m_bTryAgain = m_bOfferTryAgain && answer == MessageButton::TryAgain;
}

bool CWorking::AskZosLogon(QString& user, QByteArray& password)
{
    // QDialog::hide would end this dialog's modal loop while its request still runs: hide the window only.
    QWidget::setVisible(false);
    // Without a logon dialog the logon is declined and the server abandons the command.
    const bool given = m_zosLogon && m_zosLogon(parentWidget(), user, password);
    QWidget::setVisible(true);
    return given;
}

CWorkingConnect::CWorkingConnect(const QString& configName, const QString& user, const QString& password,
    const QString& newPassword, const QString& pkiKey, QWidget* parent)
    : CWorking(parent, tr("Connecting...")), m_configName(configName), m_logon {user, password, newPassword, pkiKey}
{
    m_bRequireConnection = false;
    if (pkiKey.isEmpty())
        return;
    m_logon.handshake = std::make_shared<channel::HandshakeWatch>();
    auto* poll = new QTimer(this);
    poll->setInterval(250);
    connect(poll, &QTimer::timeout, this, &CWorkingConnect::PollHandshake);
    connect(this, &CWorking::ThreadFinishNotifyMsg, poll, &QTimer::stop);
    poll->start();
}

void CWorkingConnect::PollHandshake()
{
    const QByteArray state = m_logon.handshake->State();
    // TLS 1.3 writes no key exchange: there the card signs right after the certificate ("TWCC").
    if (state == "TWCKE" || state == "TWCC")
        m_pinWindow = true;
    else if (state.isEmpty() || state == "SSLOK")
        m_pinWindow = false;
    CancelButton()->setEnabled(!m_pinWindow && !StopAsked());
}

ERequestStatus CWorkingConnect::Run(RequestContext& context)
{
    ERequestStatus status = requests::Connect(m_configName, m_logon, m_connection, context);
    CQoTools::WipeText(m_logon.password);
    CQoTools::WipeText(m_logon.newPassword);
    // The messages of the logon are the dialog's.
    for (const CTcpMsg::Message& message : m_connection.answers.messages.m_messages)
        m_answers.messages.Add(message.code, message.text);
    m_connection.answers.messages.Clear();
    return status;
}

CWorkingSelectDisplay::CWorkingSelectDisplay(QWidget* parent, int display, CTcp* tcp)
    : CWorking(parent), m_display(display), m_tcp(tcp)
{
}

ERequestStatus CWorkingSelectDisplay::Run(RequestContext& context)
{
    return requests::SelectDisplay(*m_tcp, m_display, m_answers, context);
}

CWorkingGetResult::CWorkingGetResult(
    CTcp* tcp, int display, const CSearchRequest& request, int lineLimit, QWidget* parent)
    : CWorking(parent), m_request(request), m_tcp(tcp), m_display(display), m_lineLimit(lineLimit)
{
}

ERequestStatus CWorkingGetResult::Run(RequestContext& context)
{
    return requests::GetResult(*m_tcp, m_display, m_request, m_lineLimit, m_answers, context);
}

CWorkingGetResultSql::CWorkingGetResultSql(CTcp* tcp, int display, const CSearchRequest& request, QWidget* parent)
    : CWorking(parent), m_tcp(tcp), m_display(display), m_request(request)
{
}

ERequestStatus CWorkingGetResultSql::Run(RequestContext& context)
{
    return requests::GetResultSql(*m_tcp, m_display, m_request, m_answers, context);
}

CWorkingGetLnCmdResult::CWorkingGetLnCmdResult(
    CTcp* tcp, int display, int command, bool oneRow, const std::vector<QByteArray>& rows, QWidget* parent)
    : CWorking(parent), m_tcp(tcp), m_command {display, command, oneRow, rows}
{
}

ERequestStatus CWorkingGetLnCmdResult::Run(RequestContext& context)
{
    m_command.predLevel = m_nPredLevel;
    m_command.succLevel = m_nSuccLevel;
    m_command.lineLimit = m_nLineLimit;
    return requests::GetLnCmdResult(*m_tcp, m_command, m_answers, context);
}

CWorkingGetDepByLevel::CWorkingGetDepByLevel(
    CTcp* tcp, QWidget* parent, const QString& graphId, int predLevel, int succLevel, const QStringList& keys)
    : CWorking(parent), m_tcp(tcp), m_graphId(graphId), m_predLevel(predLevel), m_succLevel(succLevel), m_keys(keys)
{
}

ERequestStatus CWorkingGetDepByLevel::Run(RequestContext& context)
{
    return requests::GetDepByLevel(*m_tcp, m_graphId, m_predLevel, m_succLevel, m_keys, m_answers, context);
}

CWorkingGetData::CWorkingGetData(QWidget* owner) : CWorking(owner) { }

ERequestStatus CWorkingGetData::Run(RequestContext& context)
{
    return requests::GetData(*m_tcp, m_display, m_criteria, m_answers, context);
}
