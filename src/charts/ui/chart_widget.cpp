#include "charts/ui/chart_widget.h"

#include "plotkit/chart_renderer.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kStepsPerPage = 100;

}  // namespace

ChartWidget::ChartWidget(plotkit::Chart& chart, charts::ChartZoom& zoom, QWidget* parent)
    : QWidget(parent), m_chart(chart), m_zoom(zoom), m_scroll(new QScrollBar(Qt::Horizontal, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ChartWidget::Scrolled);
    Changed();
}

QRect ChartWidget::ChartRect() const
{
    QRect area = rect();
    if (m_scroll->isVisible())
        area.setBottom(m_scroll->geometry().top() - 1);
    return area;
}

void ChartWidget::Changed()
{
    const bool zoomed = m_zoom.factor > 0 && m_chart.x.view;
    m_scroll->setVisible(zoomed);
    if (zoomed) {
        const auto [lo, hi] = charts::ChartZoom::FullRange(m_chart);
        const double step = (hi - lo) / m_zoom.factor / kStepsPerPage;
        QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, (m_zoom.factor - 1) * kStepsPerPage);
        m_scroll->setPageStep(kStepsPerPage);
        m_scroll->setSingleStep(kStepsPerPage / 10);
        m_scroll->setValue(int((m_chart.x.view->first - lo) / step + 0.5));
    }
    resizeEvent(nullptr);
    update();
}

void ChartWidget::Scrolled(int value)
{
    const auto [lo, hi] = charts::ChartZoom::FullRange(m_chart);
    m_zoom.ScrollTo(m_chart, lo + value * (hi - lo) / m_zoom.factor / kStepsPerPage);
    update();
}

void ChartWidget::resizeEvent(QResizeEvent*)
{
    const int h = m_scroll->sizeHint().height();
    m_scroll->setGeometry(0, height() - h, width(), h);
}

void ChartWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_scroll->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    m_scroll->setValue(m_scroll->value() - notches * m_scroll->singleStep());
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    // The window's colours, so that a dark theme shows a dark chart; images stay on white.
    const QPalette& colours = palette();
    m_chart.background = colours.color(QPalette::Base);
    m_chart.text = colours.color(QPalette::Text);
    m_chart.grid = colours.color(QPalette::Mid);
    QPainter painter(this);
    plotkit::paint(painter, ChartRect(), m_chart);
}
