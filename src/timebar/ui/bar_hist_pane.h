#pragma once
// The histogram pane under the table and the bar area: the load curves of every graph on the bar area's time
// axis, the time line with the current values, the legend whose samples bring a curve to the front, the
// selected time span, and a menu for the time line, hiding a group's histogram and the ruler's unit.

#include "timebar/bar_hist_info.h"

#include <QWidget>

class CBarCtrlWnd;

class CBarHistPane : public QWidget {
    Q_OBJECT
public:
    explicit CBarHistPane(CBarCtrlWnd& owner);

    // The control's histogram, once built; null without one.
    CBarHistInfo* Info() const;
    // Counts the bars into every graph's curves after a build.
    void CountCurves();
    // Adds or removes the histogram of one table group; a box when there is no histogram to copy.
    void ShowGroupHistogram(const QString& group);
    void HideGroupHistogram(const QString& group);
    int ContentHeight() const;
    // The time line drawn here, at a pane x: its own, or the bar area's while the pointer is over the bars.
    std::optional<std::pair<int, timebar::BarTime>> ShownTimeLine() const;
    int ScrollY() const { return m_scrollY; }
    // The histogram's scroll bar moves the bars under the fixed pane.
    void SetScrollY(int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Where the curves start: under the bar area's left edge.
    int Split() const;
    // The graph whose right part holds a pane point, or -1.
    int GraphAt(const QPoint& at) const;
    timebar::BarTime TimeAt(int x) const;
    // The time line at a pane point, shared with the bar area, or none.
    void SetTimeLine(std::optional<QPoint> at);
    void ScrollBy(int pixels);

    CBarCtrlWnd& m_owner;
    int m_scrollY = 0;
    std::optional<std::pair<int, timebar::BarTime>> m_timeLine;
    std::pair<int, QString> m_hovered {-1, QString()};
};
