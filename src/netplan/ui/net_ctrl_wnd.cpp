#include "netplan/ui/net_ctrl_wnd.h"

#include "netkit/net_renderer.h"
#include "netplan/ui/net_window_host.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace {

// Scroll bars count in scene units / this, so that a large net stays within int.
constexpr double kBarUnit = 10;

}  // namespace

CNetCtrlWnd::CNetCtrlWnd(CNetCtrl& control, QWidget* parent) : QAbstractScrollArea(parent), m_control(control)
{
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_control, &CNetCtrl::viewChanged, this, [this] {
        SyncScrollBars();
        viewport()->update();
    });
    connect(&m_control, &CNetCtrl::sceneChanged, this, [this] { viewport()->update(); });
}

void CNetCtrlWnd::SyncScrollBars()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QSizeF page = m_control.VisibleRect().size();
    const QRectF extent = m_control.Scene().extent;
    auto set = [](QScrollBar* bar, double origin, double length, double shown) {
        const int max = static_cast<int>(std::max(0.0, length - shown) / kBarUnit);
        bar->setRange(0, max);
        bar->setPageStep(static_cast<int>(shown / kBarUnit));
        bar->setSingleStep(std::max(1, static_cast<int>(shown / kBarUnit / 20)));
        bar->setValue(static_cast<int>(origin / kBarUnit));
    };
    set(horizontalScrollBar(), m_control.Origin().x(), extent.right(), page.width());
    set(verticalScrollBar(), m_control.Origin().y(), extent.bottom(), page.height());
    m_syncing = false;
}

void CNetCtrlWnd::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    m_syncing = true;
    m_control.SetOrigin(QPointF(horizontalScrollBar()->value() * kBarUnit, verticalScrollBar()->value() * kBarUnit));
    m_syncing = false;
    viewport()->update();
}

void CNetCtrlWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_control.SetWindowSize(viewport()->size(), logicalDpiX());
}

void CNetCtrlWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    netkit::RenderOptions options = m_control.RenderOptions();
    // A definition without a background leaves it to the program: the window's own colour here, white on
    // paper and in images.
    if (!m_control.HasDefinedBackground())
        options.background = palette().color(QPalette::Base);
    painter.fillRect(event->rect(), options.background);
    options.fillBackground = false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = m_control.PixelsPerUnit();
    painter.scale(scale, scale);
    painter.translate(-m_control.Origin());
    const QRectF dirty(m_control.ToScene(event->rect().topLeft()), m_control.ToScene(event->rect().bottomRight()));
    netkit::renderNet(painter, m_control.Scene(), options, dirty);
}

void CNetCtrlWnd::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // Partial deltas add up; the zoom never moves against the wheel.
        m_wheelRest += delta;
        const int notches = m_wheelRest / 120;
        m_wheelRest -= notches * 120;
        if ((notches > 0 && m_control.CanZoomIn()) || (notches < 0 && m_control.CanZoomOut()))
            m_control.ZoomBy(std::pow(notches > 0 ? 1.1 : 0.9, std::abs(notches)), event->position());
    } else {
        const double step = m_control.VisibleRect().height() / 20;
        m_control.SetOrigin(m_control.Origin() - QPointF(0, step * delta / 120.0));
    }
    event->accept();
}

void CNetCtrlWnd::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const netkit::Hit hit = m_control.HitAt(event->position());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->button() == Qt::RightButton) {
        const int node = hit.kind == netkit::HitKind::Node ? m_control.SceneNodeHandle(hit.index) : 0;
        if (node && m_control.NodeParam(node)) {
            emit nodeMenuRequested(node, event->globalPosition().toPoint());
            return;
        }
        int cluster = -1;
        if (hit.kind == netkit::HitKind::Node)
            cluster = m_control.ClusterOfSceneNode(hit.index);
        else if (hit.kind == netkit::HitKind::Frame || hit.kind == netkit::HitKind::Title)
            cluster = m_control.ClusterOfSceneCluster(hit.index);
        if (hit.kind == netkit::HitKind::Link)
            return;
        QMenu menu;
        CNetWindowHost::FillClusterMenu(menu, m_control, cluster, hit.kind == netkit::HitKind::Node);
        if (!menu.isEmpty())
            menu.exec(event->globalPosition().toPoint());
        m_control.UnmarkAllNodes();
        m_control.UnmarkAllLinks();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const bool background =
        hit.kind == netkit::HitKind::None || hit.kind == netkit::HitKind::Frame || hit.kind == netkit::HitKind::Title;
    if (ctrl && background) {
        m_panAnchor = event->pos();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (ctrl && hit.kind == netkit::HitKind::Node) {
        if (m_control.ClusterOfSceneNode(hit.index) < 0)
            m_control.ToggleNodeMark(m_control.SceneNodeHandle(hit.index));
        return;
    }
    if (hit.kind == netkit::HitKind::Link)
        return;
    const bool hadMarks = m_control.HasSelection();
    m_control.UnmarkAllNodes();
    m_control.UnmarkAllLinks();
    if (hadMarks)
        return;
    m_bandStart = event->pos();
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_band->setGeometry(QRect(event->pos(), QSize()));
    m_band->show();
}

void CNetCtrlWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bandStart) {
        m_band->setGeometry(QRect(*m_bandStart, event->pos()).normalized());
        return;
    }
    if (m_panAnchor) {
        const QPoint moved = *m_panAnchor - event->pos();
        if (!moved.isNull()) {
            m_control.SetOrigin(m_control.Origin() + QPointF(moved) / m_control.PixelsPerUnit());
            m_panAnchor = event->pos();
        }
        return;
    }
}

void CNetCtrlWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_panAnchor) {
        m_panAnchor.reset();
        viewport()->unsetCursor();
        return;
    }
    if (!m_bandStart)
        return;
    const QPoint start = *m_bandStart;
    m_bandStart.reset();
    m_band->hide();
    if (start.x() != event->pos().x() && start.y() != event->pos().y())
        m_control.MarkNodesIn(QRectF(QPointF(start), QPointF(event->pos())));
}

void CNetCtrlWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    const netkit::Hit hit = m_control.HitAt(event->position());
    if (hit.kind == netkit::HitKind::Node) {
        if (const int cluster = m_control.ClusterOfSceneNode(hit.index); cluster >= 0)
            m_control.ExpandCluster(cluster);
        else
            m_control.ShowNodeDetails(m_control.SceneNodeHandle(hit.index));
    } else if (hit.kind == netkit::HitKind::Title) {
        m_control.CollapseCluster(m_control.ClusterOfSceneCluster(hit.index));
    }
}

bool CNetCtrlWnd::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowTooltip(help->pos(), help->globalPos());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CNetCtrlWnd::ShowTooltip(const QPoint& at, const QPoint& global)
{
    const netkit::Hit hit = m_control.HitAt(at);
    QString text;
    if (hit.kind == netkit::HitKind::Node) {
        if (const auto* param = m_control.NodeParam(m_control.SceneNodeHandle(hit.index)))
            text = m_control.GetNodeTooltip(*param);
    } else if (hit.kind == netkit::HitKind::Link) {
        if (const int link = m_control.LinkOfSceneLink(hit.index)) {
            const auto* pred = m_control.NodeParam(m_control.Chart().Link(link).from);
            const auto* succ = m_control.NodeParam(m_control.Chart().Link(link).to);
            if (pred && succ)
                text = m_control.GetLinkTooltip(*pred, *succ);
        }
    }
    // Server text is shown as it is: plain, with one "&" where the control doubled it for menus.
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global + QPoint(12, -12),
            QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()), viewport());
}
