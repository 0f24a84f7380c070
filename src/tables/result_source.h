#pragma once
// What grids, nets, bars, charts and writers read of a result: description, legend, line commands, rows and
// the display version. Documents, script snapshots and explorer expansions are sources, so a control or a
// writer never needs to know which of them it shows.

#include "tables/shared_rows.h"

#include "conversation/answers.h"

class ResultSource {
public:
    virtual ~ResultSource() = default;
    virtual const CTcpHPTPnl* GetTPnl() const = 0;
    virtual const CTcpHPSayLegend* GetLegend() const = 0;
    virtual const CTcpHPLnCmd* GetLnCmd() const = 0;
    virtual const SharedRows& GetLines() const = 0;
    virtual int GetDisplayVersion() const = 0;
    virtual const CTcpHPResultSql* GetResultSql() const { return nullptr; }
    // Set when the rows do not come from the display's own query.
    virtual int GetSqlModified() const { return 0; }
    // Set when the table belongs to no display: layout changes then stay out of the user's settings.
    virtual int HasNoDisplay() const { return 0; }
};
