#include "charts/chart_base.h"

namespace charts {

void ApplyLegendPosition(plotkit::Chart& chart, int code)
{
    using plotkit::LegendPos;
    static const LegendPos positions[] = {
        LegendPos::Hidden, LegendPos::Left, LegendPos::Top, LegendPos::Right, LegendPos::TopRight, LegendPos::Bottom};
    if (code >= 1 && code <= 6)
        chart.legend = positions[code - 1];
}

QColor ColorOf(int colour)
{
    if (colour < 0)
        return {};
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace charts
