#include "foundation/allocation_failures.h"

#include <QLatin1StringView>

#include <new>

namespace {

// Qt's own texts, and those of zstd and zlib that it passes on (-4 is Z_MEM_ERROR).
constexpr QLatin1StringView kPhrases[] = {
    QLatin1StringView("out of memory"),
    QLatin1StringView("not enough memory"),
    QLatin1StringView("allocation error"),
    QLatin1StringView("unable to allocate"),
    QLatin1StringView("failed to allocate"),
    QLatin1StringView("cannot allocate memory"),
    QLatin1StringView("z_mem_error"),
    QLatin1StringView("zlib content (-4)"),
};

thread_local unsigned t_failures = 0;

}  // namespace

namespace CQoTools {

bool NamesAllocationFailure(QStringView message)
{
    for (const QLatin1StringView phrase : kPhrases)
        if (message.contains(phrase, Qt::CaseInsensitive))
            return true;
    return false;
}

void NoteAllocationFailure() { ++t_failures; }

unsigned AllocationFailuresSoFar() { return t_failures; }

void ThrowIfMemoryRanOutSince(unsigned mark)
{
    if (t_failures != mark)
        throw std::bad_alloc();
}

}  // namespace CQoTools
