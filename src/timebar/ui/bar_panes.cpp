// The mouse of the two panes. Table: a press on a column border resizes the column, on a group's box or a
// double click on its row expands or collapses it, elsewhere on a row the bars scroll to its first start; the
// right button offers the group menu. Area: dragging selects a time span, the right button offers the units
// on the ruler and the time line on the bars; Ctrl and the wheel zoom by two, the wheel alone scrolls lines.

#include "timebar/ui/bar_ctrl_wnd.h"
#include "timebar/ui/bar_hist_pane.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace timebar;
using Info = CBarTab::CTabCreateInfo;

namespace {

void Wheel(CBarCtrlWnd& owner, QWheelEvent* event, const std::function<void(int)>& zoom,
    const std::function<void(int)>& scroll)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier)
        zoom(delta > 0 ? 2 : -2);
    else
        scroll(delta > 0 ? -1 : 1);
    (void)owner;
    event->accept();
}

}  // namespace

CBarTabPane::CBarTabPane(CBarCtrlWnd& owner) : QWidget(&owner), m_owner(owner)
{
    setMouseTracking(true);
    setMinimumWidth(0);
}

QPoint CBarTabPane::Content(const QPoint& at) const { return at + QPoint(m_owner.TableScrollX(), m_owner.ScrollY()); }

bool CBarTabPane::OnColumnBorder(const QPoint& at) const
{
    // Columns are resized from the header and the data lines; a group row has no columns.
    const CBarTab& layout = m_owner.Control().TableLayout();
    const QPoint content = Content(at);
    if (layout.ColumnBorderAt(content.x()) < 0)
        return false;
    if (at.y() <= layout.HeaderHeight())
        return true;
    const int row = layout.RowAt(content.y());
    return row >= 0 && layout.Rows()[row].line >= 0;
}

void CBarTabPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CBarRenderer renderer(m_owner.Control(), m_owner.Control().TableLayout(), logicalDpiY());
    renderer.canvas = palette().color(QPalette::Base);
    renderer.PaintTable(painter, rect(), QPoint(m_owner.TableScrollX(), m_owner.ScrollY()));
    if (m_resizing >= 0) {
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        painter.drawLine(m_resizeX, 0, m_resizeX, height());
    }
}

