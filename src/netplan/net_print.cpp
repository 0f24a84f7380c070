// Printing a net over pages: thumbnails, single pages for a print loop or preview, and whole print jobs.

#include "netplan/net_ctrl.h"
#include "netplan/wait_cursor.h"

#include "foundation/message_boxes.h"

#include <QPainter>

namespace {

// Margins in 1/100 mm.
constexpr double kThumbnailMargin = 500, kPageMargin = 1000, kPrintMargin = 500;

QRectF Inset(const QRectF& page, double margin, double dpi)
{
    const double pixels = margin / 2540.0 * dpi;
    return page.adjusted(pixels, pixels, -pixels, -pixels);
}

// Breaks follow the whole sheet, so that a printer's own margins move none of them away from the thumbnails'.
double PaperProportion(const QPaintDevice* device, const QRectF& page)
{
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device)) {
        const QRectF sheet = paged->pageLayout().fullRect();
        if (sheet.width() > 0 && sheet.height() > 0)
            return sheet.width() / sheet.height();
    }
    return page.width() / std::max(1.0, page.height());
}

}  // namespace

QString CNetCtrl::PageTitle(const _PRINT_SETTINGS& settings, int row, int column)
{
    QString title = settings.title;
    if (settings.pageNumbers)
        title += QStringLiteral(" - page {ROW}.{COLUMN}");
    qsizetype start = 0;
    while (start < title.size() && (title[start] == QLatin1Char('-') || title[start] == QLatin1Char(' ')))
        ++start;
    return netkit::pageTitle(title.mid(start), row, column);
}

netkit::PageSplit CNetCtrl::SplitPages(int across, int down, bool noCut, double proportion) const
{
    std::vector<QRectF> nodes;
    nodes.reserve(m_scene.nodes.size());
    for (const netkit::SceneNode& node : m_scene.nodes)
        nodes.push_back(node.rect);
    return netkit::splitPages(m_scene.extent, proportion, across, down, noCut, nodes);
}

namespace {

// Draws a page of the split into `area` (device units), under a title when there is one.
void DrawPage(QPainter& painter, const netkit::NetScene& scene, const netkit::RenderOptions& options,
    const netkit::PageSplit& split, int row, int column, QRectF area, const QString& title, int titleSize, double dpi)
{
    if (!title.isEmpty()) {
        QFont font = painter.font();
        font.setPointSizeF(titleSize > 0 ? titleSize : 10);
        painter.save();
        painter.setFont(font);
        const double height = QFontMetricsF(font, painter.device()).height() * 1.6;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), area.top(), area.width(), height), Qt::AlignCenter, title);
        painter.restore();
        area.setTop(area.top() + height + dpi / 25.4 * 2);
    }
    painter.save();
    painter.setClipRect(area);
    painter.setTransform(split.transform(row, column, area), true);
    netkit::RenderOptions page = options;
    page.fillBackground = false;
    netkit::renderNet(painter, scene, page, split.source(row, column));
    painter.restore();
}

}  // namespace

bool CNetCtrl::RenderPageThumbnail(
    QPainter& painter, int across, int down, int column, int row, bool noCut, int width, int height) const
{
    // Thumbnails are about 96 dpi.
    return RenderPageThumbnail(painter, SplitPages(across, down, noCut, height > 0 ? double(width) / height : 1),
        column, row, width, height, 96);
}

bool CNetCtrl::RenderPageThumbnail(
    QPainter& painter, const netkit::PageSplit& split, int column, int row, int width, int height, double dpi) const
{
    if (!split.exists(row, column))
        return false;
    DrawPage(painter, m_scene, RenderOptions(), split, row, column,
        Inset(QRectF(0, 0, width, height), kThumbnailMargin, dpi), QString(), 0, dpi);
    return true;
}

void CNetCtrl::PrintPage(QPainter& painter, const QRectF& page, double dpi, int number) const
{
    if (!m_print || number < 1 || number > static_cast<int>(m_print->pages.size()))
        return;
    const auto [row, column] = m_print->pages[number - 1];
    const netkit::PageSplit split =
        SplitPages(m_print->across, m_print->down, m_print->noCut, PaperProportion(painter.device(), page));
    if (!split.exists(row, column))
        return;
    DrawPage(painter, m_scene, RenderOptions(), split, row, column, Inset(page, kPageMargin, dpi),
        PageTitle(*m_print, row, column), m_print->titleSize, dpi);
}

bool CNetCtrl::PrintChart(QPagedPaintDevice& device, int copies, bool oneJob) const
{
    if (!m_print || copies < 1)
        return true;
    WaitCursor wait(m_host && m_host->HasWindow());
    const QRectF page(0, 0, device.width(), device.height());
    const double dpi = device.logicalDpiX();
    const netkit::PageSplit split =
        SplitPages(m_print->across, m_print->down, m_print->noCut, PaperProportion(&device, page));
    // Every copy is a print job of its own, so that a printer collates them whatever it can do itself. A file
    // holds one job only, so there the copies follow each other in it.
    const int jobs = oneJob ? 1 : copies;
    const int copiesPerJob = oneJob ? copies : 1;
    for (int job = 0; job < jobs; ++job) {
        QPainter painter;
        bool ok = painter.begin(&device);
        bool first = true;
        for (int copy = 0; ok && copy < copiesPerJob; ++copy)
            for (auto pages = m_print->pages.begin(); ok && pages != m_print->pages.end(); ++pages) {
                const auto [row, column] = *pages;
                if (!split.exists(row, column))
                    continue;
                ok = first || device.newPage();
                first = false;
                if (ok)
                    DrawPage(painter, m_scene, RenderOptions(), split, row, column, Inset(page, kPrintMargin, dpi),
                        PageTitle(*m_print, row, column), m_print->titleSize, dpi);
            }
        if (painter.isActive())
            ok = painter.end() && ok;
        if (!ok) {
            CQoTools::MessageBoxError(QStringLiteral("Failed to print the netplan."));
            return false;
        }
    }
    return true;
}
