#pragma once
// The table that a search dialog was opened over, for the IN SELECTION operator: its visible columns and
// the values of a column in the selected rows. The table view implements it; the selection side only reads.

#include <QString>
#include <QStringList>

#include <vector>

class ActiveTable {
public:
    struct Column {
        QString name;
        int index = -1;  // grid column index: the column number less one
    };
    virtual ~ActiveTable() = default;
    // In displayed order.
    virtual std::vector<Column> VisibleColumns() const = 0;
    // Distinct, right-trimmed, non-empty values of the grid column over the selected rows, ascending.
    virtual QStringList SelectedColumnValues(int index) const = 0;
};
