#pragma once
// What the benchmark programs share: a clock, the process's peak memory, and a grid owner that shows given rows.

#include "tables/ui/grid_owner.h"

#include <sys/resource.h>

#include <chrono>

namespace bench {

inline double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline long long PeakBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

class SourceOwner : public GridOwner {
public:
    explicit SourceOwner(const ResultSource& source) : m_source(source) { }
    const ResultSource* Source() const override { return &m_source; }

private:
    const ResultSource& m_source;
};

}  // namespace bench
