#include "timebar/ui/bar_ctrl_wnd.h"

#include "timebar/ui/bar_hist_pane.h"

#include <QGridLayout>
#include <QKeyEvent>

#include <algorithm>

using namespace timebar;

CBarCtrlWnd::CBarCtrlWnd(CBarCtrl& control, QWidget* parent)
    : QWidget(parent),
      m_control(control),
      m_vertical(new QSplitter(Qt::Vertical, this)),
      m_columns(new QSplitter(Qt::Horizontal)),
      m_table(new CBarTabPane(*this)),
      m_area(new CBarAreaPane(*this)),
      m_hist(new CBarHistPane(*this)),
      m_tableX(new QScrollBar(Qt::Horizontal)),
      m_areaX(new QScrollBar(Qt::Horizontal)),
      m_areaY(new QScrollBar(Qt::Vertical)),
      m_histY(new QScrollBar(Qt::Vertical)),
      m_histBox(new QWidget)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* left = new QWidget;
    auto* leftLayout = new QGridLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(m_table, 0, 0);
    leftLayout->addWidget(m_tableX, 1, 0);
    auto* right = new QWidget;
    auto* rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(m_area, 0, 0);
    rightLayout->addWidget(m_areaY, 0, 1);
    rightLayout->addWidget(m_areaX, 1, 0);
    m_columns->addWidget(left);
    m_columns->addWidget(right);
    m_columns->setChildrenCollapsible(true);
    m_columns->setStretchFactor(1, 1);
    // The histogram has a vertical scroll bar of its own, for the group histograms below the first.
    auto* histLayout = new QGridLayout(m_histBox);
    histLayout->setContentsMargins(0, 0, 0, 0);
    histLayout->setSpacing(0);
    histLayout->addWidget(m_hist, 0, 0);
    histLayout->addWidget(m_histY, 0, 1);
    m_histY->setSingleStep(20);
    m_vertical->addWidget(m_columns);
    m_vertical->addWidget(m_histBox);
    m_histBox->hide();
    m_vertical->setChildrenCollapsible(false);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_vertical);

    for (QScrollBar* bar : {m_tableX, m_areaX, m_areaY})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            m_table->update();
            m_area->update();
            m_hist->update();
        });
    connect(m_histY, &QScrollBar::valueChanged, m_hist, &CBarHistPane::SetScrollY);
    // A page is 400 pixels across and 20 lines down whatever the window's size, which sets the handle only.
    for (QScrollBar* bar : {m_tableX, m_areaX, m_areaY})
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
            if (action != QAbstractSlider::SliderPageStepAdd && action != QAbstractSlider::SliderPageStepSub)
                return;
            const int page = bar == m_areaY ? 20 * m_control.TableLayout().LineStep() + 20 : 400;
            const int step = action == QAbstractSlider::SliderPageStepAdd ? page : -page;
            bar->setSliderPosition(std::clamp(bar->value() + step, bar->minimum(), bar->maximum()));
        });
    connect(m_columns, &QSplitter::splitterMoved, this, &CBarCtrlWnd::TableSplitterMoved);
    connect(m_vertical, &QSplitter::splitterMoved, this, [this] { SyncScrollBars(); });
    connect(&m_control, &CBarCtrl::ZoomChanged, this, &CBarCtrlWnd::zoomChanged);
}

void CBarCtrlWnd::ApplyContent()
{
    m_control.LayOut(logicalDpiY());
    m_hist->CountCurves();
    m_histBox->setVisible(m_control.HasHistogram());
    m_placed = false;
    Relayout();
}

void CBarCtrlWnd::Relayout()
{
    const auto* info = m_control.CreateInfo();
    if (info && !m_placed && isVisible() && width() > 0) {
        // The table takes its share of the width, but never more than its columns need.
        const int share = int(info->percentWidth / 100.0 * (width() - 3));
        const int table = std::min(m_control.TableLayout().ContentWidth(), share);
        m_columns->setSizes({table, std::max(1, width() - table)});
        m_tableWidth = table;
        m_rowsHeight = 0;  // placed as after an expand
        m_placed = true;
    }
    FitRowsPart();
    SyncScrollBars();
    m_table->update();
    m_area->update();
    m_hist->update();
}

