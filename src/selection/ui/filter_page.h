#pragma once
// The filter page of the search dialog: the rows of CSearchFilterRows as widgets in a scrolling grid.
// Label | operator | value (or the active table's columns) | AND/OR | format hint; a click on a field's
// label adds a row, the red "x" removes it. What the user types goes straight into the rows; adding,
// removing and resetting rebuild the widgets from the rows.

#include "selection/filter_rows.h"

#include <QScrollArea>

#include <map>

class CClickStatic;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

class CSearchFilterContainer : public QScrollArea, public CSearchFilterRows {
    Q_OBJECT
public:
    explicit CSearchFilterContainer(QWidget* parent = nullptr);

    // Builds the rows from the panel and the dialog's context (InitRows) and their widgets.
    void Init(const CTcpHPDpnl& panel, const FilterContext& context);
    // After the rows changed as a whole: new widgets for every row.
    void CreateRowControls();
    void FocusFirstRow();
    // Puts the focus where the last refused check asked for it.
    void FocusRefused();
    // The row whose value field, column list, AND/OR list or operator list is the widget; -1 none.
    int RowOfWidget(const QWidget* widget) const;
    // Height of all rows, the page's desired size without scrolling.
    QSize DesiredSize() const;
    void SetMaximumPageHeight(int height);
    // Runs the collection with the rows' texts taken from the widgets.
    bool Collect() { return CollectRequest(); }

    struct RowWidgets {
        QLabel* label = nullptr;  // first rows: CClickStatic for free fields
        CClickStatic* remove = nullptr;
        QComboBox* oper = nullptr;
        QLineEdit* value = nullptr;
        QComboBox* columns = nullptr;
        QComboBox* link = nullptr;
        QLabel* hint = nullptr;
    };
    const RowWidgets* Widgets(int rowId) const;

signals:
    // Rows were added or removed: the dialog resizes itself.
    void rowsChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnStaticClick(int controlId);
    void OnOperatorActivated(int rowId, const QString& text);
    void RefreshRow(int rowId);
    void ClearWidgets();
    void UpdateMinimumWidth();

    QWidget* m_inner = nullptr;
    QGridLayout* m_grid = nullptr;
    std::map<int, RowWidgets> m_widgets;
    int m_maxPageHeight = 600;
};
