#include "timebar/ui/bar_hist_pane.h"

#include "foundation/message_boxes.h"
#include "timebar/bar_hist_paint.h"
#include "timebar/bar_renderer.h"
#include "timebar/ui/bar_ctrl_wnd.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

using namespace timebar;

namespace {

const QString kNoHistogram = QStringLiteral("Can't create the histogram when no histogram is displayed.");

}  // namespace

CBarHistPane::CBarHistPane(CBarCtrlWnd& owner) : QWidget(&owner), m_owner(owner)
{
    setMouseTracking(true);
    setMinimumHeight(40);
}

CBarHistInfo* CBarHistPane::Info() const { return static_cast<CBarHistInfo*>(m_owner.Control().HistInfo()); }

void CBarHistPane::CountCurves()
{
    CBarHistInfo* info = Info();
    auto* table = m_owner.Control().Table();
    if (!info || !table)
        return;
    FillAllCurves(*info, *table);
    m_scrollY = 0;
    m_timeLine.reset();
    m_hovered = {-1, QString()};
}

int CBarHistPane::ContentHeight() const
{
    const CBarHistInfo* info = Info();
    return info ? CBarHistRenderer(m_owner.Control(), *info, logicalDpiY()).ContentHeight() : 0;
}

void CBarHistPane::ShowGroupHistogram(const QString& group)
{
    CBarHistInfo* info = Info();
    auto* table = m_owner.Control().Table();
    if (!info || !table || !timebar::ShowGroupHistogram(*info, *table, group)) {
        CQoTools::MessageBoxError(kNoHistogram);
        return;
    }
    m_scrollY = 0;
    m_owner.Relayout();
    update();
}

void CBarHistPane::HideGroupHistogram(const QString& group)
{
    CBarHistInfo* info = Info();
    auto* table = m_owner.Control().Table();
    if (!info || !table)
        return;
    timebar::HideGroupHistogram(*info, *table, group);
    m_hovered = {-1, QString()};
    m_scrollY = 0;
    m_owner.Relayout();
    update();
}

// The control has one time line: the pointer over the bars moves it here too, with the current values.
std::optional<std::pair<int, BarTime>> CBarHistPane::ShownTimeLine() const
{
    if (m_timeLine)
        return m_timeLine;
    const auto& area = m_owner.AreaPane()->timeLine;
    if (!area)
        return std::nullopt;
    return std::make_pair(ClampToInt(Split() + area->x - m_owner.AreaScrollX()), area->time);
}

void CBarHistPane::SetTimeLine(std::optional<QPoint> at)
{
    CBarAreaPane& area = *m_owner.AreaPane();
    if (at) {
        const BarTime time = TimeAt(at->x());
        m_timeLine = std::make_pair(at->x(), time);
        const int y = area.mapFromGlobal(mapToGlobal(*at)).y();
        area.timeLine = CBarRenderer::TimeLine {at->x() - Split() + m_owner.AreaScrollX(), y, time};
    } else {
        m_timeLine.reset();
        area.timeLine.reset();
    }
    area.update();
}

int CBarHistPane::Split() const { return m_owner.AreaPane()->mapTo(&m_owner, QPoint(0, 0)).x() - x(); }

BarTime CBarHistPane::TimeAt(int x) const
{
    const auto* area = m_owner.Control().Area();
    return area ? area->scale.XToTime(x - Split() + m_owner.AreaScrollX()) : BarTime();
}

int CBarHistPane::GraphAt(const QPoint& at) const
{
    const CBarHistInfo* info = Info();
    if (!info || at.x() < Split() || !rect().contains(at))
        return -1;
    const CBarHistRenderer renderer(m_owner.Control(), *info, logicalDpiY());
    const int graph = (at.y() + m_scrollY) / renderer.BarHeight();
    return graph >= 0 && graph < int(info->graphs.size()) ? graph : -1;
}

void CBarHistPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CBarHistInfo* info = Info();
    if (!info) {
        painter.fillRect(rect(), palette().base());
        return;
    }
    CBarHistRenderer renderer(m_owner.Control(), *info, logicalDpiY());
    renderer.hovered = m_hovered;
    renderer.canvas = palette().color(QPalette::Base);
    if (m_owner.Control().m_timeLineOn)
        renderer.timeLine = ShownTimeLine();
    renderer.Paint(painter, rect(), Split(), m_owner.AreaScrollX(), m_scrollY);
}

void CBarHistPane::mousePressEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    CBarHistInfo* info = Info();
    if (event->button() != Qt::LeftButton || !info || !ctrl.Area())
        return;
    const QPoint at = event->position().toPoint();
    const int graph = GraphAt(at);
    bool changed = false;
    // A click on a legend sample brings that curve to the front.
    if (graph >= 0 && m_hovered.first == graph && !m_hovered.second.isEmpty() &&
        !(ctrl.m_selection && ctrl.m_selection->dragging)) {
        auto& curves = info->graphs[graph]->curves;
        const auto found = std::find_if(curves.begin(), curves.end(),
            [this](const auto& curve) { return curve->style && curve->style->id == m_hovered.second; });
        if (found != curves.end()) {
            std::rotate(found, found + 1, curves.end());
            changed = true;
        }
    }
    changed = changed || ctrl.m_selection.has_value();
    ctrl.m_selection.reset();
    const int64_t x = at.x() - Split();
    if (x >= 0 &&
        x <= std::min<int64_t>(m_owner.AreaPane()->width(), ctrl.Area()->scale.Width() - m_owner.AreaScrollX())) {
        const BarTime time = TimeAt(at.x());
        ctrl.m_selection = CBarCtrl::TimeSelection {time, time, true};
        setFocus();
        changed = true;
    }
    if (changed)
        m_owner.Relayout();
}