void CBarCtrlWnd::FitRowsPart()
{
    const auto* info = m_control.CreateInfo();
    if (!info || !m_control.HasHistogram()) {
        m_columns->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const int content = m_control.TableLayout().ContentHeight();
    const int most = content + m_areaX->sizeHint().height();
    m_columns->setMaximumHeight(most);
    const QList<int> sizes = m_vertical->sizes();
    if (sizes.size() == 2 && sizes[0] > most)
        m_vertical->setSizes({most, sizes[1] + sizes[0] - most});
    else if (content > m_rowsHeight && m_placed && height() > 0) {
        // Table and bars take their share of the height, the histogram the rest, but at least one histogram
        // bar, legend included, while that leaves half for the rows.
        const int share = std::min(int(info->percentHeight / 100.0 * height()),
            height() - std::min(m_hist->ContentHeight() + m_vertical->handleWidth(), height() / 2));
        const int upper = std::min(most, share);
        m_vertical->setSizes({upper, std::max(1, height() - upper)});
    }
    m_rowsHeight = content;
}

void CBarCtrlWnd::TableSplitterMoved()
{
    int width = m_columns->sizes().value(0);
    // The table is not dragged wider than its columns and all the bars need together.
    const auto* area = m_control.Area();
    const int64_t most = int64_t(m_control.TableLayout().ContentWidth()) + (area ? area->scale.Width() : 0) + 3;
    if (width > most) {
        const int total = width + m_columns->sizes().value(1);
        width = int(most);
        m_columns->setSizes({width, std::max(1, total - width)});
    }
    const int scrollX =
        m_control.TableLayout().FitLastColumn(width, width - m_tableWidth, m_tableX->isEnabled(), m_tableX->value());
    m_tableWidth = width;
    SyncScrollBars();
    m_tableX->setValue(scrollX);
    m_table->update();
    m_hist->update();
}

void CBarCtrlWnd::FitTableWidth()
{
    const QList<int> sizes = m_columns->sizes();
    const int content = m_control.TableLayout().ContentWidth();
    if (sizes.size() == 2 && sizes[0] > content) {
        m_columns->setSizes({content, sizes[1] + sizes[0] - content});
        m_tableWidth = m_columns->sizes().value(0);
    }
}

void CBarCtrlWnd::ToggleGroupHistogram(const QString& group, bool show)
{
    if (show)
        m_hist->ShowGroupHistogram(group);
    else
        m_hist->HideGroupHistogram(group);
}

void CBarCtrlWnd::SyncScrollBars()
{
    const CBarTab& layout = m_control.TableLayout();
    auto set = [](QScrollBar* bar, int64_t content, int page) {
        const int64_t max = std::max<int64_t>(0, content - page);
        bar->setRange(0, int(std::min<int64_t>(max, INT32_MAX / 2)));
        bar->setPageStep(std::max(1, page));
        bar->setEnabled(max > 0);
    };
    set(m_tableX, layout.ContentWidth(), m_table->width());
    set(m_areaY, layout.ContentHeight(), m_area->height());
    m_areaY->setSingleStep(layout.LineStep() + 1);
    const auto* area = m_control.Area();
    set(m_areaX, area ? area->scale.Width() : 0, m_area->width());
    m_areaX->setSingleStep(20);
    m_tableX->setSingleStep(20);
    set(m_histY, m_hist->ContentHeight(), m_hist->height());
    m_histY->setValue(m_hist->ScrollY());
}

void CBarCtrlWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SyncScrollBars();
    Relayout();
}

void CBarCtrlWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Relayout();
}

void CBarCtrlWnd::SetZoom(int level)
{
    auto* area = m_control.Area();
    if (!area)
        return;
    // The time at the left edge stays there.
    const BarTime left = area->scale.XToTime(m_areaX->value());
    const int before = m_control.Zoom();
    m_control.SetZoom(level);
    SyncScrollBars();
    ScrollToTime(left, 0);
    // The histogram follows the area's scale even when the scroll position stays.
    m_hist->update();
    if (m_control.Zoom() != before)
        emit zoomChanged(m_control.Zoom());
}

void CBarCtrlWnd::ZoomStep(int delta) { SetZoom(std::clamp(m_control.Zoom() + delta, 1, 100)); }

void CBarCtrlWnd::ScrollToTime(BarTime time, int x)
{
    const auto* area = m_control.Area();
    if (!area)
        return;
    const int64_t target = std::max<int64_t>(0, area->scale.TimeToX(time) - x);
    m_areaX->setValue(int(std::min<int64_t>(target, m_areaX->maximum())));
    m_area->update();
}

void CBarCtrlWnd::ScrollLines(int lines) { m_areaY->setValue(m_areaY->value() + lines * m_areaY->singleStep()); }

void CBarCtrlWnd::ShowRecord(int row)
{
    const int shown = m_control.ShowRow(row);
    if (shown < 0)
        return;
    SyncScrollBars();
    const CBarTab& layout = m_control.TableLayout();
    m_areaY->setValue(layout.Rows()[shown].top - layout.HeaderHeight() - 1);
    const auto& shownRow = layout.Rows()[shown];
    const auto& group = m_control.Table()->groups[shownRow.group];
    const auto& line = group.lines[shownRow.line];
    BarTime earliest = NoStartYet();
    for (uint32_t i = 0; i < group.BarCount(line); ++i)
        if (group.BarsOf(line)[i].user.startValid)
            earliest.ms = std::min(earliest.ms, group.BarsOf(line)[i].user.startMs);
    if (earliest.ms < NoStartYet().ms)
        ScrollToTime(earliest, 5);
    Relayout();
}

void CBarCtrlWnd::SetTimeLine(bool on)
{
    m_control.m_timeLineOn = on;
    if (!on)
        m_area->timeLine.reset();
    m_area->setMouseTracking(on);
    m_area->update();
    m_hist->update();
}

void CBarCtrlWnd::keyPressEvent(QKeyEvent* event)
{
    const int line = m_control.TableLayout().LineStep();
    const int page = 20 * line + 20;
    switch (event->key()) {
    case Qt::Key_PageUp:
        m_areaY->setValue(m_areaY->value() - page);
        break;
    case Qt::Key_PageDown:
        m_areaY->setValue(m_areaY->value() + page);
        break;
    case Qt::Key_Home:
        m_areaY->setValue(0);
        break;
    case Qt::Key_End:
        m_areaY->setValue(m_areaY->maximum());
        break;
    case Qt::Key_Up:
        m_areaY->setValue(m_areaY->value() - line - 1);
        break;
    case Qt::Key_Down:
        m_areaY->setValue(m_areaY->value() + line + 1);
        break;
    default:
        // Help and the program's shortcuts stay with the frame.
        QWidget::keyPressEvent(event);
    }
}
