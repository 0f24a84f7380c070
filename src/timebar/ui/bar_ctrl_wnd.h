#pragma once
// The window of a time-bar control: the table pane on the left and the bar area on the right, side by side in
// a splitter, with the scroll bars the panes share (one y offset for table and bars, one x offset for the time
// axis). Both panes paint through the control's renderer. The vertical splitter takes the histogram pane
// under them. The owner (the bar view) hears of double clicks and right clicks on rows by signal and may take
// them over, so the panes show their own menus only when it does not.

#include "timebar/bar_ctrl.h"
#include "timebar/bar_renderer.h"

#include <QScrollBar>
#include <QSplitter>
#include <QWidget>

#include <optional>

class CBarHistPane;
class CBarTabPane;
class CBarAreaPane;

class CBarCtrlWnd : public QWidget {
    Q_OBJECT
public:
    CBarCtrlWnd(CBarCtrl& control, QWidget* parent = nullptr);

    CBarCtrl& Control() { return m_control; }
    // After the control was built: lays the table out for this screen and places the splitter.
    void ApplyContent();
    void SetZoom(int level);
    // Scrolls the area so that `time` lies `x` pixels right of its left edge.
    void ScrollToTime(timebar::BarTime time, int x);
    // Brings a result row's data line under the header, its group expanded, and its first bar into view.
    void ShowRecord(int row);
    void SetTimeLine(bool on);
    void Relayout();

    QSplitter* PaneSplitter() const { return m_vertical; }
    QSplitter* ColumnSplitter() const { return m_columns; }
    QScrollBar* AreaScrollBar() const { return m_areaX; }
    CBarTabPane* TablePane() const { return m_table; }
    CBarAreaPane* AreaPane() const { return m_area; }
    CBarHistPane* HistPane() const { return m_hist; }
    QScrollBar* HistScrollBar() const { return m_histY; }
    // The table's group menu: a group's own histogram on or off.
    void ToggleGroupHistogram(const QString& group, bool show);
    int ScrollY() const { return m_areaY->value(); }
    int TableScrollX() const { return m_tableX->value(); }
    int64_t AreaScrollX() const { return m_areaX->value(); }

signals:
    // A double click on a data line or one of its bars; `handled` stops the window's own reaction.
    void rowDoubleClicked(int row, bool& handled);
    // A right click on a data line or one of its bars, at a global point.
    void rowMenuRequested(int row, const QPoint& global, bool& handled);
    void zoomChanged(int level);
    void selectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CBarTabPane;
    friend class CBarAreaPane;
    friend class CBarHistPane;
    void SyncScrollBars();
    void ScrollLines(int lines);
    void ZoomStep(int delta);
    // The splitter between table and bars moved: the table's last column follows it.
    void TableSplitterMoved();
    // A narrower table than its pane: the pane narrows to it.
    void FitTableWidth();
    // With a histogram, the rows' part is never higher than its rows, and after an expand it takes again what
    // they need up to its share of the height.
    void FitRowsPart();

    CBarCtrl& m_control;
    QSplitter* m_vertical;
    QSplitter* m_columns;
    CBarTabPane* m_table;
    CBarAreaPane* m_area;
    CBarHistPane* m_hist;
    QScrollBar* m_tableX;
    QScrollBar* m_areaX;
    QScrollBar* m_areaY;
    QScrollBar* m_histY;
    QWidget* m_histBox;
    bool m_placed = false;
    int m_tableWidth = 0;  // the table pane's width before a splitter move
    int m_rowsHeight = 0;  // the table's content height at the last layout
};

// The panes: each paints its part through the renderer and turns mouse input into the control's actions.
class CBarTabPane : public QWidget {
    Q_OBJECT
public:
    explicit CBarTabPane(CBarCtrlWnd& owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void GroupMenu(int group, const QPoint& global);
    QPoint Content(const QPoint& at) const;
    // A pane point on a column border of the header or of a data line.
    bool OnColumnBorder(const QPoint& at) const;
    CBarCtrlWnd& m_owner;
    int m_resizing = -1;  // the column being resized
    int m_resizeX = 0;
};

class CBarAreaPane : public QWidget {
    Q_OBJECT
public:
    explicit CBarAreaPane(CBarCtrlWnd& owner);
    std::optional<CBarRenderer::TimeLine> timeLine;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The result row under a pane point whose bar is hit, or -1.
    int RowOfBar(const QPoint& at) const;
    void UnitMenu(const QPoint& global);
    void BarsMenu(const QPoint& global);
    CBarCtrlWnd& m_owner;
};
