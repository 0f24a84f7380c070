#pragma once
// The stand-in's listener. It keeps one listening conversation open; an acceptor process at a time takes the
// next client from it, plays the scheduler's part of the logon dialogue (greeting, the client's SYMDEST and
// crypt mode), hands the socket over to itself as a serving process, which accepts the logon through
// libnetcomm and answers requests until the client leaves. One process per client keeps clients apart.

#include "session.h"
#include "site.h"

#include <functional>

namespace standin {

struct ServerConfig {
    QString serverIni;  // libnetcomm's server settings: accepted crypt modes, certificates, logon check
    Account account;
};

// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort(QString& error);
// Listens on the port of 127.0.0.1 only and serves clients until the process ends.
int Serve(const Site& site, const ServerConfig& config, int port, const std::function<void()>& onReady);

}  // namespace standin
