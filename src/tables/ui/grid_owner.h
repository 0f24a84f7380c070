#pragma once
// What a table grid asks of the view that owns it: the data it shows, the inverse-filter flag, the busy state
// around its building, the row menu, group expansion, web links, row details and the saved layouts. The
// view base answers it; tests and explorer tables answer it with their own data.

#include "tables/result_source.h"
#include "tables/table_layout.h"

#include "conversation/ui/lncmd_menu.h"

#include <QPoint>

#include <vector>

class CTabGridCtrlVirt;
class QMenu;
class QWidget;

class GridOwner {
public:
    virtual ~GridOwner() = default;
    virtual const ResultSource* Source() const = 0;
    virtual bool IsInverseFilter() const { return false; }
    virtual void BeginBusy(QWidget* /*control*/) { }
    virtual void EndBusy(QWidget* /*control*/) { }
    // The right-click menu: the point in the grid's coordinates, the selected document rows in document
    // order, and the menu (none when empty); the owner shows it and runs the choice.
    virtual void OnRowContextMenu(const QPoint& /*point*/, std::vector<int> /*rows*/, QMenu* /*menu*/) { }
    // Whether the grid shows a grouping whose source view is still open.
    virtual bool OffersExpandGroup() const { return false; }
    virtual std::vector<WebLink> WebLinks(const QString& /*display*/) const { return {}; }
    virtual void ShowRowDetails(CTabGridCtrlVirt& /*grid*/, int /*position*/) { }
    // The saved layouts of the user settings; none keeps layouts in the grid only.
    virtual TableLayoutStore* LayoutStore() const { return nullptr; }
};
