#include "netplan/ui/net_legend_view.h"

#include "netkit/net_renderer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kSampleLeft = 10, kGap = 6, kLineRow = 22, kLineWidth = 100, kAnnotatedLeft = 60;

QFont LabelFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    return font;
}

Qt::PenStyle PenStyleOf(netkit::LineType type)
{
    switch (type) {
    case netkit::LineType::Dashed:
        return Qt::DashLine;
    case netkit::LineType::Dotted:
        return Qt::DotLine;
    case netkit::LineType::DashDotted:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

}  // namespace

CNetLegendView::CNetLegendView(bool links, QWidget* parent) : QAbstractScrollArea(parent), m_links(links)
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void CNetLegendView::SetSamples(std::vector<CNetCtrl::LegendSample> samples)
{
    m_samples = std::move(samples);
    Arrange();
    viewport()->update();
}

void CNetLegendView::Arrange()
{
    m_rows.clear();
    const double ppu = PixelsPerUnit();
    const QFontMetrics metrics(LabelFont());
    // A node's column is its sample and 20 pixels; an annotated link leaves 60 pixels of line on either side
    // of its box; a plain link's line is at least 100 pixels long.
    int y = 0, column = m_links ? kLineWidth : 0, widestLabel = 0;
    for (const CNetCtrl::LegendSample& sample : m_samples) {
        Row row;
        row.top = y;
        row.sample = sample.size * ppu;
        const int width = static_cast<int>(std::ceil(row.sample.width()));
        row.height = sample.size.isEmpty() ? kLineRow : static_cast<int>(std::ceil(row.sample.height()));
        if (!sample.size.isEmpty())
            column = std::max(column, width + (m_links ? 2 * kAnnotatedLeft : 2 * kSampleLeft));
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(sample.label));
        y += row.height + kGap;
        m_rows.push_back(row);
    }
    m_sampleColumn = column;
    m_content = m_samples.empty() ? QSize() : QSize(m_sampleColumn + widestLabel + 20, y);
    UpdateBars();
}

void CNetLegendView::UpdateBars()
{
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_content.width() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, m_content.height() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

void CNetLegendView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateBars();
}

void CNetLegendView::wheelEvent(QWheelEvent* event)
{
    // Whole notches of 20 pixels, partial deltas added up, never against the wheel.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * 20);
    event->accept();
}

void CNetLegendView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const double ppu = PixelsPerUnit();
    painter.setFont(LabelFont());
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const CNetCtrl::LegendSample& sample = m_samples[i];
        const Row& row = m_rows[i];
        if (m_links) {
            QPen pen(sample.line, 1, PenStyleOf(sample.lineType));
            painter.setPen(pen);
            const int middle = row.top + 3 + (sample.size.isEmpty() ? kLineRow / 2 : int(row.sample.height() / 2));
            for (int j = 0; j < sample.thickness; ++j)
                painter.drawLine(kSampleLeft, middle + j, m_sampleColumn, middle + j);
        }
        if (!sample.size.isEmpty()) {
            const double left = m_links ? kAnnotatedLeft : kSampleLeft;
            painter.save();
            painter.translate(left, row.top + 3);
            painter.scale(ppu, ppu);
            netkit::paintNode(painter, QRectF(QPointF(), sample.size), sample.shape, sample.look, ppu,
                netkit::RenderOptions(), false);
            painter.restore();
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(m_sampleColumn + 10, row.top, m_content.width(), row.height + kGap),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sample.label);
    }
}

CNetLegendTabs::CNetLegendTabs(QWidget* parent)
    : CLegendBar(parent), m_nodes(new CNetLegendView(false, this)), m_links(new CNetLegendView(true, this))
{
    AddLegend(CLegendBar::Nodes, m_nodes);
    AddLegend(CLegendBar::Links, m_links);
    ShowRemembered();
}

void CNetLegendTabs::SetLegend(const CNetCtrl& control)
{
    m_nodes->SetSamples(control.GetNodeLegend());
    m_links->SetSamples(control.GetLinkLegend());
}
