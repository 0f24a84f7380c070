#include "wizards/column_values.h"

#include "foundation/date_input.h"
#include "foundation/numbers.h"

#include <cstdint>

namespace linewizard {

bool CheckColumnValue(QString& value, int type, int format)
{
    value = value.trimmed();
    if (format == 106)
        return true;
    const bool integer = (type == 1 || type == 2 || type == 13) && (format == 2 || format == 3);
    int64_t whole = 0;
    if (integer && !CQoTools::Str2Int64Strict(value, whole))
        return false;
    QString typed = value, sent;
    int digits = 0;
    if (!CQoTools::ParseDateInput(typed, sent, digits, unsigned(type), unsigned(format), false))
        return false;
    value = typed;
    return true;
}

}  // namespace linewizard