void CBarHistPane::mouseMoveEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    const CBarHistInfo* info = Info();
    if (!info || !ctrl.Area())
        return;
    const QPoint at = event->position().toPoint();
    bool changed = false;
    if (ctrl.m_selection && ctrl.m_selection->dragging) {
        const int x =
            std::clamp<int64_t>(at.x(), Split(), Split() + ctrl.Area()->scale.Width() - m_owner.AreaScrollX());
        ctrl.m_selection->end = TimeAt(x);
        changed = true;
    }
    const int graph = GraphAt(at);
    std::pair<int, QString> hovered {-1, QString()};
    if (graph >= 0) {
        if (ctrl.m_timeLineOn) {
            SetTimeLine(at);
            changed = true;
        }
        if (!(ctrl.m_selection && ctrl.m_selection->dragging)) {
            const CBarHistRenderer renderer(ctrl, *info, logicalDpiY());
            QRect left, right;
            renderer.PartsOf(graph, rect(), Split(), m_scrollY, left, right);
            for (const auto& [id, entry] : renderer.LayoutOf(graph, left, right).legend)
                if (entry.sample.contains(at))
                    hovered = {graph, id};
        }
    } else if (m_timeLine) {
        SetTimeLine(std::nullopt);
        changed = true;
    }
    setCursor(hovered.first >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        changed = true;
    }
    if (changed)
        m_owner.Relayout();
}

void CBarHistPane::mouseReleaseEvent(QMouseEvent* event)
{
    CBarCtrl& ctrl = m_owner.Control();
    if (event->button() != Qt::LeftButton || !ctrl.m_selection || !ctrl.m_selection->dragging)
        return;
    ctrl.m_selection->dragging = false;
    if (ctrl.m_selection->end.ms < ctrl.m_selection->start.ms)
        std::swap(ctrl.m_selection->start, ctrl.m_selection->end);
    if (ctrl.m_selection->start == ctrl.m_selection->end)
        ctrl.m_selection.reset();
    emit m_owner.selectionChanged();
    m_owner.Relayout();
}

void CBarHistPane::leaveEvent(QEvent*)
{
    const bool changed = m_timeLine || m_hovered.first >= 0;
    if (m_timeLine)
        SetTimeLine(std::nullopt);
    m_hovered = {-1, QString()};
    unsetCursor();
    if (changed)
        update();
}

void CBarHistPane::SetScrollY(int y)
{
    const int before = m_scrollY;
    m_scrollY = std::clamp(y, 0, std::max(0, ContentHeight() - height()));
    if (m_scrollY != before)
        update();
}

// The wheel scrolls as the histogram's scroll bar does, and only while that bar is enabled.
void CBarHistPane::ScrollBy(int pixels)
{
    QScrollBar* bar = m_owner.HistScrollBar();
    if (bar->isEnabled())
        bar->setValue(bar->value() + pixels);
}

void CBarHistPane::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        const int zoom = m_owner.Control().Zoom();
        if (delta <= 0 && zoom > 1)
            m_owner.SetZoom(zoom - 2);
        else if (delta > 0 && zoom < 100)
            m_owner.SetZoom(zoom + 2);
    } else if (delta != 0) {
        ScrollBy(delta > 0 ? -20 : 20);
    }
    event->accept();
}

void CBarHistPane::contextMenuEvent(QContextMenuEvent* event)
{
    CBarHistInfo* info = Info();
    const int graph = GraphAt(event->pos());
    auto* area = m_owner.Control().Area();
    if (!info || graph < 0 || !area)
        return;
    QMenu menu;
    QAction* timeLine = menu.addAction(tr("Show time line"));
    timeLine->setCheckable(true);
    timeLine->setChecked(m_owner.Control().m_timeLineOn);
    QAction* hide = menu.addAction(tr("Hide histogram"));
    const QString group = info->graphs[graph]->groupName;
    hide->setEnabled(group != info->graphs.front()->groupName);
    QMenu* units = menu.addMenu(tr("Units"));
    std::map<QAction*, Unit> unitOf;
    for (const auto& [text, unit] : std::initializer_list<std::pair<const char*, Unit>> {
             {"Month", Month}, {"Day", Day}, {"Hour", Hour}, {"Minute", Minute}}) {
        QAction* action = units->addAction(tr(text));
        action->setCheckable(true);
        action->setChecked(area->scale.unit == unit);
        unitOf[action] = unit;
    }
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == timeLine) {
        m_owner.SetTimeLine(!m_owner.Control().m_timeLineOn);
        SetTimeLine(m_owner.Control().m_timeLineOn ? std::optional<QPoint>(event->pos()) : std::nullopt);
        update();
    } else if (chosen == hide) {
        HideGroupHistogram(group);
    } else if (const auto unit = unitOf.find(chosen); unit != unitOf.end()) {
        m_owner.Control().SetScaleUnit(unit->second, m_owner.AreaPane()->width());
        m_owner.SyncScrollBars();
        m_owner.m_areaX->setValue(0);
        m_owner.Relayout();
    }
}
