// The grid's geometry, painting and input.

#include "tables/ui/grid_header.h"
#include "tables/ui/tab_grid_ctrl.h"

#include "conversation/ui/lncmd_menu.h"
#include "foundation/log.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kCellPad = 5;
constexpr int kExpandGroupId = 62002;

}  // namespace

int CTabGridCtrlVirt::HeaderHeight() const { return m_header->TotalHeight(); }

QWidget* CTabGridCtrlVirt::HeaderWidget() const { return m_header; }

int CTabGridCtrlVirt::TopRow() const { return verticalScrollBar()->value(); }

int CTabGridCtrlVirt::VisibleRowCount() const { return std::max(0, viewport()->height() / std::max(1, m_rowHeight)); }

int CTabGridCtrlVirt::FrozenWidth() const
{
    int width = 0;
    for (int index = 0; index < m_frozen && index < int(m_shown.size()); ++index)
        width += m_columns[size_t(m_shown[size_t(index)])].width;
    return width;
}

int CTabGridCtrlVirt::ScrolledWidth() const
{
    int width = 0;
    for (int index = m_frozen; index < int(m_shown.size()); ++index)
        width += m_columns[size_t(m_shown[size_t(index)])].width;
    return width;
}

int CTabGridCtrlVirt::ColumnLeft(int shownIndex) const
{
    int left = 0;
    const int from = shownIndex < m_frozen ? 0 : m_frozen;
    for (int index = from; index < shownIndex; ++index)
        left += m_columns[size_t(m_shown[size_t(index)])].width;
    return shownIndex < m_frozen ? left : FrozenWidth() + left - horizontalScrollBar()->value();
}

void CTabGridCtrlVirt::UpdateGeometry()
{
    setViewportMargins(0, m_header->TotalHeight(), 0, 0);
    const QRect area = contentsRect();
    m_header->setGeometry(area.x(), area.y(), viewport()->width(), m_header->TotalHeight());
    Relayout();
}

void CTabGridCtrlVirt::Relayout()
{
    const int rows = GetRowCount(), visible = VisibleRowCount();
    verticalScrollBar()->setRange(0, std::max(0, rows - visible));
    verticalScrollBar()->setPageStep(std::max(1, visible));
    const int available = std::max(0, viewport()->width() - FrozenWidth());
    horizontalScrollBar()->setRange(0, std::max(0, ScrolledWidth() - available));
    horizontalScrollBar()->setPageStep(std::max(1, available));
    m_header->setGeometry(contentsRect().x(), contentsRect().y(), viewport()->width(), m_header->TotalHeight());
    m_header->Relayout();
    viewport()->update();
}

void CTabGridCtrlVirt::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateGeometry();
}

void CTabGridCtrlVirt::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        m_header->Relayout();
    viewport()->update();
}

void CTabGridCtrlVirt::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        m_header->Rebuild();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

bool CTabGridCtrlVirt::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        viewport()->update();
    return QAbstractScrollArea::viewportEvent(event);
}

QRect CTabGridCtrlVirt::CaptionRect(int column) const
{
    for (int index = 0; index < int(m_shown.size()); ++index)
        if (m_shown[size_t(index)] == column)
            return QRect(ColumnLeft(index), 0, m_columns[size_t(column)].width, m_header->CaptionHeight());
    return {};
}

QRect CTabGridCtrlVirt::CellRect(int position, int column) const
{
    const int y = (position - TopRow()) * m_rowHeight;
    if (position < 0 || position >= GetRowCount() || y < 0 || y >= viewport()->height())
        return {};
    const QRect caption = CaptionRect(column);
    return caption.isNull() ? QRect() : QRect(caption.x(), y, caption.width(), m_rowHeight);
}

std::pair<int, int> CTabGridCtrlVirt::HitTest(const QPoint& point) const
{
    const int position = point.y() < 0 ? -1 : TopRow() + point.y() / std::max(1, m_rowHeight);
    const int row = position < GetRowCount() ? position : -1;
    const int frozenWidth = FrozenWidth();
    for (int index = 0; index < int(m_shown.size()); ++index) {
        const int left = ColumnLeft(index), width = m_columns[size_t(m_shown[size_t(index)])].width;
        const bool frozen = index < m_frozen;
        if (point.x() >= left && point.x() < left + width && (frozen || point.x() >= frozenWidth))
            return {row, m_shown[size_t(index)]};
    }
    return {row, -1};
}