void CBarTabPane::mousePressEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    const CBarTab& layout = ctrl.TableLayout();
    if (!ctrl.IsInitialized())
        return;
    const QPoint content = Content(event->position().toPoint());
    const bool onHeader = event->position().y() <= layout.HeaderHeight();
    if (event->button() == Qt::LeftButton && OnColumnBorder(event->position().toPoint())) {
        m_resizing = layout.ColumnBorderAt(content.x());
        m_resizeX = int(event->position().x());
        update();
        return;
    }
    if (onHeader)
        return;
    const int at = layout.RowAt(content.y());
    if (at < 0)
        return;
    const CBarTab::Row& row = layout.Rows()[at];
    const Info::CCIGroup& group = ctrl.Table()->groups[row.group];
    if (event->button() == Qt::RightButton) {
        bool handled = false;
        if (row.line >= 0)
            emit m_owner.rowMenuRequested(group.lines[row.line].user.row, event->globalPosition().toPoint(), handled);
        else if (!handled)
            GroupMenu(row.group, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (row.line < 0) {
        const int boxTop = row.top + (row.height - 8) / 2;
        if (group.groupStyle && group.groupStyle->expandable && content.x() >= 5 && content.x() <= 13 &&
            content.y() >= boxTop && content.y() <= boxTop + 8) {
            ctrl.TableLayout().SetExpanded(row.group, !group.expanded);
            m_owner.Relayout();
        } else {
            m_owner.ScrollToTime(group.summaryStart, 5);
        }
        return;
    }
    BarTime earliest = NoStartYet();
    const auto& line = group.lines[row.line];
    for (uint32_t i = 0; i < group.BarCount(line); ++i)
        if (group.BarsOf(line)[i].user.startValid)
            earliest.ms = std::min(earliest.ms, group.BarsOf(line)[i].user.startMs);
    if (earliest.ms < NoStartYet().ms)
        m_owner.ScrollToTime(earliest, 5);
}

void CBarTabPane::mouseMoveEvent(QMouseEvent* event)
{
    if (m_resizing >= 0) {
        m_resizeX = int(event->position().x());
        update();
        return;
    }
    setCursor(OnColumnBorder(event->position().toPoint()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void CBarTabPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_resizing < 0)
        return;
    CBarTab& layout = m_owner.Control().TableLayout();
    const int left = layout.ColumnLeft(m_resizing);
    layout.SetColumnWidth(m_resizing, Content(event->position().toPoint()).x() - left);
    m_resizing = -1;
    m_owner.FitTableWidth();
    m_owner.Relayout();
}

void CBarTabPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    if (!ctrl.IsInitialized() || event->button() != Qt::LeftButton)
        return;
    const int at = ctrl.TableLayout().RowAt(Content(event->position().toPoint()).y());
    if (at < 0 || event->position().y() <= ctrl.TableLayout().HeaderHeight())
        return;
    const CBarTab::Row& row = ctrl.TableLayout().Rows()[at];
    const Info::CCIGroup& group = ctrl.Table()->groups[row.group];
    bool handled = false;
    if (row.line >= 0) {
        emit m_owner.rowDoubleClicked(group.lines[row.line].user.row, handled);
        return;
    }
    if (group.groupStyle && group.groupStyle->expandable) {
        ctrl.TableLayout().SetExpanded(row.group, !group.expanded);
        m_owner.Relayout();
    }
}

void CBarTabPane::wheelEvent(QWheelEvent* event)
{
    // The table's wheel, Ctrl included, waits until its rows scroll.
    if (!m_owner.m_areaY->isEnabled())
        return;
    Wheel(
        m_owner, event, [this](int step) { m_owner.ZoomStep(step); },
        [this](int lines) { m_owner.ScrollLines(lines); });
}

void CBarTabPane::GroupMenu(int groupAt, const QPoint& global)
{
    CBarCtrl& ctrl = m_owner.Control();
    Info::CCIGroup& group = ctrl.Table()->groups[groupAt];
    QMenu menu;
    QAction* expanded = menu.addAction(tr("Expanded"));
    expanded->setCheckable(true);
    expanded->setChecked(group.expanded);
    expanded->setEnabled(group.groupStyle && group.groupStyle->expandable);
    QAction* summary = menu.addAction(tr("Summary bar"));
    summary->setCheckable(true);
    summary->setChecked(group.summaryBar);
    QAction* histogram = menu.addAction(tr("Histogram"));
    histogram->setCheckable(true);
    histogram->setChecked(group.histogram);
    histogram->setEnabled(ctrl.HasHistogram());
    // The first histogram cannot be hidden, also when it is this group's.
    if (const CBarHistInfo* hist = m_owner.HistPane()->Info();
        hist && !hist->graphs.empty() && hist->graphs.front()->groupName == group.title) {
        histogram->setChecked(true);
        histogram->setEnabled(false);
    }
    menu.addSeparator();
    QAction* expandAll = menu.addAction(tr("Expand all"));
    QAction* collapseAll = menu.addAction(tr("Collapse all"));
    QAction* showAll = menu.addAction(tr("Show all summary bars"));
    QAction* hideAll = menu.addAction(tr("Hide all summary bars"));
    QAction* chosen = menu.exec(global);
    if (chosen == expanded)
        ctrl.TableLayout().SetExpanded(groupAt, !group.expanded);
    else if (chosen == summary)
        group.summaryBar = !group.summaryBar;
    else if (chosen == expandAll || chosen == collapseAll)
        ctrl.TableLayout().SetAllExpanded(chosen == expandAll);
    else if (chosen == histogram)
        m_owner.ToggleGroupHistogram(group.title, !group.histogram);
    else if (chosen == showAll || chosen == hideAll)
        for (auto& each : ctrl.Table()->groups)
            each.summaryBar = chosen == showAll;
    if (chosen)
        m_owner.Relayout();
}

CBarAreaPane::CBarAreaPane(CBarCtrlWnd& owner) : QWidget(&owner), m_owner(owner) { }

void CBarAreaPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CBarRenderer renderer(m_owner.Control(), m_owner.Control().TableLayout(), logicalDpiY());
    renderer.timeLine = timeLine;
    renderer.canvas = palette().color(QPalette::Base);
    renderer.PaintArea(painter, rect(), m_owner.AreaScrollX(), m_owner.ScrollY());
}

int CBarAreaPane::RowOfBar(const QPoint& at) const
{
    const CBarCtrl& ctrl = m_owner.Control();
    const CBarTab& layout = ctrl.TableLayout();
    if (at.y() <= layout.HeaderHeight())
        return -1;
    const int y = at.y() + m_owner.ScrollY();
    const int shown = layout.RowAt(y);
    CBarRenderer renderer(ctrl, layout, logicalDpiY());
    if (shown < 0 || layout.Rows()[shown].line < 0 || renderer.BarAt(shown, at.x() + m_owner.AreaScrollX(), y) < 0)
        return -1;
    const CBarTab::Row& row = layout.Rows()[shown];
    return ctrl.Table()->groups[row.group].lines[row.line].user.row;
}

