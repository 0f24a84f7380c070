#pragma once
// A grid over a small table with an owner that records what the grid asked of it.

#include "tables/fixtures.h"
#include "tables/ui/tab_grid_ctrl.h"

#include <QMenu>
#include <QTest>

#include <initializer_list>
#include <map>
#include <string>

namespace qorin::test {

class MemoryLayouts : public TableLayoutStore {
public:
    const TableLayout* Find(const QString& display) const override
    {
        auto found = layouts.find(display);
        return found == layouts.end() ? nullptr : &found->second;
    }
    void Put(const QString& display, const TableLayout& layout) override { layouts[display] = layout; }
    bool Save() override
    {
        ++saves;
        return true;
    }
    std::map<QString, TableLayout> layouts;
    int saves = 0;
};

// A description, its legend (the headers) and rows, owned together.
struct Table {
    Table(std::initializer_list<Col> columns, std::initializer_list<std::string> texts = {})
        : tpnl(MakeTable(columns)), legend(LegendOf(*tpnl)), rows(MakeRows(texts))
    {
    }
    void Add(const std::string& text) { rows.Append(CTcpHPResultLine::FromString(text)); }
    std::unique_ptr<CTcpHPTPnl> tpnl;
    std::unique_ptr<CTcpHPSayLegend> legend;
    CTcpHPLnCmd commands;
    SharedRows rows;
};

class TableOwner : public ResultSource, public GridOwner {
public:
    explicit TableOwner(Table& table) : table(table) { }
    const CTcpHPTPnl* GetTPnl() const override { return table.tpnl.get(); }
    const CTcpHPLnCmd* GetLnCmd() const override { return &table.commands; }
    const CTcpHPSayLegend* GetLegend() const override { return table.legend.get(); }
    const SharedRows& GetLines() const override { return table.rows; }
    int GetDisplayVersion() const override { return 0; }
    int GetSqlModified() const override { return sqlModified; }
    int HasNoDisplay() const override { return noDisplay; }

    const ResultSource* Source() const override { return this; }
    bool IsInverseFilter() const override { return inverse; }
    void BeginBusy(QWidget*) override { ++busy; }
    void EndBusy(QWidget*) override { --busy; }
    void OnRowContextMenu(const QPoint&, std::vector<int> rows, QMenu* menu) override
    {
        menuRows = rows;
        menuTexts.clear();
        if (menu)
            for (QAction* action : menu->actions())
                menuTexts << action->text();
    }
    bool OffersExpandGroup() const override { return expandGroup; }
    void ShowRowDetails(CTabGridCtrlVirt&, int position) override { detailsOf = position; }
    TableLayoutStore* LayoutStore() const override { return const_cast<MemoryLayouts*>(&layouts); }

    Table& table;
    MemoryLayouts layouts;
    int sqlModified = 0;
    int noDisplay = 0;
    bool inverse = false;
    bool expandGroup = false;
    int busy = 0;
    int detailsOf = -1;
    std::vector<int> menuRows;
    QStringList menuTexts;
};

// Clicks a column's caption.
inline void ClickCaption(CTabGridCtrlVirt& grid, int column, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(grid.HeaderWidget(), Qt::LeftButton, modifiers, grid.CaptionRect(column).center());
}

}  // namespace qorin::test