void CTabGridCtrlVirt::EnsureVisible(int position, int column)
{
    if (position >= 0) {
        const int top = TopRow(), visible = std::max(1, VisibleRowCount());
        if (position < top)
            verticalScrollBar()->setValue(position);
        else if (position >= top + visible)
            verticalScrollBar()->setValue(position - visible + 1);
    }
    for (int index = m_frozen; column >= 0 && index < int(m_shown.size()); ++index) {
        if (m_shown[size_t(index)] != column)
            continue;
        const int left = ColumnLeft(index), right = left + m_columns[size_t(column)].width;
        QScrollBar* bar = horizontalScrollBar();
        if (left < FrozenWidth())
            bar->setValue(bar->value() - (FrozenWidth() - left));
        else if (right > viewport()->width())
            bar->setValue(bar->value() + std::min(right - viewport()->width(), left - FrozenWidth()));
    }
}

void CTabGridCtrlVirt::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const QRect area = event->rect();
    painter.fillRect(area, colours.color(QPalette::Base));
    const int top = TopRow();
    const int last = std::min(GetRowCount() - 1, top + VisibleRowCount());
    const int frozenWidth = FrozenWidth();
    const int width = viewport()->width();
    const QColor line = colours.color(QPalette::Midlight);
    const bool focused = hasFocus();
    const QColor selected = colours.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    const QColor selectedText =
        colours.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
    const QFontMetrics& metrics = painter.fontMetrics();
    int contentRight = 0;
    for (int position = top; position <= last; ++position) {
        const int y = (position - top) * m_rowHeight;
        const QRect band(0, y, width, m_rowHeight);
        if (!band.intersects(area))
            continue;
        const bool isSelected = m_selection.Contains(position);
        const QColor fill = isSelected ? selected
            : (position % 2)           ? colours.color(QPalette::AlternateBase)
                                       : colours.color(QPalette::Base);
        painter.fillRect(band, fill);
        // Scrolled cells, clipped at the frozen part, then the frozen cells.
        for (int pass = 0; pass < 2; ++pass) {
            painter.setClipRect(pass == 0 ? QRect(frozenWidth, y, width - frozenWidth, m_rowHeight)
                                          : QRect(0, y, frozenWidth, m_rowHeight));
            for (int index = 0; index < int(m_shown.size()); ++index) {
                if ((index < m_frozen) != (pass == 1))
                    continue;
                const int column = m_shown[size_t(index)];
                const ColumnLook& shown = m_columns[size_t(column)];
                const int left = ColumnLeft(index);
                if (left >= width || left + shown.width <= (pass == 0 ? frozenWidth : 0))
                    continue;
                contentRight = std::max(contentRight, left + shown.width);
                const QRect cell(left, y, shown.width, m_rowHeight);
                const QString text = CellText(size_t(position), column);
                if (Column(column).kind == CellKind::None)
                    CLog::Process().Trace(
                        QStringLiteral("Failed to get the field, line: %1, column: %2").arg(position).arg(column),
                        "TabGridCtrlVirt", "CTabGridCtrlVirt::GridCallback", __LINE__);
                ++m_paintedCells;
                painter.setPen(isSelected ? selectedText : colours.color(QPalette::Text));
                const QRect inner = cell.adjusted(kCellPad, 0, -kCellPad, 0);
                const QString shownText = metrics.horizontalAdvance(text) > inner.width()
                    ? metrics.elidedText(text, Qt::ElideRight, inner.width())
                    : text;
                painter.drawText(inner, Qt::AlignVCenter | (shown.right ? Qt::AlignRight : Qt::AlignLeft), shownText);
                painter.setPen(line);
                painter.drawLine(cell.right(), y, cell.right(), y + m_rowHeight - 1);
            }
        }
        painter.setClipping(false);
        painter.setPen(line);
        painter.drawLine(0, y + m_rowHeight - 1, std::max(contentRight, 0), y + m_rowHeight - 1);
        if (focused && position == m_current) {
            QRect focus = CellRect(position, m_currentColumn);
            if (focus.isNull())
                focus = QRect(0, y, std::max(contentRight, width), m_rowHeight);
            painter.setPen(QPen(isSelected ? selectedText : colours.color(QPalette::Highlight), 1, Qt::DotLine));
            painter.drawRect(focus.adjusted(0, 0, -1, -1));
        }
    }
    if (m_frozen > 0) {
        painter.setPen(QPen(colours.color(QPalette::Dark), 2));
        painter.drawLine(frozenWidth, 0, frozenWidth, viewport()->height());
    }
}

// Input.

void CTabGridCtrlVirt::SetCurrentCell(int position, int column)
{
    m_current = position;
    m_currentColumn = column;
    EnsureVisible(position, column);
    viewport()->update();
}

