#pragma once
// The sample of one node type, drawn as the net draws it with the borders of its cells, on which the user rearranges
// the node's fields by dragging them: onto another field (before or after it, or into a new row above or below it) or
// past a side of the box. The layout is written only on the drop; a lost drag leaves it as it was. A double click asks
// the host to edit the field picked by the click before it. The host sets the members, then repaints.

#include "netplan/net_layout_moves.h"
#include "netplan/net_sample.h"

#include <QFrame>

#include <memory>

class CNetLayoutCtrl : public QFrame {
    Q_OBJECT
public:
    explicit CNetLayoutCtrl(QWidget* parent = nullptr);
    ~CNetLayoutCtrl() override;

    // Not owned; with any of the three unset only the background is drawn.
    const CCfg::_DEF::_NETPLAN::_NODE* nodeFormat = nullptr;
    CNodeLayout* layout = nullptr;
    const CCfg::_DEF::_COLUMNS* columns = nullptr;
    std::map<QString, QString> labels;  // field name -> the user's label
    double zoom = 1.0;
    bool readOnly = false;

    // The field the last click picked; empty when it hit none.
    const QString& SelectedField() const { return m_selected; }
    void ClearSelectedField() { m_selected.clear(); }
    bool IsDragging() const { return m_dragging; }
    const std::vector<QStringList>& WorkingRows() const { return m_working; }

    // Draws the node for these rows centred in `rect` and returns the part drawn on; empty without rows.
    QRect DrawSample(QPainter& painter, const QRect& rect, const std::vector<QStringList>& rows) const;
    // The cells of the rows' fields placed in the drawing area, and the box they fill.
    netplan::LayoutCells FieldCells(const std::vector<QStringList>& rows, QRect* box = nullptr) const;
    // The mouse capture went elsewhere: the drag ends without a change.
    void CaptureLost();

signals:
    // After every drop; the layout's rows and text hold the new arrangement.
    void layoutMoved(CNetLayoutCtrl* control);
    void layoutDoubleClicked(CNetLayoutCtrl* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Placed;
    std::optional<Placed> Place(const QRect& rect, const std::vector<QStringList>& rows) const;
    bool Ready() const { return nodeFormat && layout && columns; }
    void EndDrag();

    QString m_selected;
    std::vector<QStringList> m_working;
    netplan::LayoutCells m_cells;
    int m_dragRow = -1;
    int m_dragColumn = -1;
    bool m_dragging = false;
    std::unique_ptr<TextMeasurer> m_measurer;
};
