#include "netplan/ui/net_layout_ctrl.h"

#include "netkit/net_renderer.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kInset = 10;

QRect Rounded(const QRectF& r)
{
    const int left = static_cast<int>(std::lround(r.left())), top = static_cast<int>(std::lround(r.top()));
    return QRect(
        left, top, static_cast<int>(std::lround(r.right())) - left, static_cast<int>(std::lround(r.bottom())) - top);
}

}  // namespace

// A sample placed in a rectangle: where its shape and its box of fields go, in pixels.
struct CNetLayoutCtrl::Placed {
    netplan::NodeSample sample;
    double ppu = 1;  // pixels per scene unit
    QRectF outer;
    QRectF box;
    netplan::LayoutCells cells;  // of sample.cells, row by row
};

CNetLayoutCtrl::CNetLayoutCtrl(QWidget* parent) : QFrame(parent), m_measurer(std::make_unique<TextMeasurer>())
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(200, 120);
}

CNetLayoutCtrl::~CNetLayoutCtrl() = default;

std::optional<CNetLayoutCtrl::Placed> CNetLayoutCtrl::Place(
    const QRect& rect, const std::vector<QStringList>& rows) const
{
    if (!nodeFormat || !columns || rows.empty())
        return std::nullopt;
    const auto text = [this](const QString& field) { return netplan::SampleFieldText(field, labels, *columns); };
    std::optional<netplan::NodeSample> sample = netplan::MakeNodeSample(*nodeFormat, rows, text, *m_measurer);
    if (!sample)
        return std::nullopt;
    Placed placed;
    placed.ppu = zoom * logicalDpiX() / 2540.0;
    const QSizeF size = sample->bounds * placed.ppu;
    const QRect inner = rect.adjusted(kInset, kInset, -kInset, -kInset);
    // Whole pixels for the box, so that a field of a fixed width gets the same pixels wherever it lies.
    placed.outer = QRectF(QPointF(std::floor(inner.left() + (inner.width() - size.width()) / 2),
                              std::floor(inner.top() + (inner.height() - size.height()) / 2)),
        size);
    const QRectF box = netkit::shapeBox(sample->shape, QRectF(QPointF(), sample->bounds), sample->look.box);
    const QPointF origin(std::round(placed.outer.left() + box.left() * placed.ppu),
        std::round(placed.outer.top() + box.top() * placed.ppu));
    placed.outer.translate(origin - (placed.outer.topLeft() + box.topLeft() * placed.ppu));
    placed.box = QRectF(origin, box.size() * placed.ppu);
    placed.sample = std::move(*sample);
    placed.cells.resize(rows.size());
    for (const netplan::SampleCell& cell : placed.sample.cells)
        if (cell.row < static_cast<int>(placed.cells.size()))
            placed.cells[cell.row].push_back(Rounded(
                QRectF(origin + cell.rect.topLeft() * placed.ppu, origin + cell.rect.bottomRight() * placed.ppu)));
    return placed;
}

