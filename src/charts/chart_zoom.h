#pragma once
// What the chart views do to a built chart: zoom the X axis (the category axis of bars) in powers of two about
// the plot's left end, scroll the zoomed part, and turn a 3-D chart in steps of 10 degrees.
// Without widgets, so the steps can be tried without a window.

#include "plotkit/chart_model.h"

namespace charts {

struct ChartZoom {
    // 0: everything; 2, 4, 8, ...: that part of it, up to the last power of two an int holds; -2, -4, ...: bars
    // zoomed out to that many times their range.
    int factor = 0;
    bool timeAxis = false;  // seconds on the axis, laid out again for the span shown

    // The axis range of everything: the build's fixed range, or the categories of bars.
    static std::pair<double, double> FullRange(const plotkit::Chart& chart);
    // Zooming in stops only where the factor would leave the integers.
    bool CanBigger(const plotkit::Chart& chart) const;
    bool CanSmaller() const { return factor > 0; }
    void Bigger(plotkit::Chart& chart);
    void Smaller(plotkit::Chart& chart);
    void FitAll(plotkit::Chart& chart);
    // Moves the shown part to start at `start`, kept inside the full range.
    void ScrollTo(plotkit::Chart& chart, double start);

private:
    void Show(plotkit::Chart& chart, double start);
    double ZoomStart(const plotkit::Chart& chart) const;
    // The build's unit of a time axis, for the whole range again.
    double m_fullMajor = 0;
    int m_fullMinor = 0;
    bool m_saved = false;
};

// 'L', 'R', 'U', 'D' or 'C' (back to the first position); each turns by 10 degrees from where the chart is.
void TurnBars(plotkit::Chart& chart, char letter);
void TurnPie(plotkit::Chart& chart, char letter);

constexpr int kDefaultTurn = 30;
constexpr int kDefaultRise = 30;
constexpr int kDefaultPieTilt = 45;

}  // namespace charts
