#pragma once
// One client's conversation with the stand-in: reads a request per turn and answers it from the site.
// Criteria, levels, line commands and browse become SQL of the stand-in's own with every value bound;
// SQL from the client runs read-only. Between rows it looks for the client's stop.

#include "conversation/channel.h"
#include "conversation/protocol.h"
#include "site.h"

#include <QVariantList>

namespace standin {

struct Account {
    QString user;
    QString password;
};

class Session {
public:
    Session(const Site& site, channel::Channel& channel, Account account);
    // Answers requests until the client ends the conversation.
    void Run();
    // Whether the client has gone; a running statement of its SQL then ends.
    std::function<bool()> m_clientGone;

    // A WHERE clause and its values.
    struct Where {
        QString sql;
        QVariantList values;
    };
    // The criteria of a request over a display's search fields; false with a message for bad ones.
    static bool CriteriaWhere(const SiteDisplay& display,
        const std::map<int, std::vector<protocol::Criterion>>& criteria, Where& where, QString& error);
    // PHGETDATA's "&FLDNUM(n)='value' AND ..." over the display's columns.
    static bool FieldNumberWhere(const SiteDisplay& display, const QByteArray& text, Where& where, QString& error);

private:
    bool Receive(protocol::Records& records);
    void Handle(const protocol::Request& request);
    // Sends one record; false (and the conversation ended) when the channel refused it.
    bool Deliver(const QByteArray& record, bool endOfTurn);
    void Add(const QByteArray& record);
    void Finish();
    void Error(const QString& code, const QString& text);

    // A display's rows; a browse is cut at the browse lines, told by HPMORELINES alone. tellEmpty: a selection
    // without rows says so (UMRI0001); line commands and a net's levels leave that to the client.
    void Result(const SiteDisplay& display, const Where& where, const QString& extraHeader = {}, bool browse = false,
        bool tellEmpty = true);
    void SqlResult(const protocol::Request& request);
    void LineCommand(const protocol::Request& request);
    void DepByLevel(const SiteDisplay& display, QStringList keys, int predLevel, int succLevel, bool tellEmpty);
    // Sends the rows of a prepared statement laid out as the columns say; false when the client stopped.
    bool SendRows(sqlite3_stmt* statement, const std::vector<SiteColumn>& columns, int limit, bool tellCut = true,
        bool tellEmpty = true);
    void Describe(const SiteDisplay& display, int id, const QString& name, const QString& header,
        const std::vector<SiteColumn>& columns);
    QStringList Walk(const SiteDisplay& display, QStringList keys, int predLevel, int succLevel, QString& error);

    const Site& m_site;
    channel::Channel& m_channel;
    Account m_account;
    std::unique_ptr<Connection> m_db;
    protocol::Options m_options;
    QByteArray m_pending;
    bool m_hasPending = false;
    bool m_stopped = false;
    bool m_lost = false;  // a send failed: nothing more goes out
    bool m_zosLogged = false;
};

// Appends the fixed-width cell of a value in a column.
void AppendCell(QByteArray& row, sqlite3_stmt* statement, int index, const SiteColumn& column);

}  // namespace standin
