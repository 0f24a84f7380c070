#pragma once
// The seam of a net control upwards besides the ResultSource it reads (a document, a script's snapshot or an
// explorer's expansion, read in place and never freed). NetCtrlHost is whoever owns the control: it takes progress
// texts, marks the program busy, lets windows paint while a net is built and gives the configuration and the server's
// version answer. A windowless net (a script's) has a host that pumps nothing.

#include "conversation/answers.h"
#include "tables/result_source.h"
#include "tables/search_columns.h"
#include "toolkit/result_data.h"

#include <memory>
#include <utility>
#include <vector>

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
    // The number of the view that owns the control, which search-result tabs name.
    virtual int ViewNumber() const { return 0; }

    // A tab for the search-result pane, which shows it and owns it from then on.
    virtual void AddSearchResult(std::unique_ptr<CResultData> /*tab*/) { }
    // The levels of a walk in the chart (999999: not limited); false when the user cancelled.
    virtual bool AskSearchLevels(bool /*pred*/, bool /*succ*/, int& /*predLevel*/, int& /*succLevel*/) { return false; }
    // The levels of a predecessor and successor request to the server (0 to 999); false on cancel.
    virtual bool AskRequestLevels(int& /*predLevel*/, int& /*succLevel*/) { return false; }
    // The node search dialog: the values entered (column, value checked for its format), false on cancel.
    virtual bool AskSearchValues(const QString& /*title*/, const std::vector<NetSearchColumn>& /*columns*/,
        std::vector<std::pair<QString, QString>>& /*values*/)
    {
        return false;
    }
    // Runs the dependency-by-level request and opens its answer as a new document titled `title`.
    virtual void GetDepByLevel(const QString& /*title*/, const QString& /*request*/) { }
    // The row-details dialog: caption and value pairs in order, or every column of one result row.
    virtual void ShowDetails(const std::vector<std::pair<QString, QString>>& /*pairs*/) { }
    virtual void ShowRowDetails(int /*row*/) { }
};