QRect CNetLayoutCtrl::DrawSample(QPainter& painter, const QRect& rect, const std::vector<QStringList>& rows) const
{
    const std::optional<Placed> placed = Place(rect, rows);
    if (!placed)
        return QRect();
    const netplan::NodeSample& sample = placed->sample;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(placed->outer.topLeft());
    painter.scale(placed->ppu, placed->ppu);
    netkit::paintNode(painter, QRectF(QPointF(), sample.bounds), sample.shape, sample.look, placed->ppu,
        netkit::RenderOptions(), false);
    painter.restore();
    // The cells' borders, one pixel whatever the zoom, so that the places a field can go are seen.
    painter.setPen(QPen(Qt::black, 1));
    const QRect box = Rounded(placed->box);
    for (size_t r = 0; r < placed->cells.size(); ++r) {
        const std::vector<QRect>& row = placed->cells[r];
        if (row.empty())
            continue;
        if (r > 0)
            painter.drawLine(box.left(), row.front().top(), box.left() + box.width() - 1, row.front().top());
        for (size_t c = 0; c + 1 < row.size(); ++c) {
            const int x = row[c].left() + row[c].width();
            painter.drawLine(x, row[c].top(), x, row[c].top() + row[c].height() - 1);
        }
    }
    // The picked field's outline; of a name that comes twice, the later cell.
    const netplan::SampleCell* picked = nullptr;
    for (const netplan::SampleCell& cell : sample.cells)
        if (!m_selected.isEmpty() && cell.name == m_selected)
            picked = &cell;
    if (picked) {
        const QRect r = placed->cells[picked->row][picked->column].adjusted(2, 2, -2, -2);
        if (r.width() > 0 && r.height() > 0) {
            painter.setPen(QPen(picked->text, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    QRectF drawn = placed->outer;
    if (sample.look.shadow)
        drawn.adjust(0, 0, 1.5 * netkit::kUnitsPerPoint * placed->ppu, 1.5 * netkit::kUnitsPerPoint * placed->ppu);
    return Rounded(drawn.adjusted(-1, -1, 1, 1)).intersected(rect);
}

netplan::LayoutCells CNetLayoutCtrl::FieldCells(const std::vector<QStringList>& rows, QRect* box) const
{
    std::optional<Placed> placed = Place(contentsRect(), rows);
    if (!placed)
        return {};
    if (box)
        *box = Rounded(placed->box);
    return std::move(placed->cells);
}

void CNetLayoutCtrl::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, QColor(255, 255, 230));
    if (!Ready())
        return;
    painter.setClipRect(area);
    DrawSample(painter, area, m_dragging ? m_working : layout->m_rows);
}

void CNetLayoutCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || readOnly || !layout)
        return;
    QRect box;
    const netplan::LayoutCells cells = FieldCells(layout->m_rows, &box);
    const netplan::LayoutHit hit = netplan::HitTestLayout(cells, box, event->position().toPoint());
    if (hit.kind != netplan::LayoutHit::Field) {
        m_selected.clear();
        update();
        return;
    }
    m_selected = hit.Name(layout->m_rows);
    m_working = layout->m_rows;
    m_cells = cells;
    m_dragRow = hit.row;
    m_dragColumn = hit.column;
    m_dragging = true;
    setCursor(Qt::SizeAllCursor);
    update();
}

void CNetLayoutCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || readOnly)
        return;
    const QPoint at = event->position().toPoint();
    QRect box;
    m_cells = FieldCells(m_working, &box);
    const netplan::LayoutHit hit = netplan::HitTestLayout(m_cells, box, at);
    if (!netplan::MoveLayoutField(m_working, m_dragRow, m_dragColumn, hit, m_cells, at))
        return;
    m_cells = FieldCells(m_working);
    update();
    // The pointer follows the field to its new cell; where the system refuses, the next move still works.
    if (m_dragRow < static_cast<int>(m_cells.size()) && m_dragColumn < static_cast<int>(m_cells[m_dragRow].size()))
        QCursor::setPos(mapToGlobal(m_cells[m_dragRow][m_dragColumn].center()));
}

void CNetLayoutCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    layout->m_rows = m_working;
    layout->BuildText();
    EndDrag();
    emit layoutMoved(this);
}

void CNetLayoutCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !readOnly && layout)
        emit layoutDoubleClicked(this);
}

void CNetLayoutCtrl::CaptureLost()
{
    if (m_dragging && !readOnly)
        EndDrag();
}

void CNetLayoutCtrl::EndDrag()
{
    m_dragging = false;
    m_working.clear();
    m_cells.clear();
    m_dragRow = m_dragColumn = -1;
    unsetCursor();
    update();
}

void CNetLayoutCtrl::focusOutEvent(QFocusEvent* event)
{
    CaptureLost();
    QFrame::focusOutEvent(event);
}

void CNetLayoutCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_dragging) {
        CaptureLost();
        return;
    }
    QFrame::keyPressEvent(event);
}
