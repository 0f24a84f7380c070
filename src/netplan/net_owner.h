#pragma once
// The two seams of a net control upwards. NetResultSource is what it reads of a result: the answers of one
// display, read in place and never freed (a document, a script's snapshot or an explorer's expansion supply
// it). NetCtrlHost is whoever owns the control: it takes progress texts, marks the program busy, lets windows
// paint while a net is built and gives the configuration and the server's version answer. A windowless net
// (a script's) has a host that pumps nothing.

#include "conversation/answers.h"

class CCfg;

class NetResultSource {
public:
    virtual ~NetResultSource() = default;
    virtual const CTcpHPTPnl* GetResultHeader() const = 0;
    virtual const CTcpHPSayLegend* GetResultColumns() const = 0;
    virtual const CTcpHPLnCmd* GetResultInfo() const = 0;
    virtual const CTcpHPResultSql* GetResultExtra() const = 0;
    virtual const ResultRows& GetResultRows() const = 0;
    virtual int GetResultVersion() const = 0;
};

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
};
