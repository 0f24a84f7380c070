#pragma once
// What a table grid, its view and the grouping read of a result: the table description, legend, line
// commands, SQL and rows, with the display version and the flag that the rows belong to no display.
// Documents, grouped tables and explorer expansions answer it; the grid never owns what it returns.

#include "conversation/answers.h"

class GridSource {
public:
    virtual ~GridSource() = default;
    virtual const CTcpHPTPnl* GetTPnl() const = 0;
    virtual const CTcpHPLnCmd* GetLnCmd() const = 0;
    virtual const CTcpHPSayLegend* GetLegend() const = 0;
    // None for a result without SQL.
    virtual const CTcpHPResultSql* GetResultSql() const = 0;
    virtual const ResultRows* GetLines() const = 0;
    virtual int GetDisplayVersion() const = 0;
    // Non-zero: the SQL was changed, so the rows are no display's and layouts stay out of the settings.
    virtual int GetSqlModified() const = 0;
};
