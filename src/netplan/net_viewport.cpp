// Zoom and scrolling of the window that shows a net, kept here so that they work and can be tried without a
// window. The scene counts 1/100 mm; at 100 % a millimetre of the net is a millimetre of the screen.

#include "netplan/net_ctrl.h"

#include <cmath>

namespace {

constexpr double kZoomInStep = 1.4;
constexpr double kZoomOutStep = 0.6;
constexpr double kSmallestZoom = 0.005;

// The zoom as a whole number of thousandths of a per cent (100000 is 100 %), the unit the zoom rules count in.
long ZoomThousandths(double zoom) { return std::lround(zoom * 100000); }

}  // namespace

QRectF CNetCtrl::VisibleRect() const { return QRectF(m_origin, m_window / PixelsPerUnit()); }

int CNetCtrl::GetZoom() const { return static_cast<int>(ZoomThousandths(m_zoom) / 1000); }

bool CNetCtrl::CanZoomOut() const
{
    const QSizeF page = m_window / PixelsPerUnit();
    const QRectF extent = m_scene.extent;
    return page.width() < extent.right() || page.height() < extent.bottom() || ZoomThousandths(m_zoom) > 100000;
}

void CNetCtrl::SetZoom(double zoom, const QPointF& anchor)
{
    const QPointF fixed = ToScene(anchor);
    m_zoom = std::max(kSmallestZoom, zoom);
    m_origin = fixed - anchor / PixelsPerUnit();
    UpdateScrollBars();
}

void CNetCtrl::ZoomBy(double factor, const QPointF& anchor) { SetZoom(m_zoom * factor, anchor); }

void CNetCtrl::ZoomIn() { ZoomBy(kZoomInStep, QPointF(m_window.width() / 2, m_window.height() / 2)); }
void CNetCtrl::ZoomOut() { ZoomBy(kZoomOutStep, QPointF(m_window.width() / 2, m_window.height() / 2)); }
void CNetCtrl::ZoomOriginal() { SetZoom(1.0, QPointF(m_window.width() / 2, m_window.height() / 2)); }

void CNetCtrl::ZoomFitAll() { FitView(m_scene.extent); }

void CNetCtrl::FitView(const QRectF& scene)
{
    if (scene.isEmpty() || m_window.isEmpty())
        return;
    const double perUnit = m_dpi / 2540.0;
    m_zoom = std::max(kSmallestZoom,
        std::min(m_window.width() / (scene.width() * perUnit), m_window.height() / (scene.height() * perUnit)));
    // Centred on what is fitted.
    m_origin = scene.center() - QPointF(m_window.width(), m_window.height()) / (2 * PixelsPerUnit());
    UpdateScrollBars();
}

void CNetCtrl::ShowTheNet()
{
    const QRectF visible = VisibleRect();
    const netkit::SceneNode* first = nullptr;
    for (const netkit::SceneNode& node : m_scene.nodes) {
        if (node.rect.intersects(visible))
            return;
        if (!first || node.rect.left() + node.rect.top() < first->rect.left() + first->rect.top())
            first = &node;
    }
    // The corner shows nothing (a first level centred beside much larger ones): the node nearest to it then.
    if (first) {
        const QPointF margin = QPointF(m_window.width(), m_window.height()) / (20 * PixelsPerUnit());
        m_origin = first->rect.topLeft() - margin;
        UpdateScrollBars();
    }
}

void CNetCtrl::SetWindowSize(const QSizeF& pixels, double dpi)
{
    m_window = pixels;
    if (dpi > 0)
        m_dpi = dpi;
    UpdateScrollBars();
}

void CNetCtrl::SetOrigin(const QPointF& origin)
{
    m_origin = origin;
    UpdateScrollBars();
}

void CNetCtrl::UpdateScrollBars()
{
    const QSizeF page = m_window / PixelsPerUnit();
    const QRectF extent = m_scene.extent;
    // Where the net is larger than the window it scrolls from its corner to its far edge; where it is smaller
    // it may lie anywhere inside the window (centred by Fit All), but never outside it.
    auto clamp = [](double origin, double end, double shown) {
        return end > shown ? std::clamp(origin, 0.0, end - shown) : std::clamp(origin, end - shown, 0.0);
    };
    m_origin =
        QPointF(clamp(m_origin.x(), extent.right(), page.width()), clamp(m_origin.y(), extent.bottom(), page.height()));
    emit viewChanged();
}
