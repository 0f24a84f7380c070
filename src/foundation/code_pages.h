#pragma once
// The code-page tables of the communication library by name, and the custom code pages of the settings that
// are based on them.

#include "foundation/settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace CQoTools {

// The names of the translation tables in their order.
QStringList CodePageTableNames();
// The position of a table (a custom code page counts as its source table), or -1.
int GetCodePageTableIdx(const QString& name);
std::optional<std::vector<std::pair<int, int>>> GetCustomMapping(const QString& name);

}  // namespace CQoTools