void CBarAreaPane::mousePressEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    if (!ctrl.IsInitialized())
        return;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const QPoint global = event->globalPosition().toPoint();
        if (at.y() <= ctrl.TableLayout().HeaderHeight())
            return UnitMenu(global);
        bool handled = false;
        if (const int row = RowOfBar(at); row >= 0)
            emit m_owner.rowMenuRequested(row, global, handled);
        if (!handled)
            BarsMenu(global);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    ctrl.m_selection.reset();
    const int64_t x = at.x() + m_owner.AreaScrollX();
    if (x <= ctrl.Area()->scale.Width()) {
        const BarTime time = ctrl.Area()->scale.XToTime(x);
        ctrl.m_selection = CBarCtrl::TimeSelection {time, time, true};
    }
    // The histogram shows the same selection.
    update();
    m_owner.m_hist->update();
    emit m_owner.selectionChanged();
}

void CBarAreaPane::mouseMoveEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    if (!ctrl.IsInitialized())
        return;
    const int64_t width = ctrl.Area()->scale.Width();
    const int64_t x = std::clamp<int64_t>(event->position().x() + m_owner.AreaScrollX(), 0, width);
    if (ctrl.m_selection && ctrl.m_selection->dragging)
        ctrl.m_selection->end = ctrl.Area()->scale.XToTime(x);
    if (ctrl.m_timeLineOn) {
        timeLine = CBarRenderer::TimeLine {x, int(event->position().y()), ctrl.Area()->scale.XToTime(x)};
        m_owner.HistPane()->update();  // its current values follow
    }
    update();
    // The time line stands on the scale only, and the histogram shows the selection as it is dragged.
    if (event->position().x() + m_owner.AreaScrollX() > width)
        timeLine.reset();
    if (ctrl.m_selection && ctrl.m_selection->dragging)
        m_owner.m_hist->update();
}

void CBarAreaPane::mouseReleaseEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    if (event->button() != Qt::LeftButton || !ctrl.m_selection || !ctrl.m_selection->dragging)
        return;
    auto& selection = *ctrl.m_selection;
    if (selection.start == selection.end)
        ctrl.m_selection.reset();
    else {
        if (selection.start.ms > selection.end.ms)
            std::swap(selection.start, selection.end);
        selection.dragging = false;
    }
    update();
    m_owner.m_hist->update();
    emit m_owner.selectionChanged();
}

void CBarAreaPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    bool handled = false;
    if (const int row = RowOfBar(event->position().toPoint()); row >= 0 && event->button() == Qt::LeftButton)
        emit m_owner.rowDoubleClicked(row, handled);
}

void CBarAreaPane::wheelEvent(QWheelEvent* event)
{
    Wheel(
        m_owner, event, [this](int step) { m_owner.ZoomStep(step); },
        [this](int lines) { m_owner.ScrollLines(lines); });
}

void CBarAreaPane::leaveEvent(QEvent*)
{
    timeLine.reset();
    update();
    m_owner.HistPane()->update();
}

void CBarAreaPane::UnitMenu(const QPoint& global)
{
    CBarCtrl& ctrl = m_owner.Control();
    QMenu menu;
    const std::pair<const char*, Unit> units[] = {{"Month", Month}, {"Day", Day}, {"Hour", Hour}, {"Minute", Minute}};
    std::map<QAction*, Unit> actions;
    for (const auto& [text, unit] : units) {
        QAction* action = menu.addAction(tr(text));
        action->setCheckable(true);
        action->setChecked(ctrl.Area()->scale.unit == unit);
        actions[action] = unit;
    }
    if (QAction* chosen = menu.exec(global)) {
        ctrl.SetScaleUnit(actions[chosen], width());
        m_owner.SyncScrollBars();
        m_owner.m_areaX->setValue(0);
        m_owner.Relayout();
    }
}

void CBarAreaPane::BarsMenu(const QPoint& global)
{
    QMenu menu;
    QAction* line = menu.addAction(tr("Show time line"));
    line->setCheckable(true);
    line->setChecked(m_owner.Control().m_timeLineOn);
    if (menu.exec(global) == line)
        m_owner.SetTimeLine(!m_owner.Control().m_timeLineOn);
}
