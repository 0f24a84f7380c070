// The grid's rows as printed pages: the shown columns in display order, scaled from screen to printer, split
// into bands of columns when they are wider than a page; every page repeats the title and the captions and
// ends with its number. The pages hold all shown rows in display order.

#include "tables/ui/tab_grid_ctrl.h"

#include "toolkit/printing.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class GridPrintSource : public PrintSource {
public:
    GridPrintSource(const CTabGridCtrlVirt& grid, QString title) : m_grid(grid), m_title(std::move(title)) { }
    QString Title() const override { return m_title; }

    int Paginate(QPainter& painter, const QRect& page) override
    {
        painter.setFont(m_grid.font());
        const QFontMetrics metrics(m_grid.font(), painter.device());
        m_lineHeight = metrics.height() + metrics.height() / 3;
        const QScreen* screen = m_grid.screen();
        const double screenDpi = screen ? screen->logicalDotsPerInchX() : 96.0;
        m_scale = painter.device()->logicalDpiX() / std::max(1.0, screenDpi);
        m_bands.clear();
        std::vector<int> band;
        int used = 0;
        for (int column : m_grid.ShownColumns()) {
            const int width = std::max(1, int(m_grid.ColumnWidth(column) * m_scale));
            if (!band.empty() && used + width > page.width()) {
                m_bands.push_back(band);
                band.clear();
                used = 0;
            }
            band.push_back(column);
            used += width;
        }
        if (!band.empty() || m_bands.empty())
            m_bands.push_back(band);
        // Title, a blank, the captions; the page number at the bottom.
        m_perPage = std::max(1, page.height() / std::max(1, m_lineHeight) - 4);
        const int rows = m_grid.GetRowCount();
        m_rowPages = std::max(1, (rows + m_perPage - 1) / m_perPage);
        return m_rowPages * int(m_bands.size());
    }

    void PaintPage(QPainter& painter, int page, const QRect& area) override
    {
        const std::vector<int>& band = m_bands[size_t(page / m_rowPages)];
        const int firstRow = (page % m_rowPages) * m_perPage;
        QFont font = m_grid.font();
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        int y = area.top();
        painter.drawText(QRect(area.left(), y, area.width(), m_lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(m_title, Qt::ElideRight, area.width()));
        y += 2 * m_lineHeight;
        const QPen rule(QColor(160, 160, 160), 0);
        auto paintRow = [&](auto textOf, bool caption) {
            int x = area.left();
            if (caption)
                painter.fillRect(QRect(x, y, area.width(), m_lineHeight), QColor(229, 229, 229));
            for (int column : band) {
                const int width = std::max(1, int(m_grid.ColumnWidth(column) * m_scale));
                const QRect cell(x, y, width, m_lineHeight);
                const int pad = std::max(1, int(4 * m_scale));
                const QRect inner = cell.adjusted(pad, 0, -pad, 0);
                const QString text = painter.fontMetrics().elidedText(textOf(column), Qt::ElideRight, inner.width());
                painter.setPen(Qt::black);
                painter.drawText(inner,
                    Qt::AlignVCenter | (m_grid.IsColumnRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft), text);
                painter.setPen(rule);
                painter.drawRect(cell);
                x += width;
            }
            y += m_lineHeight;
        };
        paintRow([&](int column) { return m_grid.ColumnHeader(column); }, true);
        painter.setFont(font);
        const int lastRow = std::min(m_grid.GetRowCount(), firstRow + m_perPage);
        for (int row = firstRow; row < lastRow; ++row)
            paintRow([&](int column) { return m_grid.CellText(row, column); }, false);
        painter.setPen(Qt::black);
        painter.drawText(QRect(area.left(), area.bottom() - m_lineHeight, area.width(), m_lineHeight),
            Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("Page %1 of %2").arg(page + 1).arg(m_rowPages * int(m_bands.size())));
    }

private:
    const CTabGridCtrlVirt& m_grid;
    QString m_title;
    std::vector<std::vector<int>> m_bands;
    double m_scale = 1;
    int m_lineHeight = 1;
    int m_perPage = 1;
    int m_rowPages = 1;
};

}  // namespace

std::unique_ptr<PrintSource> CTabGridCtrlVirt::PrintPages(const QString& title)
{
    return std::make_unique<GridPrintSource>(*this, title);
}
