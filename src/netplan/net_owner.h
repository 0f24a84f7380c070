#pragma once
// The seam of a net control upwards besides the ResultSource it reads (a document, a script's snapshot or an
// explorer's expansion, read in place and never freed). NetCtrlHost is whoever owns the control: it takes progress
// texts, marks the program busy, lets windows paint while a net is built and gives the configuration and the server's
// version answer. A windowless net (a script's) has a host that pumps nothing.

#include "conversation/answers.h"
#include "tables/result_source.h"

class CCfg;

class NetCtrlHost {
public:
    virtual ~NetCtrlHost() = default;
    virtual const CCfg& Config() const = 0;
    // The server's version answer after logon; none before.
    virtual const CTcpHPSayVersion* ServerVersion() const { return nullptr; }
    // The owner's status text while a net is built.
    virtual void ShowProgress(const QString& /*text*/) { }
    virtual void BeginBusy() { }
    virtual void EndBusy() { }
    // Lets waiting window events run (painting, not input) during a long build step.
    virtual void Pump() { }
    // A windowless host draws nothing, so the control may skip what only the screen needs.
    virtual bool HasWindow() const { return false; }
    // The next number of the process-wide counter of numbered windows; a windowless host needs none.
    virtual int TakeObjectNumber() { return 0; }
};
