#pragma once
// The line chart wizard's texts by their string numbers, as the users know them (misspellings included).

#include <QString>

namespace linewizard {
// The text of string `id`; empty for a number the wizard does not use.
QString Text(int id);
}  // namespace linewizard
