#pragma once
// Some of Qt's allocations fail with no more than a message and an empty result: a built-in resource that
// cannot be decompressed reads as missing. The program's message handler notes such messages here, so that a
// reader of built-in data can tell memory that ran out from damage, and a fatal error from a failed allocation.

#include <QStringView>

namespace CQoTools {

// Whether a message of Qt's (or of a library it quotes) says that an allocation failed.
bool NamesAllocationFailure(QStringView message);

void NoteAllocationFailure();
// A count to compare with later; per thread, since the message comes from the thread that failed.
unsigned AllocationFailuresSoFar();
// Throws std::bad_alloc when an allocation failure was noted on this thread since `mark`.
void ThrowIfMemoryRanOutSince(unsigned mark);

}  // namespace CQoTools
