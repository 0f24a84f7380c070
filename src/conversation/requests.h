#pragma once
// The request sequences, free of windows: each runs on the request worker, talks through a CTcp and leaves
// its answers in a protocol::Answers. The dialogs of conversation/ui run these; scripts can run them too.

#include "conversation/request_state.h"
#include "conversation/tcp.h"

namespace requests {

// Connector codes that are not the library's return codes.
constexpr int kKeyLibraryMissing = -8;

struct Connection {
    std::unique_ptr<CTcp> tcp;
    protocol::Answers answers;  // version, display names, messages
};

// Logon refusal codes of the library give 5, any other failure to connect 4.
ERequestStatus StatusOfConnectRc(int rc);
// 0: the configured limit; negative: 999999; else that number.
int EffectiveLineLimit(int lineLimit);

ERequestStatus Connect(
    const QString& configName, const CTcp::LogonData& logon, Connection& connection, RequestContext& context);
ERequestStatus SelectDisplay(CTcp& tcp, int display, protocol::Answers& answers, RequestContext& context);
ERequestStatus GetResult(CTcp& tcp, int display, const CSearchRequest& request, int lineLimit,
    protocol::Answers& answers, RequestContext& context);
ERequestStatus GetResultSql(
    CTcp& tcp, int display, const CSearchRequest& request, protocol::Answers& answers, RequestContext& context);
struct LineCommand {
    int display = 0;
    int command = 0;
    bool oneRow = false;
    std::vector<QByteArray> rows;
    int predLevel = -1;
    int succLevel = -1;
    int lineLimit = 0;
};
ERequestStatus GetLnCmdResult(
    CTcp& tcp, const LineCommand& command, protocol::Answers& answers, RequestContext& context);
ERequestStatus GetDepByLevel(CTcp& tcp, const QString& graphId, int predLevel, int succLevel, const QStringList& keys,
    protocol::Answers& answers, RequestContext& context);
ERequestStatus GetData(
    CTcp& tcp, int display, const QString& criteria, protocol::Answers& answers, RequestContext& context);

// One legend entry per table column: gaps take the column's header.
void FillLegendGaps(protocol::Answers& answers);

}  // namespace requests

// Writes the server's messages of a request to the log, errors as warnings, the others as information: what
// an unattended run shows of them.
void LogServerMessages(const CTcpMsg& messages);
