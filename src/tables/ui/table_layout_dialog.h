#pragma once
// The "Table Layout" dialog: per column Visible, Sort, Column Header and Column Legend, in display order,
// and the number of frozen columns. It starts from the grid's layout, else the display's saved one, else the
// table's own columns; OK builds a new layout for the grid and, unless the result's SQL was changed, stores it
// as the display's saved layout. Header and legend are edited in display form and kept in received form.

#include "tables/table_layout.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class QTableWidget;

class CTableLayout : public QDialog {
    Q_OBJECT
public:
    CTableLayout(const CTcpHPSayLegend& legend, const CTcpHPTPnl& table, bool store, const TableLayout* current,
        TableLayoutStore* layouts, QWidget* parent = nullptr);

    // The layout OK built; the dialog forgets it.
    std::unique_ptr<TableLayout> TakeResult() { return std::move(m_result); }
    QTableWidget* Grid() const { return m_grid; }
    QComboBox* FrozenList() const { return m_frozen; }

    void accept() override;
    void OnSelectAll();
    void OnToggle();
    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(1); }
    void OnReset();

private:
    void FillRows();
    void SetRow(int row, const TableLayoutColumn& column);
    void ShowLayout();
    void SelectFrozen(int count);
    void UpdateMoveButtons();
    void Move(int step);
    TableLayout BuildLayout() const;

    const CTcpHPSayLegend& m_legend;
    const CTcpHPTPnl& m_table;
    bool m_store;
    const TableLayout* m_current;
    TableLayoutStore* m_layouts;
    QTableWidget* m_grid;
    QComboBox* m_frozen;
    QPushButton* m_up;
    QPushButton* m_down;
    std::unique_ptr<TableLayout> m_result;
};
