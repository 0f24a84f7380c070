#pragma once
// The modal request dialogs: each runs one request sequence on the one worker, shows "Receiving data" with
// a count, and on Cancel first asks the request to stop, then, after the kill time, shuts the socket and
// joins the worker. Answers stay in the dialog until a caller takes them (moves them out of m_answers).

#include "conversation/request_worker.h"
#include "conversation/requests.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class CWorking : public QDialog {
    Q_OBJECT
public:
    explicit CWorking(QWidget* parent, const QString& title = QStringLiteral("Working..."));
    ~CWorking() override;

    // Runs the request; Accepted when it ended with status 0 or 2 and without an error message.
    int exec() override;
    void reject() override;

    protocol::Answers m_answers;
    bool m_bRequireConnection = true;
    bool m_bOfferTryAgain = false;
    bool m_bMessagesShown = false;
    bool m_bTryAgain = false;
    // Asks for the z/OS logon when the server wants one; without it the logon is declined.
    std::function<bool(QWidget* parent, QString& user, QByteArray& password)> m_zosLogon;

signals:
    void UpdateWorkingMsg(int received);
    void ThreadFinishNotifyMsg();

protected:
    // The request sequence, on the worker.
    virtual ERequestStatus Run(RequestContext& context) = 0;
    virtual CTcp* Connection() const = 0;
    // False while Cancel must wait, as during a card's PIN entry.
    virtual bool CancelAllowed() const { return true; }
    QPushButton* CancelButton() const { return m_cancel; }
    bool StopAsked() const { return m_stopTicks > 0; }

private:
    void OnTick();
    void OnCancel();
    void OnFinished();
    void ShowMessages(bool failed);
    bool AskZosLogon(QString& user, QByteArray& password);

    RequestWorker m_worker;
    CTcp* m_forceTcp = nullptr;  // the socket a forced end shuts; none while connecting
    QLabel* m_label = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_timer = nullptr;
    int m_stopTicks = 0;  // 500 ms ticks since Cancel
};

class CWorkingConnect : public CWorking {
    Q_OBJECT
public:
    CWorkingConnect(const QString& configName, const QString& user, const QString& password, const QString& newPassword,
        const QString& pkiKey, QWidget* parent);
    requests::Connection m_connection;  // the connection; version and names are in its answers

protected:
    ERequestStatus Run(RequestContext& context) override;
    // The connection is made on the worker; until it is handed over there is nothing to shut.
    CTcp* Connection() const override { return nullptr; }
    bool CancelAllowed() const override { return !m_pinWindow; }

private:
    // With a card key: the handshake state every 250 ms. From "TWCKE" (TLS 1.3: "TWCC") to "SSLOK" the card
    // signs and may show its PIN window, which a cancelled logon must not leave open.
    void PollHandshake();

    QString m_configName;
    CTcp::LogonData m_logon;
    bool m_pinWindow = false;
};

class CWorkingSelectDisplay : public CWorking {
    Q_OBJECT
public:
    CWorkingSelectDisplay(QWidget* parent, int display, CTcp* tcp);

protected:
    ERequestStatus Run(RequestContext& context) override;
    CTcp* Connection() const override { return m_tcp; }

private:
    int m_display;
    CTcp* m_tcp;
};

class CWorkingGetResult : public CWorking {
    Q_OBJECT
public:
    CWorkingGetResult(CTcp* tcp, int display, const CSearchRequest& request, int lineLimit, QWidget* parent);
    CSearchRequest m_request;

protected:
    ERequestStatus Run(RequestContext& context) override;
    CTcp* Connection() const override { return m_tcp; }

private:
    CTcp* m_tcp;
    int m_display;
    int m_lineLimit;
};

class CWorkingGetResultSql : public CWorking {
    Q_OBJECT
public:
    CWorkingGetResultSql(CTcp* tcp, int display, const CSearchRequest& request, QWidget* parent);

protected:
    ERequestStatus Run(RequestContext& context) override;
    CTcp* Connection() const override { return m_tcp; }

private:
    CTcp* m_tcp;
    int m_display;
    CSearchRequest m_request;
};

class CWorkingGetLnCmdResult : public CWorking {
    Q_OBJECT
public:
    CWorkingGetLnCmdResult(
        CTcp* tcp, int display, int command, bool oneRow, const std::vector<QByteArray>& rows, QWidget* parent);
    int m_nPredLevel = -1;
    int m_nSuccLevel = -1;
    int m_nLineLimit = 0;

protected:
    ERequestStatus Run(RequestContext& context) override;
    CTcp* Connection() const override { return m_tcp; }

private:
    CTcp* m_tcp;
    requests::LineCommand m_command;
};

class CWorkingGetDepByLevel : public CWorking {
    Q_OBJECT
public:
    CWorkingGetDepByLevel(
        CTcp* tcp, QWidget* parent, const QString& graphId, int predLevel, int succLevel, const QStringList& keys);

protected:
    ERequestStatus Run(RequestContext& context) override;
    CTcp* Connection() const override { return m_tcp; }

private:
    CTcp* m_tcp;
    QString m_graphId;
    int m_predLevel;
    int m_succLevel;
    QStringList m_keys;
};

class CWorkingGetData : public CWorking {
    Q_OBJECT
public:
    explicit CWorkingGetData(QWidget* owner);
    CTcp* m_tcp = nullptr;
    int m_display = 0;
    QString m_criteria;

protected:
    ERequestStatus Run(RequestContext& context) override;
    CTcp* Connection() const override { return m_tcp; }
};
