#pragma once
// The order of legend entries: by legend position, 0 left out, negative positions after all others, equal
// positions in the order given.

#include <vector>

namespace netplan {

// Indices into `positions` in legend order.
std::vector<int> LegendOrder(const std::vector<int>& positions);

}  // namespace netplan
