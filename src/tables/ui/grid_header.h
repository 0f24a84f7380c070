#pragma once
// The two lines above a table grid's rows: the captions, with a mark on each sorted column (its number in the
// key order when several are sorted), and the filter row, one edit per shown column with "<all>" as its
// prompt. Frozen captions and edits stay in place; the others move with the horizontal scroll, clipped at
// the frozen part. A caption's right edge can be dragged to change the column's width.

#include <QWidget>

#include <vector>

class CTabGridCtrlVirt;
class QLineEdit;

class CGridHeader : public QWidget {
    Q_OBJECT
public:
    explicit CGridHeader(CTabGridCtrlVirt& grid);

    int CaptionHeight() const { return m_captionHeight; }
    int FilterHeight() const { return m_filterHeight; }
    int TotalHeight() const { return m_captionHeight + m_filterHeight; }
    // One edit per column of the grid, texts kept.
    void Rebuild();
    // Places the edits after a scroll, a resize or a change of columns.
    void Relayout();
    void UpdateMetrics();
    QLineEdit* Edit(int column) const;
    // The column whose caption lies at x of the header, -1 for none; resizeEdge tells a hit near its right edge.
    int ColumnAt(int x, bool* resizeEdge = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PaintCaption(class QPainter& painter, int column, const QRect& rect);
    void StyleEdit(QLineEdit* edit);
    CTabGridCtrlVirt& m_grid;
    QWidget* m_frozenPane;
    QWidget* m_scrollPane;
    std::vector<QLineEdit*> m_edits;
    int m_captionHeight = 22;
    int m_filterHeight = 24;
    int m_resizing = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
    int m_pressed = -1;
    int m_hover = -1;
};
