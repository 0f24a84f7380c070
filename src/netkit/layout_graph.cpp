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
    if (report_ && !report_(percent, 100))
        throw Cancelled {};
}

}  // namespace netkit::detail
