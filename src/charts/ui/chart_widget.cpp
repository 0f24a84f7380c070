#include "charts/ui/chart_widget.h"

#include "plotkit/chart_renderer.h"
#include "toolkit/themes.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kStepsPerPage = 100;

// While the window paints, the curves and vertical lines take colours that read on its background (a dark
// navy curve on a dark page is made lighter); the chart keeps its own colours for images and print.
class ScreenColours {
public:
    explicit ScreenColours(plotkit::Chart& chart) : m_chart(chart)
    {
        if (chart.kind != plotkit::ChartKind::Line)
            return;
        for (int i = 0; i < int(chart.series.size()); ++i) {
            plotkit::Series& series = chart.series[size_t(i)];
            m_kept.push_back({series.color, series.markerColor});
            series.color = ReadableOn(plotkit::SeriesColor(chart, i), chart.background);
            if (series.markerColor.isValid())
                series.markerColor = ReadableOn(series.markerColor, chart.background);
        }
        for (plotkit::VerticalMark& mark : chart.marks) {
            m_marks.push_back(mark.color);
            if (!mark.band)
                mark.color = ReadableOn(mark.color, chart.background);
        }
    }
    ~ScreenColours()
    {
        for (size_t i = 0; i < m_kept.size(); ++i)
            std::tie(m_chart.series[i].color, m_chart.series[i].markerColor) = m_kept[i];
        for (size_t i = 0; i < m_marks.size(); ++i)
            m_chart.marks[i].color = m_marks[i];
    }

private:
    plotkit::Chart& m_chart;
    std::vector<std::pair<QColor, QColor>> m_kept;
    std::vector<QColor> m_marks;
};

}  // namespace

ChartWidget::ChartWidget(plotkit::Chart& chart, charts::ChartZoom& zoom, QWidget* parent)
    : QWidget(parent), m_chart(chart), m_zoom(zoom), m_scroll(new QScrollBar(Qt::Horizontal, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Small enough for the document area of the main window at its least size: a chart larger than its pane
    // would be cut off at the bottom, where the layout leaves parts out to fit.
    setMinimumSize(100, 75);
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
    const ScreenColours readable(m_chart);
    QPainter painter(this);
    plotkit::paint(painter, ChartRect(), m_chart);
}
