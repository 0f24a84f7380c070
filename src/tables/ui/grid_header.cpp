#include "tables/ui/grid_header.h"

#include "tables/ui/tab_grid_ctrl.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int kEdge = 4;  // pixels either side of a caption's right edge that start a resize
constexpr int kPad = 6;

QColor Mix(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
        float(a.greenF() * (1 - share) + b.greenF() * share), float(a.blueF() * (1 - share) + b.blueF() * share));
}

}  // namespace

CGridHeader::CGridHeader(CTabGridCtrlVirt& grid) : QWidget(&grid), m_grid(grid)
{
    m_frozenPane = new QWidget(this);
    m_scrollPane = new QWidget(this);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    UpdateMetrics();
}

void CGridHeader::UpdateMetrics()
{
    const QFontMetrics metrics(m_grid.font());
    m_captionHeight = metrics.height() + 10;
    m_filterHeight = metrics.height() + 10;
    for (QLineEdit* edit : m_edits)
        edit->setFont(m_grid.font());
}

void CGridHeader::StyleEdit(QLineEdit* edit)
{
    const QPalette palette = m_grid.palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor tint = Mix(base, palette.color(QPalette::Highlight), 0.16);
    QPalette own = edit->palette();
    own.setColor(QPalette::Base, edit->text().isEmpty() ? base : tint);
    own.setColor(QPalette::Text, palette.color(QPalette::Text));
    own.setColor(QPalette::PlaceholderText, Mix(base, palette.color(QPalette::Text), 0.45));
    edit->setPalette(own);
}

void CGridHeader::Rebuild()
{
    const int count = m_grid.ColumnCount();
    while (int(m_edits.size()) > count) {
        delete m_edits.back();
        m_edits.pop_back();
    }
    while (int(m_edits.size()) < count) {
        const int column = int(m_edits.size());
        auto* edit = new QLineEdit(m_scrollPane);
        edit->setFrame(false);
        edit->setPlaceholderText(QStringLiteral("<all>"));
        edit->setFont(m_grid.font());
        edit->setClearButtonEnabled(false);
        edit->setTextMargins(3, 0, 3, 0);
        edit->setAccessibleName(QStringLiteral("Filter %1").arg(column + 1));
        connect(edit, &QLineEdit::textChanged, this, [this, edit, column](const QString& text) {
            StyleEdit(edit);
            m_grid.OnFilterBarChanged(column, text);
        });
        StyleEdit(edit);
        m_edits.push_back(edit);
    }
    for (QLineEdit* edit : m_edits)
        StyleEdit(edit);
    Relayout();
}

QLineEdit* CGridHeader::Edit(int column) const
{
    return column >= 0 && column < int(m_edits.size()) ? m_edits[size_t(column)] : nullptr;
}

void CGridHeader::Relayout()
{
    const int frozenWidth = std::min(m_grid.FrozenWidth(), width());
    m_frozenPane->setGeometry(0, m_captionHeight, frozenWidth, m_filterHeight);
    m_scrollPane->setGeometry(frozenWidth, m_captionHeight, std::max(0, width() - frozenWidth), m_filterHeight);
    std::vector<bool> placed(m_edits.size(), false);
    const std::vector<int>& shown = m_grid.ShownColumns();
    for (int index = 0; index < int(shown.size()); ++index) {
        QLineEdit* edit = Edit(shown[size_t(index)]);
        if (!edit)
            continue;
        const bool frozen = index < m_grid.FrozenCount();
        QWidget* pane = frozen ? m_frozenPane : m_scrollPane;
        if (edit->parentWidget() != pane)
            edit->setParent(pane);
        const int left = m_grid.ColumnLeft(index) - (frozen ? 0 : frozenWidth);
        const int columnWidth = m_grid.ColumnWidth(shown[size_t(index)]);
        edit->setGeometry(left + 2, 3, std::max(0, columnWidth - 4), m_filterHeight - 6);
        const bool onScreen = left + columnWidth > 0 && left < pane->width();
        edit->setVisible(onScreen);
        placed[size_t(shown[size_t(index)])] = true;
    }
    for (size_t column = 0; column < m_edits.size(); ++column)
        if (!placed[column])
            m_edits[column]->hide();
    update();
}

int CGridHeader::ColumnAt(int x, bool* resizeEdge) const
{
    const std::vector<int>& shown = m_grid.ShownColumns();
    const int frozenWidth = m_grid.FrozenWidth();
    // Frozen columns cover the scrolled ones, so they are tested first.
    for (int pass = 0; pass < 2; ++pass)
        for (int index = 0; index < int(shown.size()); ++index) {
            const bool frozen = index < m_grid.FrozenCount();
            if (frozen != (pass == 0))
                continue;
            const int left = m_grid.ColumnLeft(index), right = left + m_grid.ColumnWidth(shown[size_t(index)]);
            if (!frozen && right <= frozenWidth)
                continue;
            if (x >= std::max(left, frozen ? 0 : frozenWidth) && x < right + kEdge) {
                if (x >= right - kEdge || x >= right) {
                    if (resizeEdge)
                        *resizeEdge = true;
                    return shown[size_t(index)];
                }
                if (resizeEdge)
                    *resizeEdge = false;
                return shown[size_t(index)];
            }
        }
    return -1;
}

