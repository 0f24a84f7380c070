#include "charts/chart_zoom.h"
#include "charts/line_chart.h"

#include <algorithm>
#include <optional>

namespace charts {

namespace {

constexpr int kMostFactor = 1 << 30;  // the last power of two an int holds: one more doubling overflows

}  // namespace

std::pair<double, double> ChartZoom::FullRange(const plotkit::Chart& chart)
{
    if (chart.kind == plotkit::ChartKind::Bar)
        return {-0.5, std::max<double>(1, double(chart.categories.size())) - 0.5};
    return {chart.x.min, chart.x.max};
}

bool ChartZoom::CanBigger(const plotkit::Chart&) const { return factor < kMostFactor; }

void ChartZoom::Show(plotkit::Chart& chart, double start)
{
    if (timeAxis && !m_saved) {
        m_fullMajor = chart.x.major;
        m_fullMinor = chart.x.minorCount;
        m_saved = true;
    }
    if (factor == 0) {
        chart.x.view.reset();
        if (timeAxis) {
            chart.x.major = m_fullMajor;
            chart.x.minorCount = m_fullMinor;
        }
        return;
    }
    const auto [lo, hi] = FullRange(chart);
    if (factor < 0) {
        // Zoomed out, the range stays at the axis's left end with room after it.
        chart.x.view = std::pair(lo, lo + (hi - lo) * -double(factor));
        return;
    }
    const double width = (hi - lo) / factor;
    // A time axis is laid out again for the span shown, in seconds.
    if (timeAxis) {
        const int step = CLineChart::GetTimeStepIndex(width / 86400);
        chart.x.major = CLineChart::GetTimeStepSeconds(step);
        chart.x.minorCount = CLineChart::GetTimeStepMinorUnits(step);
    }
    start = std::clamp(start, lo, hi - width);
    chart.x.view = std::pair(start, start + width);
}

double ChartZoom::ZoomStart(const plotkit::Chart& chart) const
{
    // A time axis is zoomed from its whole range, so it starts at the left end again; a plain axis keeps the
    // left end of what is shown.
    if (timeAxis || !chart.x.view)
        return FullRange(chart).first;
    return chart.x.view->first;
}

void ChartZoom::Bigger(plotkit::Chart& chart)
{
    if (!CanBigger(chart))
        return;
    const double start = ZoomStart(chart);
    if (factor < 0)
        factor = factor == -2 ? 0 : factor / 2;
    else
        factor = factor == 0 ? 2 : factor * 2;
    Show(chart, start);
}

void ChartZoom::Smaller(plotkit::Chart& chart)
{
    const bool bars = chart.kind == plotkit::ChartKind::Bar;
    if (factor == 0 && !bars)
        return;
    if (factor <= -kMostFactor)
        return;
    const double start = ZoomStart(chart);
    if (factor > 0) {
        factor /= 2;
        if (factor == 1)
            factor = 0;
    } else {
        // Bars zoom out past everything, as often as they zoom in.
        factor = factor == 0 ? -2 : factor * 2;
    }
    Show(chart, start);
}

void ChartZoom::FitAll(plotkit::Chart& chart)
{
    factor = 0;
    Show(chart, 0);
}

void ChartZoom::ScrollTo(plotkit::Chart& chart, double start) { Show(chart, start); }

namespace {

// How a kind turns: where centre puts it, which way "up" tilts it, and the one bound a turn has: the lowest
// tilt that "up" reaches. Nothing else stops a turn.
struct TurnRule {
    int centreTurn;
    int centreRise;
    int riseStep;
    std::optional<int> upLowest;
};

void Turn(plotkit::Chart& chart, char letter, const TurnRule& rule)
{
    switch (letter) {
    case 'C':
        chart.rotateY = rule.centreTurn;
        chart.rotateX = rule.centreRise;
        return;
    case 'L':
        chart.rotateY -= 10;
        break;
    case 'R':
        chart.rotateY += 10;
        break;
    case 'U':
        chart.rotateX += rule.riseStep;
        if (rule.upLowest)
            chart.rotateX = std::max(chart.rotateX, *rule.upLowest);
        break;
    case 'D':
        chart.rotateX -= rule.riseStep;
        break;
    default:
        break;
    }
}

}  // namespace

void TurnBars(plotkit::Chart& chart, char letter) { Turn(chart, letter, {kDefaultTurn, kDefaultRise, 10, {}}); }

// "Up" looks at a pie flatter, down to the tilt of 1 degree; "down" and the spin have no bound.
void TurnPie(plotkit::Chart& chart, char letter) { Turn(chart, letter, {0, kDefaultPieTilt, -10, 1}); }

}  // namespace charts
