#include "foundation/parallel_parts.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace CQoTools {

void RunParts(int count, int threads, const std::function<void(int)>& job)
{
    if (count <= 0)
        return;
    std::atomic<int> next {0};
    auto work = [&]() {
        for (int part = next++; part < count; part = next++)
            job(part);
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < std::min(threads, count); ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

int ThreadsToUse(int most) { return std::clamp(QThread::idealThreadCount(), 1, std::max(1, most)); }

}  // namespace CQoTools
