#pragma once
// The table grid every result is shown on. It keeps no cell texts: the rows are the document's, cut and typed
// per visible cell when it is painted, so a repaint costs the cells on screen whatever the row count. Above
// the rows: a caption line with sort marks (several columns, numbered in key order) and a filter row of one
// edit per column; the first columns may be frozen while the rest scroll sideways. Sorting, filtering and
// the visible rows live in the GridModel it derives from (so its CField kinds are the grid's typed cell
// values); this class keeps the selection as ranges, draws, takes input, applies table layouts and builds
// the row menu. Its kinds (the call-chain and Adabas grids, explorer tables) replace the virtual operations.

#include "tables/grid_model.h"
#include "tables/row_selection.h"
#include "tables/table_layout.h"
#include "tables/ui/grid_owner.h"
#include "toolkit/legend_descriptors.h"

#include <QAbstractScrollArea>
#include <QFont>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CGridHeader;
class PrintSource;
class QLineEdit;

class CTabGridCtrlVirt : public QAbstractScrollArea, public GridModel {
    Q_OBJECT
public:
    explicit CTabGridCtrlVirt(GridOwner* owner, QWidget* parent = nullptr);
    ~CTabGridCtrlVirt() override;

    GridOwner* Owner() const { return m_owner; }

    // Builds the columns from the owner's data; the grid shows the rows in document order.
    virtual void InitAll();
    // What the grid shows: the owner's source (explorer tables: their expansion's).
    virtual const ResultSource* GetSource() const;
    const CTcpHPTPnl* GetTPnl() const;
    const CTcpHPLnCmd* GetLnCmd() const;
    const SharedRows* GetLines() const;
    const CTcpHPSayLegend* GetLegend() const;
    const CTcpHPResultSql* GetResultSql() const;
    int HasNoDisplay() const;
    int GetDisplayVersion() const;
    virtual bool FindDisplaySetting() { return true; }
    virtual void LogStatus();
    // Before a chart is made of the grid: false (after string 733) when the Adabas rows held several DBIDs.
    virtual bool CheckChartData();
    // The Adabas grids: whether their pivot found the DBID column, which a chart of them needs.
    void SetChartDbid(bool found) { m_chartDbid = found; }
    virtual void ShowRowDetails(int position);
    // Sorts again by the recorded sort columns.
    virtual void ApplySort();

    bool IsBuilt() const { return m_built; }
    // (header, legend text) per legend entry, both in display form.
    const legend::CTextLegendDescriptor& GetLegendDescriptor() const { return m_legendDescriptor; }

    // Sorting. A header click toggles a column: not sorted, ascending, descending, not sorted.
    using GridModel::Sort;
    void ToggleSortColumn(int column);
    void Sort(int column, bool ascending, bool add);
    // Grid column index -> ascending, of the sorted columns.
    const std::map<int, bool>& SortColumns() const { return m_sort; }
    // The sort columns in key order.
    std::vector<std::pair<int, bool>> SortKeys() const;
    void DoColumnHeaderClick(int column);

    // Filtering.
    void OnFilterBarChanged(int column, const QString& text);
    QString FilterText(int column) const;
    // The visible rows again, with the owner's inverse-filter flag; the row count follows.
    void RebuildVisibleRows();
    QLineEdit* FilterEdit(int column) const;

    // Rows and selection. Positions index the visible rows; row numbers are document rows.
    int GetRowCount() const { return int(VisibleCount()); }
    const RowSelection& Selection() const { return m_selection; }
    std::vector<int> GetSelectedRowPositions() const { return m_selection.Positions(); }
    // Document rows of the selection: in display order, and in document order, each once.
    std::vector<int> GetSelectedRows() const;
    std::vector<int> GetSelectedRowsInDocumentOrder() const;
    std::vector<int> GetSelectedDocRows() const { return GetSelectedRowsInDocumentOrder(); }
    QStringList GetSelectedColumnValues(int column) const;
    bool HasSelection() const { return !m_selection.Empty(); }
    void SelectAll();
    void SelectRows(int first, int last, bool add = false);
    void InvertSelection();
    void ToggleSelection() { InvertSelection(); }
    int CurrentRow() const { return m_current; }
    int CurrentColumn() const { return m_currentColumn; }
    void SetCurrentCell(int position, int column);

