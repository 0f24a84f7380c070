#pragma once
// The sample site's time-bar displays: the week of job runs as bars, and a year of a million runs.

#include <sqlite3.h>

namespace standin {

bool WriteTimeBars(sqlite3* db);

}  // namespace standin
