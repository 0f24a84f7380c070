#pragma once
// An active table of fixed columns and selected values, and a panel of search fields, for the tests.

#include "conversation/answers.h"
#include "selection/active_table.h"

#include <map>

class FakeTable : public ActiveTable {
public:
    std::vector<Column> columns;
    std::map<int, QStringList> selected;  // grid column index -> values as the grid gives them
    std::vector<Column> VisibleColumns() const override { return columns; }
    QStringList SelectedColumnValues(int index) const override
    {
        auto found = selected.find(index);
        if (found == selected.end())
            return {};
        QStringList values = found->second;
        values.removeDuplicates();
        values.sort();
        return values;
    }
};

inline DpnlColumn Field(const char* header, int type, int format, int len = 8)
{
    DpnlColumn column;
    column.HEADER = header;
    column.TYPE = type;
    column.FORMAT = column.FORMAT_RECEIVED = format;
    column.LEN = column.PLEN = len;
    column.START = 1;
    column.OPER = "EQ";
    return column;
}
