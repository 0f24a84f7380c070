#include "wizards/column_values.h"

#include "wizards/wizard_columns.h"

namespace linewizard {

bool CheckColumnValue(QString& value, int type, int format)
{
    value = value.trimmed();
    if (format == 106)
        return true;
    ColumnDescriptor column;
    column.TYPE = type;
    column.FORMAT = format;
    QString typed = value;
    if (!wizard_columns::CheckValue(typed, column))
        return false;
    value = typed;
    return true;
}

}  // namespace linewizard
