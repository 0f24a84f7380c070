#pragma once
// The window of a chart: paints it through the one renderer in the window's colours and, while the X axis is
// zoomed, offers a scroll bar over the whole range.

#include "charts/chart_zoom.h"

#include <QWidget>

class QScrollBar;

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    ChartWidget(plotkit::Chart& chart, charts::ChartZoom& zoom, QWidget* parent = nullptr);
    // After a zoom step or a turn: the scroll bar follows the shown part.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Scrolled(int value);
    QRect ChartRect() const;

    plotkit::Chart& m_chart;
    charts::ChartZoom& m_zoom;
    QScrollBar* m_scroll;
};
