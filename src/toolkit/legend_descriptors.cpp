#include "toolkit/legend_descriptors.h"

#include <algorithm>

std::vector<int> legend::LegendOrder(const std::vector<int>& positions)
{
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(positions.size()); ++i)
        if (positions[i] != 0)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&positions](int a, int b) {
        const int pa = positions[a], pb = positions[b];
        if ((pa < 0) != (pb < 0))
            return pb < 0;
        return pa < pb;
    });
    return order;
}
