#include "foundation/running_number.h"

namespace {
int g_runningNumber = 0;
}

int NextRunningNumber() { return ++g_runningNumber; }
