#include "toolkit/result_data.h"

#include <atomic>

int NextObjectNumber()
{
    static std::atomic<int> counter {0};
    return ++counter;
}
