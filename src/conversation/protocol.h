#pragma once
// Requests and answers in their record form, for both ends: the client builds requests and collects
// answers, the stand-in server reads requests and builds answers, and both go through these functions only.
// Layout: docs/protocol.md.

#include "conversation/answers.h"
#include "conversation/search_request.h"
#include "conversation/wire.h"

#include <optional>

namespace protocol {

using Records = std::vector<QByteArray>;

// PHOPTIONS. Levels of -1 are not sent; a limit of 0 means none.
struct Options {
    int maxRows = 0;
    int browseLines = 0;
    int predLevel = -1;
    int succLevel = -1;
    std::map<QString, std::pair<int, int>> graphLevels;  // graph id -> predecessor, successor level
};

Records Ready();
Records OptionsRequest(const Options& options);
Records GetVersion();
Records DsplNames();
Records SelectDisplay(int display);
Records GetLegend(int display);
// PHGETRESULT, PHGETRESULTDEP, PHGETSQLRESULT or PHGETFREESQLRESULT, as the request says.
Records GetResult(int display, const CSearchRequest& request);
Records GetSqlString(int display, const CSearchRequest& request);
// PHLNCMD with one row, PHSOMELNCMD with several.
Records LineCommand(int display, int command, const std::vector<QByteArray>& rows);
Records GetData(int display, const QString& criteria);
Records GetDepByLevel(const QString& graphId, int predLevel, int succLevel, const QStringList& keys);
Records ZosLogon(const QString& user, const QByteArray& password);

// A request as the server reads it.
struct Criterion {
    QByteArray oper;  // two letters
    char link = ' ';  // 'A', 'O' or ' '
    QByteArray value;
};
struct Request {
    QByteArray name;
    int display = 0;
    int predLevel = -1;
    int succLevel = -1;
    std::map<int, std::vector<Criterion>> criteria;  // search field number -> rows
    QByteArray sql;  // SQL requests, PHGETDATA's criteria text
    int command = 0;
    std::vector<QByteArray> rows;  // line-command rows, PHGETDEPBYLEVEL's keys
    QByteArray graphId;
    Options options;
    QByteArray user;
    QByteArray password;
};
// One request from its records (continuations joined); nothing for an unknown or malformed one.
std::optional<Request> ParseRequest(const Records& records);

// Answers, built by the server.
QByteArray SayVersion(const CTcpHPSayVersion& version);
Records DisplayNames(const CTcpHPDsplNames& names);
QByteArray Dpnl(const CTcpHPDpnl& panel);
QByteArray TPnl(const CTcpHPTPnl& table);
QByteArray LnCmds(const CTcpHPLnCmd& commands);
QByteArray SayLegend(const CTcpHPSayLegend& legend);
QByteArray ResultLine(QByteArrayView row);
QByteArray ResultSql(const QString& sql);
QByteArray SayBrowseDsn(const CTcpHPSayBrowseDsn& browse);
QByteArray LoadInfo(const CTcpHPLoadInfo& info);
QByteArray Message(const QString& code, const QString& text);
QByteArray MoreLines();
QByteArray ZosLogonWanted();

// What one request's answers left with the client. Owns everything it holds until taken.
struct Answers {
    Answers() = default;
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    ~Answers() { DeleteRows(rows); }

    std::unique_ptr<CTcpHPSayVersion> version;
    std::unique_ptr<CTcpHPDsplNames> displays;
    std::unique_ptr<CTcpHPDpnl> panel;
    std::unique_ptr<CTcpHPTPnl> table;
    std::unique_ptr<CTcpHPLnCmd> commands;
    std::unique_ptr<CTcpHPSayLegend> legend;
    std::unique_ptr<CTcpHPResultSql> sql;
    std::unique_ptr<CTcpHPSayBrowseDsn> browse;
    std::unique_ptr<CTcpHPLoadInfo> loadInfo;
    ResultRows rows;
    CTcpMsg messages;
    bool moreLines = false;
    bool zosLogonWanted = false;
};

// Adds one received answer record; false (with the reason) for an unknown or malformed one.
bool AddAnswer(Answers& answers, QByteArrayView record, QString& error);

}  // namespace protocol
