#pragma once
// The "Group By..." dialog: one row per legend column with a "Group" check box, the column's header and
// legend, an optional character slice and aggregate codes (A average, S sum, X maximum, I minimum). Rows are
// ordered with "Up" and "Down"; the order is that of the grouping columns and of the aggregates. OK checks
// the rows, remembers them per display and leaves the request.

#include "tables/group_request.h"

#include <QDialog>

#include <functional>

class QTableWidget;
class QPushButton;

class CGroupBy : public QDialog {
    Q_OBJECT
public:
    CGroupBy(const CTcpHPSayLegend& legend, const CTcpHPTPnl& table, QWidget* parent = nullptr);

    // After Accepted: the grouping columns and aggregates in grid order.
    const GroupRequest& Request() const { return m_request; }
    QTableWidget* Grid() const { return m_grid; }

    // F1 shows this dialog's help topic through it; none: F1 does nothing.
    std::function<void(const QString& topic)> help;

    void accept() override;
    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(1); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillGrid();
    void AddRow(int column, bool ticked, const QString& start, const QString& length, const QString& codes);
    void Move(int step);
    std::vector<GroupByRow> Rows() const;

    const CTcpHPSayLegend& m_legend;
    const CTcpHPTPnl& m_table;
    QTableWidget* m_grid;
    GroupRequest m_request;
};
