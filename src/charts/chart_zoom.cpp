#include "charts/chart_zoom.h"
#include "charts/line_chart.h"

#include <algorithm>

namespace charts {

namespace {

constexpr int kMostFactor = 1 << 20;  // beyond it the doubling would run out of integers soon

}  // namespace

std::pair<double, double> ChartZoom::FullRange(const plotkit::Chart& chart)
{
    if (chart.kind == plotkit::ChartKind::Bar)
        return {-0.5, std::max<double>(1, double(chart.categories.size())) - 0.5};
    return {chart.x.min, chart.x.max};
}

bool ChartZoom::CanBigger(const plotkit::Chart& chart) const
{
    if (factor >= kMostFactor)
        return false;
    const auto [lo, hi] = FullRange(chart);
    const double next = (hi - lo) / (factor == 0 ? 2 : factor * 2);
    return !timeAxis || next >= 1;
}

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

void ChartZoom::Bigger(plotkit::Chart& chart)
{
    if (!CanBigger(chart))
        return;
    const double start = chart.x.view ? chart.x.view->first : FullRange(chart).first;
    factor = factor == 0 ? 2 : factor * 2;
    Show(chart, start);
}

void ChartZoom::Smaller(plotkit::Chart& chart)
{
    if (factor <= 0)
        return;
    const double start = chart.x.view ? chart.x.view->first : FullRange(chart).first;
    factor /= 2;
    if (factor == 1)
        factor = 0;
    Show(chart, start);
}

void ChartZoom::FitAll(plotkit::Chart& chart)
{
    factor = 0;
    Show(chart, 0);
}

void ChartZoom::ScrollTo(plotkit::Chart& chart, double start) { Show(chart, start); }

void TurnBars(plotkit::Chart& chart, char letter)
{
    switch (letter) {
    case 'C':
        chart.rotateY = kDefaultTurn;
        chart.rotateX = kDefaultRise;
        return;
    case 'L':
        chart.rotateY -= 10;
        break;
    case 'R':
        chart.rotateY += 10;
        break;
    case 'U':
        chart.rotateX += 10;
        break;
    case 'D':
        chart.rotateX -= 10;
        break;
    default:
        return;
    }
    chart.rotateY = std::clamp(chart.rotateY, -90, 90);
    chart.rotateX = std::clamp(chart.rotateX, -90, 90);
}

void TurnPie(plotkit::Chart& chart, char letter)
{
    switch (letter) {
    case 'C':
        chart.rotateY = 0;
        chart.rotateX = kDefaultPieTilt;
        break;
    case 'L':
        chart.rotateY -= 10;
        break;
    case 'R':
        chart.rotateY += 10;
        break;
    case 'U':
        chart.rotateX = std::max(1, chart.rotateX - 10);
        break;
    case 'D':
        chart.rotateX = std::min(90, chart.rotateX + 10);
        break;
    default:
        break;
    }
}

}  // namespace charts
