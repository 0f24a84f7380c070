#pragma once
// The program-wide running number: ids unique within a run for list elements and objects of windows. Zero at
// start, incremented before each use, so the first id is 1. Window thread only.

int NextRunningNumber();
