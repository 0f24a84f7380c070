#pragma once
// The window of a net control: it paints the part of the control's scene in view through the one net
// renderer, keeps the scroll bars in step with the control's origin and turns mouse input into the control's
// operations: Ctrl+wheel zooms, the wheel scrolls, Ctrl+drag on the background pans, Ctrl+click toggles a
// node's mark, a plain click clears the marks or, with none, draws a rubber band that marks what it
// encloses. Double clicks open details or collapse and expand clusters; a right click offers the cluster
// popups itself, while a data node's menu is the owner's, asked for by signal.

#include "netplan/net_ctrl.h"

#include <QAbstractScrollArea>
#include <QRubberBand>

class CNetCtrlWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    CNetCtrlWnd(CNetCtrl& control, QWidget* parent = nullptr);

    CNetCtrl& Control() { return m_control; }

signals:
    // A right click on a data node (chart handle) at a global point; the owner shows the menu.
    void nodeMenuRequested(int node, const QPoint& global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SyncScrollBars();
    void ShowTooltip(const QPoint& at, const QPoint& global);

    CNetCtrl& m_control;
    bool m_syncing = false;
    int m_wheelRest = 0;  // wheel delta not yet a whole notch
    std::optional<QPoint> m_panAnchor;
    std::optional<QPoint> m_bandStart;
    QRubberBand* m_band = nullptr;
};
