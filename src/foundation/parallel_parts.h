#pragma once
// Work in numbered parts on several threads: a picture of a million rows is painted and compressed this way.
// Whichever thread is free takes the next part, so parts of uneven cost even out.

#include <functional>

namespace CQoTools {

// Runs job(0) ... job(count - 1), each once, on up to `threads` threads, the caller's among them, and returns
// when all are done. Parts are taken in order of their numbers.
void RunParts(int count, int threads, const std::function<void(int)>& job);

// The threads this process may run on at once (QThread::idealThreadCount follows the CPU affinity), at most
// `most` and at least one.
int ThreadsToUse(int most);

}  // namespace CQoTools
