#pragma once
// The seam of a time-bar control upwards besides the ResultSource it reads: whoever owns the control (the bar
// view, a script) gives the configuration, marks the program busy while a chart is built and numbers the
// control in the process-wide counter the nets share. A windowless host answers with the defaults.

#include "conversation/answers.h"

#include <utility>
#include <vector>

class CCfg;

class BarCtrlHost {
public:
    virtual ~BarCtrlHost() = default;
    virtual const CCfg& Config() const = 0;
    // The server's version answer after logon; none before.
    virtual const CTcpHPSayVersion* ServerVersion() const { return nullptr; }
    virtual void BeginBusy() { }
    virtual void EndBusy() { }
    // The next number of the process-wide counter of numbered controls.
    virtual int TakeObjectNumber() { return 0; }
    // The number of the view that owns the control, which search results carry.
    virtual int ViewNumber() const { return 0; }
    // The row-details dialog: caption and value pairs in order.
    virtual void ShowDetails(const std::vector<std::pair<QString, QString>>& /*pairs*/) { }
};
