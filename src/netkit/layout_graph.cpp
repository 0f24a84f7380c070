#include "netkit/layout_graph.h"

#include <algorithm>
#include <cmath>

namespace netkit::detail {

// Share of each phase in the percentage: preparation, layers, order, coordinates, routes.
void Progress::step(int phase, double fraction)
{
    static constexpr double start[] = {0, 5, 25, 75, 90, 100};
    const int percent = int(start[phase] + (start[phase + 1] - start[phase]) * std::clamp(fraction, 0.0, 1.0));
    if (percent == last_)
        return;
    last_ = percent;
    report(percent);
}

void Progress::tick()
{
    if (report_ && last_ >= 0 && std::chrono::steady_clock::now() - lastReport_ >= kTickGap)
        report(last_);
}

void Progress::report(int percent)
{
    lastReport_ = std::chrono::steady_clock::now();
    if (report_ && !report_(percent, 100))
        throw Cancelled {};
}

}  // namespace netkit::detail
