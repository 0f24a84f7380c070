#pragma once
// The conversation's channel over libnetcomm, for both ends: the client's connector (settings, logon, record
// exchange, stop) and a channel over a handle the stand-in accepted. Only the worker calls the library; the
// window thread only shuts the socket.

#include "conversation/tcp.h"

namespace channel {

// The connector that CTcp uses by default in the program: cm_init, cm_scsu, cm_scsp, [cm_scsn], [cm_set_tag],
// cm_allc and cm_set_rcv_timeout, after the process-wide TLS settings of the file.
int NetcommConnect(
    const CTcp::_TCP_FILE_INFO& info, const CTcp::LogonData& logon, std::unique_ptr<Channel>& made, QString& error);
void InstallNetcommConnector();

// A channel over a conversation handle that is already set up; it ends the conversation when destroyed.
// server: a stop shows as a refused send, which this end answers with the end marker.
std::unique_ptr<Channel> NetcommChannel(void* handle, bool server);

}  // namespace channel
