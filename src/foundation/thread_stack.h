#pragma once
// A thread that does not ask for a stack size gets the process's stack limit (ulimit -s) as its stack. The
// thread-local buffers of the connection library and its send, which keeps a whole record on the stack, need
// far more than a small limit leaves, so the program's threads ask for their stack once, at start-up.

#include <cstddef>

namespace CQoTools {

inline constexpr size_t kThreadStackBytes = size_t(8) << 20;

// Every thread started after this call has at least `bytes` of stack; a larger default is kept.
void ReserveThreadStacks(size_t bytes = kThreadStackBytes);

}  // namespace CQoTools