    // Columns and layouts.
    QString ColumnHeader(int column) const;
    // The descriptive text of a column: its layout or legend text, else its name.
    QString ColumnDescription(int column) const;
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    bool IsColumnRightAligned(int column) const;
    // Grid column indexes in display order.
    const std::vector<int>& ShownColumns() const { return m_shown; }
    int FrozenCount() const { return m_frozen; }
    void SetFrozenCount(int count);
    std::vector<int> GetVisibleColumns() const;
    void LoadTableLayout();
    void ApplyTableLayout();
    void ResetTableLayout();
    void SetTableLayout(std::unique_ptr<TableLayout> layout);
    const TableLayout* GetTableLayout() const { return m_layout.get(); }
    std::unique_ptr<TableLayout> TakeTableLayout() { return std::move(m_layout); }

    // Geometry, in the grid's coordinates: a caption, a body cell (empty when not on screen).
    QRect CaptionRect(int column) const;
    QRect CellRect(int position, int column) const;
    // The grid position and column at a point of the grid, -1 when none.
    std::pair<int, int> HitTest(const QPoint& point) const;
    void EnsureVisible(int position, int column);
    int RowHeight() const { return m_rowHeight; }
    int HeaderHeight() const;
    // The caption and filter lines; CaptionRect is in its coordinates, CellRect in the viewport's.
    QWidget* HeaderWidget() const;
    int TopRow() const;

    // Cells read by paint events since the last reset, for measuring repaint cost.
    size_t PaintedCells() const { return m_paintedCells; }
    void ResetPaintedCells() { m_paintedCells = 0; }

    // The shown rows and columns as printable pages.
    std::unique_ptr<PrintSource> PrintPages(const QString& title);

    // The table font: the configured one, set at start-up for every grid.
    static void SetTableFont(const QFont& font);
    static QFont TableFont();

signals:
    void selectionChanged();
    void sortChanged();
    void copyRequested();
    void built();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    // Rebuilds the columns from the description: names, alignment, widths from the headers.
    void BuildColumns(const CTcpHPTPnl& table);
    // Widens columns to the cells of the first rows; false when a column has no supported kind.
    bool MeasureColumns();

private:
    friend class CGridHeader;
    struct ColumnLook {
        QString name;  // the description's HEADER, in display form
        QString header;  // what the caption shows
        int width = 60;
        bool visible = true;
        bool right = false;
    };
    void UpdateGeometry();
    void Relayout();
    // After the model changed its visible rows: the current row stays inside them, the scroll range follows.
    void RowsChanged();
    int ScrolledWidth() const;
    int FrozenWidth() const;
    int VisibleRowCount() const;
    // The x of a shown column's left edge in the viewport, and whether it lies in the frozen part.
    int ColumnLeft(int shownIndex) const;
    void Arrange(const GridArrangement& arrangement);
    void WidenToHeaders();
    int CaptionWidth(const QString& caption) const;
    void OpenRowMenu(const QPoint& point);
    void MoveCurrent(int position, int column, Qt::KeyboardModifiers modifiers);
    void ApplyFont();

    GridOwner* m_owner;
    CGridHeader* m_header;
    std::vector<ColumnLook> m_columns;
    RowSelection m_selection;
    std::vector<int> m_shown;
    int m_frozen = 0;
    std::map<int, bool> m_sort;
    std::unique_ptr<TableLayout> m_layout;
    legend::CTextLegendDescriptor m_legendDescriptor;
    std::optional<bool> m_chartDbid;
    bool m_built = false;
    bool m_sorting = false;
    int m_rowHeight = 20;
    int m_charWidth = 8;  // the width of "M"
    int m_current = -1;
    int m_currentColumn = -1;
    int m_anchor = -1;
    bool m_dragSelecting = false;
    size_t m_paintedCells = 0;
};
