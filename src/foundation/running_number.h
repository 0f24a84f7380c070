#pragma once
// The program's running number: one counter for the whole run, from 0, incremented before every use, so that
// list elements and other objects of a run get ids that are never handed out twice. Window thread only.

namespace CQoTools {
int NextRunningNumber();
}  // namespace CQoTools
