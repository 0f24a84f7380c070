#pragma once
// What the three business charts share: the rows they read (a document or a script's snapshot, both result
// sources) and the plotkit chart they build. Building never touches a window; views paint the result, scripts
// write it to an image.

#include "plotkit/chart_model.h"
#include "tables/result_source.h"

namespace charts {

class ChartBase {
public:
    explicit ChartBase(const ResultSource* source) : m_source(source) { }
    virtual ~ChartBase() = default;
    ChartBase(const ChartBase&) = delete;
    ChartBase& operator=(const ChartBase&) = delete;

    virtual const CTcpHPTPnl* GetTablePanel() const { return m_source ? m_source->GetTPnl() : nullptr; }
    virtual const SharedRows* GetResultLines() const { return m_source ? &m_source->GetLines() : nullptr; }
    virtual bool BuildChart() = 0;

    const plotkit::Chart& Chart() const { return m_chart; }
    plotkit::Chart& Chart() { return m_chart; }

protected:
    const ResultSource* m_source;
    plotkit::Chart m_chart;
};

// Legend positions of the definitions (1 none .. 6 bottom); other codes keep the chart's default.
void ApplyLegendPosition(plotkit::Chart& chart, int code);
// A definition's Windows colour (red in the low byte); -2 automatic and -1 give no colour.
QColor ColorOf(int colour);

}  // namespace charts
