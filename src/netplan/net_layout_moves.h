#pragma once
// Dragging a field of a node layout to another place: what the pointer is over (a field's cell, or which side
// of the box it has left by the most) and the rule that turns that into new rows. The sample control keeps
// the cells; the rules here know nothing of windows, so they are tested as plain data.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace netplan {

// The cells of the fields, one row of rectangles per layout row (pixels; right and bottom lie outside).
using LayoutCells = std::vector<std::vector<QRect>>;

struct LayoutHit {
    enum Kind { Field, OutsideLeft, OutsideRight, OutsideUp, OutsideDown };
    Kind kind = OutsideUp;
    int row = -1;
    int column = -1;
    // The field's name, or the pseudo field of the side: "__FIELD_OUTSIDE_LEFT" and so on.
    QString Name(const std::vector<QStringList>& rows) const;
};

// The first cell holding the point; outside all of them, the side of the box the point is furthest beyond
// (left, right, up, down win ties in that order).
LayoutHit HitTestLayout(const LayoutCells& cells, const QRect& box, const QPoint& point);

// The first row whose first cell spans y (both edges included); -1 above the first row, else 9999.
int RowAtHeight(const LayoutCells& cells, int y);

// Moves the dragged field (row, column) for the pointer over `hit`; false, changing nothing, when the rule
// says so. On a change the dragged position names the field's new place.
bool MoveLayoutField(std::vector<QStringList>& rows, int& dragRow, int& dragColumn, const LayoutHit& hit,
    const LayoutCells& cells, const QPoint& pointer);

}  // namespace netplan
