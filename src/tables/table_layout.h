#pragma once
// A display's table layout: which columns show, in which order, how many are frozen, which sort and which
// header and legend each carries, and the grid arrangement it gives. Saved layouts live in the user settings
// by display name; the grid and the views reach them through a store, so this logic needs no settings object
// and no window. Header and legend keep the received form (before code-page conversion).

#include "conversation/answers.h"

#include <QString>

#include <map>
#include <vector>

struct TableLayoutColumn {
    int id = 0;  // column number, from 1
    int visible = 1;
    QString sort;  // "A", "D" or empty
    QString header;
    QString legend;
};

struct TableLayout {
    int frozen = 0;
    std::vector<TableLayoutColumn> columns;  // display order

    // As many records as the table has columns, every column number once, no more frozen than visible.
    bool Matches(const CTcpHPTPnl& table) const;
    TableLayoutColumn* Find(int id);
    const TableLayoutColumn* Find(int id) const;
};

// The saved layouts of the user settings.
class TableLayoutStore {
public:
    virtual ~TableLayoutStore() = default;
    virtual const TableLayout* Find(const QString& display) const = 0;
    // Replaces the display's layout or adds it.
    virtual void Put(const QString& display, const TableLayout& layout) = 0;
    // Writes the settings file; false when that failed (the writer reports it).
    virtual bool Save() = 0;
};

// The grid as a layout (or the table description alone) arranges it.
struct GridArrangement {
    std::vector<int> shown;  // grid column indexes in display order
    std::vector<bool> visible;  // by grid column index
    std::vector<QString> headers;  // by grid column index, received form
    int frozen = 0;  // at most the number shown
    std::vector<std::pair<int, bool>> sort;  // (grid column index, ascending) in record order
};
GridArrangement ArrangeByLayout(const TableLayout& layout, const CTcpHPTPnl& table);
GridArrangement ArrangeByTable(const CTcpHPTPnl& table);

// The column numbers to show: the layout's visible records in order, or every column number ascending.
std::vector<int> VisibleColumnIds(const TableLayout* layout, const CTcpHPTPnl& table);
// Sort columns (grid index -> ascending) in key order: the layout's record order, or ascending index.
std::vector<std::pair<int, bool>> SortKeyOrder(const std::map<int, bool>& sorted, const TableLayout* layout);

// "A", "D" or empty for a sort state (positive, negative, 0).
QString SortText(int state);