void CGridHeader::PaintCaption(QPainter& painter, int column, const QRect& rect)
{
    const QPalette palette = m_grid.palette();
    const QColor button = palette.color(QPalette::Button);
    const bool dark = button.lightnessF() < 0.5;
    QColor fill = column == m_hover ? (dark ? button.lighter(125) : button.darker(106)) : button;
    painter.fillRect(rect, fill);
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());

    QRect text = rect.adjusted(kPad, 0, -kPad, 0);
    const auto& sort = m_grid.SortColumns();
    auto sorted = sort.find(column);
    if (sorted != sort.end()) {
        // The mark: a small triangle, with its place in the key order when several columns sort.
        const std::vector<std::pair<int, bool>> keys = m_grid.SortKeys();
        int place = 0;
        for (size_t at = 0; at < keys.size(); ++at)
            if (keys[at].first == column)
                place = int(at) + 1;
        const int size = std::max(7, rect.height() / 3);
        const int right = rect.right() - kPad;
        const int middle = rect.center().y();
        QPainterPath triangle;
        if (sorted->second) {
            triangle.moveTo(right - size, middle + size / 3);
            triangle.lineTo(right, middle + size / 3);
            triangle.lineTo(right - size / 2.0, middle - size / 2);
        } else {
            triangle.moveTo(right - size, middle - size / 3);
            triangle.lineTo(right, middle - size / 3);
            triangle.lineTo(right - size / 2.0, middle + size / 2);
        }
        triangle.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(triangle, palette.color(QPalette::Highlight));
        painter.setRenderHint(QPainter::Antialiasing, false);
        int used = size + 4;
        if (keys.size() > 1) {
            QFont small = painter.font();
            small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
            painter.save();
            painter.setFont(small);
            painter.setPen(palette.color(QPalette::ButtonText));
            const QString number = QString::number(place);
            const int width = QFontMetrics(small).horizontalAdvance(number);
            painter.drawText(QRect(right - size - 2 - width, rect.top(), width, rect.height()),
                Qt::AlignVCenter | Qt::AlignRight, number);
            painter.restore();
            used += width + 2;
        }
        text.setRight(text.right() - used);
    }
    painter.setPen(palette.color(QPalette::ButtonText));
    const QString caption = painter.fontMetrics().elidedText(m_grid.ColumnHeader(column), Qt::ElideRight, text.width());
    painter.drawText(
        text, Qt::AlignVCenter | (m_grid.IsColumnRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft), caption);
}

void CGridHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_grid.font());
    const QPalette palette = m_grid.palette();
    painter.fillRect(rect(), palette.color(QPalette::Button));
    painter.fillRect(QRect(0, m_captionHeight, width(), m_filterHeight), palette.color(QPalette::Window));
    const std::vector<int>& shown = m_grid.ShownColumns();
    const int frozenWidth = m_grid.FrozenWidth();
    // Scrolled captions first, clipped at the frozen part; then the frozen ones over them.
    for (int pass = 0; pass < 2; ++pass) {
        painter.save();
        painter.setClipRect(pass == 0 ? QRect(frozenWidth, 0, width(), height()) : QRect(0, 0, frozenWidth, height()));
        for (int index = 0; index < int(shown.size()); ++index) {
            const bool frozen = index < m_grid.FrozenCount();
            if (frozen != (pass == 1))
                continue;
            const int column = shown[size_t(index)];
            const QRect caption(m_grid.ColumnLeft(index), 0, m_grid.ColumnWidth(column), m_captionHeight);
            if (caption.right() < 0 || caption.left() > width())
                continue;
            PaintCaption(painter, column, caption);
            painter.setPen(palette.color(QPalette::Midlight));
            painter.drawLine(caption.right(), m_captionHeight, caption.right(), height());
        }
        painter.restore();
    }
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(0, m_captionHeight - 1, width(), m_captionHeight - 1);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    if (m_grid.FrozenCount() > 0) {
        painter.setPen(QPen(palette.color(QPalette::Dark), 2));
        painter.drawLine(frozenWidth, 0, frozenWidth, height());
    }
}

void CGridHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= m_captionHeight)
        return QWidget::mousePressEvent(event);
    bool edge = false;
    const int column = ColumnAt(int(event->position().x()), &edge);
    if (column < 0)
        return;
    if (edge) {
        m_resizing = column;
        m_resizeStartX = int(event->position().x());
        m_resizeStartWidth = m_grid.ColumnWidth(column);
        return;
    }
    m_pressed = column;
}

void CGridHeader::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CGridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    if (m_resizing >= 0) {
        m_grid.SetColumnWidth(m_resizing, std::max(16, m_resizeStartWidth + x - m_resizeStartX));
        return;
    }
    bool edge = false;
    const int column = event->position().y() < m_captionHeight ? ColumnAt(x, &edge) : -1;
    setCursor(edge && column >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    const int hover = edge ? -1 : column;
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void CGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_resizing >= 0) {
        m_resizing = -1;
        return;
    }
    const int pressed = m_pressed;
    m_pressed = -1;
    if (pressed < 0 || event->button() != Qt::LeftButton)
        return;
    bool edge = false;
    if (ColumnAt(int(event->position().x()), &edge) == pressed && !edge)
        m_grid.DoColumnHeaderClick(pressed);
}

void CGridHeader::leaveEvent(QEvent* event)
{
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

bool CGridHeader::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = help->pos().y() < m_captionHeight ? ColumnAt(help->pos().x()) : -1;
        if (column >= 0)
            QToolTip::showText(help->globalPos(), m_grid.ColumnDescription(column), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
