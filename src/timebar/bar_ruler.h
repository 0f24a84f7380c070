#pragma once
// The marks of the two-band time ruler for the visible part of a scale: ticks and labels of the lower band
// in the scale's unit, labels of the upper band in the next larger one. The ruler draws them, and the
// histogram's scale takes the same x positions, so both stand under one time axis.

#include "timebar/bar_scale.h"

#include <QString>

#include <vector>

namespace timebar {

struct RulerMark {
    enum Tick { NoTick, Short, Long, Lower, Full };
    int64_t x = 0;  // the tick's x; the label's centre when `centred`
    Tick tick = NoTick;
    QString label;
    bool upper = false;  // a label of the upper band
    bool centred = true;  // centred on x; else centred in the cell
    bool leftAligned = false;  // the minute ruler's hour labels: left in the cell
    int64_t cellLeft = 0, cellRight = 0;
};

// Marks between content x `first` and `last`; the font sizes (points) of the bands decide how dense the
// labels may be.
std::vector<RulerMark> RulerMarks(const TimeScale& scale, int64_t first, int64_t last, int bottomPoints, int topPoints);

}  // namespace timebar