void CTabGridCtrlVirt::MoveCurrent(int position, int column, Qt::KeyboardModifiers modifiers)
{
    const int count = GetRowCount();
    if (count == 0)
        return;
    position = std::clamp(position, 0, count - 1);
    if (modifiers & Qt::ShiftModifier) {
        if (m_anchor < 0)
            m_anchor = std::max(m_current, 0);
        m_selection.Select(m_anchor, position);
    } else if (!(modifiers & Qt::ControlModifier)) {
        m_anchor = position;
        m_selection.Select(position, position);
    }
    SetCurrentCell(position, column);
    emit selectionChanged();
}

void CTabGridCtrlVirt::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const auto [position, column] = HitTest(event->position().toPoint());
    if (position < 0)
        return;
    if (event->button() == Qt::RightButton) {
        if (!m_selection.Contains(position)) {
            m_anchor = position;
            m_selection.Select(position, position);
        }
        SetCurrentCell(position, column);
        emit selectionChanged();
        OpenRowMenu(event->position().toPoint() + viewport()->pos());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        m_selection.Toggle(position);
        m_anchor = position;
        SetCurrentCell(position, column);
        emit selectionChanged();
    } else {
        MoveCurrent(position, column, event->modifiers() & Qt::ShiftModifier);
        m_dragSelecting = true;
    }
}

void CTabGridCtrlVirt::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    int position = HitTest(point).first;
    if (point.y() >= viewport()->height())
        position = std::min(GetRowCount() - 1, TopRow() + VisibleRowCount());
    else if (point.y() < 0)
        position = std::max(0, TopRow() - 1);
    if (position >= 0 && position != m_current)
        MoveCurrent(position, m_currentColumn, Qt::ShiftModifier);
}

void CTabGridCtrlVirt::mouseReleaseEvent(QMouseEvent*) { m_dragSelecting = false; }

void CTabGridCtrlVirt::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto [position, column] = HitTest(event->position().toPoint());
    (void)column;
    if (event->button() == Qt::LeftButton && position >= 0)
        ShowRowDetails(position);
}

void CTabGridCtrlVirt::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int page = std::max(1, VisibleRowCount() - 1);
    int column = m_currentColumn;
    auto shownIndex = [this](int c) {
        auto it = std::find(m_shown.begin(), m_shown.end(), c);
        return it == m_shown.end() ? -1 : int(it - m_shown.begin());
    };
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    const Qt::KeyboardModifiers move = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Down:
        MoveCurrent(m_current + 1, column, move & Qt::ShiftModifier);
        return;
    case Qt::Key_Up:
        MoveCurrent(std::max(0, m_current - 1), column, move & Qt::ShiftModifier);
        return;
    case Qt::Key_PageDown:
        MoveCurrent(m_current + page, column, move & Qt::ShiftModifier);
        return;
    case Qt::Key_PageUp:
        MoveCurrent(std::max(0, m_current - page), column, move & Qt::ShiftModifier);
        return;
    case Qt::Key_Home:
        if (modifiers & Qt::ControlModifier)
            MoveCurrent(0, column, move & Qt::ShiftModifier);
        else if (!m_shown.empty())
            SetCurrentCell(m_current, m_shown.front());
        return;
    case Qt::Key_End:
        if (modifiers & Qt::ControlModifier)
            MoveCurrent(GetRowCount() - 1, column, move & Qt::ShiftModifier);
        else if (!m_shown.empty())
            SetCurrentCell(m_current, m_shown.back());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int at = shownIndex(column);
        const int next = std::clamp(at + (event->key() == Qt::Key_Left ? -1 : 1), 0, int(m_shown.size()) - 1);
        if (!m_shown.empty())
            SetCurrentCell(m_current, m_shown[size_t(next)]);
        return;
    }
    case Qt::Key_Space:
        if ((modifiers & Qt::ControlModifier) && m_current >= 0) {
            m_selection.Toggle(m_current);
            viewport()->update();
            emit selectionChanged();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0) {
            ShowRowDetails(m_current);
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CTabGridCtrlVirt::OpenRowMenu(const QPoint& point)
{
    if (!m_owner || m_selection.Empty())
        return;
    const CTcpHPTPnl* table = GetTPnl();
    const CTcpHPLnCmd* commands = GetLnCmd();
    std::unique_ptr<QMenu> menu;
    if (commands)
        menu.reset(CreateLnCmdMenu(*commands, m_owner->WebLinks(table ? table->DSPL_NAME : QString()), this));
    if (m_owner->OffersExpandGroup()) {
        if (!menu)
            menu = std::make_unique<QMenu>(this);
        QAction* expand = new QAction(QStringLiteral("Expand group"), menu.get());
        expand->setData(kExpandGroupId);
        QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
        menu->insertAction(first, expand);
        if (first)
            menu->insertSeparator(first);
    }
    m_owner->OnRowContextMenu(point, GetSelectedDocRows(), menu.get());
}
