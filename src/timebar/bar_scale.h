#pragma once
// The time scale of the bar area and the histogram: a unit, the pixels per unit that the zoom level sets,
// and the padded, rounded range. Positions are 64-bit: a far end date at the finest zoom lies beyond the
// 32-bit range, and times far outside the range give clamped positions instead of wrapped ones.

#include "timebar/bar_time.h"

#include <cstdint>

namespace timebar {

struct TimeScale {
    Unit unit = Hour;
    int pixelsPerUnit = 0;
    BarTime start, end;  // after padding and rounding
    BarTime dataStart, dataEnd;  // before, kept for a change of unit

    // The unit a data span selects: Month above 1440 whole hours, Day above 48, Hour above 2, else Minute.
    static Unit UnitForSpan(int64_t spanMs);
    // Smallest and largest pixels per unit of a unit.
    static int MinPixels(Unit unit);
    static int MaxPixels(Unit unit);
    // Pads and rounds the data range to `unit` and fits it into `width` pixels (below 1: 800).
    void FitScale(Unit newUnit, int width);
    void SetZoom(int level);
    int GetZoom() const;
    double PixelsPerSecond() const;
    // x of a time from the scale's start; 64-bit, clamped to +-2^52 for times no scale reaches.
    int64_t TimeToX(BarTime time) const;
    // The time at a content x.
    BarTime XToTime(int64_t x) const;
    // The scale's width in pixels.
    int64_t Width() const { return TimeToX(end); }
};

// Clamps a 64-bit pixel position into what a painter takes, keeping far positions far outside any window.
int ClampToInt(int64_t x);

}  // namespace timebar
