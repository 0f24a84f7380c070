#pragma once
// The "Virtual column" dialog's OK without its window: the checks in their order and the column made.

#include "conversation/answers.h"
#include "wizards/line_wizard_records.h"

#include <QString>

#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace linewizard {

struct VirtualColumnInput {
    enum Control { kName = 1081, kBase = 1056, kFunction = 1223, kFormat = 1061 };
    QString name, function;
    int base = 0;  // column number, 0 for none
    int format = 0;  // virtual format code, 0 for none
};

// The dialog's format list in its order: name and code.
const std::vector<std::pair<QString, int>>& VirtualFormats();
// The name of a virtual format code ("" for an unknown one).
QString VirtualFormatName(int format);

// The column for the layout's columns and the page's list; `edited` is the column being edited or none.
std::optional<Fault> CheckVirtualColumn(const VirtualColumnInput& input, const CTcpHPTPnl& layout,
    const std::list<VirtualColumnRecord>& columns, const VirtualColumnRecord* edited, VirtualColumnRecord& result);

}  // namespace linewizard
