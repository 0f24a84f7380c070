#pragma once
// What making a chart of a table view asks of the view: rows to chart, and the grid's consent (the Adabas
// grids chart the rows of one DBID only and say so themselves).

class ChartRows {
public:
    virtual ~ChartRows() = default;
    // The grid exists and shows at least one row.
    virtual bool HasGridRows() const = 0;
    // False, after the grid's own box, when its rows cannot be made a line chart.
    virtual bool CheckChartData() = 0;
};
