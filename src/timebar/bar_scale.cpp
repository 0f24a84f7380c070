#include "timebar/bar_scale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace timebar {

namespace {

constexpr int64_t kFar = int64_t(1) << 52;

int64_t Pad(Unit unit)
{
    switch (unit) {
    case Minute:
        return 15 * 60 * kMsPerSecond;
    case Hour:
        return 3600 * kMsPerSecond;
    case Day:
        return kMsPerDay;
    case Month:
        return 5 * kMsPerDay;
    }
    return 0;
}

int64_t UnitSeconds(Unit unit) { return unit == Minute ? 60 : unit == Hour ? 3600 : 86400; }

}  // namespace

Unit TimeScale::UnitForSpan(int64_t spanMs)
{
    const int64_t hours = (spanMs + 500) / kMsPerSecond / 3600;
    return hours > 1440 ? Month : hours > 48 ? Day : hours > 2 ? Hour : Minute;
}

int TimeScale::MinPixels(Unit unit) { return unit == Minute ? 2 : unit == Month ? 1 : 3; }
int TimeScale::MaxPixels(Unit unit) { return unit == Minute ? 100 : unit == Month ? 20 : 300; }

void TimeScale::FitScale(Unit newUnit, int width)
{
    unit = newUnit;
    if (width < 1)
        width = 800;
    start = RoundTimeToUnit(dataStart - Pad(unit), unit, false);
    end = RoundTimeToUnit(dataEnd + Pad(unit), unit, true);
    const int64_t units = std::max<int64_t>(1, SecondsBetween(start, end) / UnitSeconds(unit));
    const int64_t pixels = width / units + 1;
    pixelsPerUnit = int(std::clamp<int64_t>(pixels, MinPixels(unit), MaxPixels(unit)));
}

void TimeScale::SetZoom(int level)
{
    const int low = MinPixels(unit), high = MaxPixels(unit);
    pixelsPerUnit = std::clamp(low + int((high - low) / 100.0 * level), low, high);
}

int TimeScale::GetZoom() const
{
    const int low = MinPixels(unit), high = MaxPixels(unit);
    return std::clamp(int(double(pixelsPerUnit - low) / (high - low) * 100), 1, 100);
}

double TimeScale::PixelsPerSecond() const { return double(pixelsPerUnit) / double(UnitSeconds(unit)); }

int64_t TimeScale::TimeToX(BarTime time) const
{
    const double x = double(SecondsBetween(start, time)) * PixelsPerSecond() + 0.5;
    return int64_t(std::trunc(std::clamp(x, -double(kFar), double(kFar))));
}

BarTime TimeScale::XToTime(int64_t x) const
{
    const double p = PixelsPerSecond();
    if (p <= 0)
        return start;
    const double seconds = std::clamp(double(x) / p + 0.5, -double(kFar), double(kFar));
    return start + int64_t(std::trunc(seconds)) * kMsPerSecond;
}

int ClampToInt(int64_t x) { return int(std::clamp<int64_t>(x, INT_MIN / 4, INT_MAX / 4)); }

}  // namespace timebar
