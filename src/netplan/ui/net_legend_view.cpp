#include "netplan/ui/net_legend_view.h"

#include "netkit/net_renderer.h"
#include "netplan/net_ctrl.h"
#include "netplan/net_sample.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using Net = CCfgTypes::_DEF::_NETPLAN;

constexpr int kSampleWidth = 500, kSampleHeight = 200, kRowAllowance = 206, kLineRow = 22;

template <class Definition> std::vector<int> OrderOf(const std::vector<Definition>& definitions)
{
    std::vector<int> positions;
    for (const Definition& definition : definitions)
        positions.push_back(definition.legend_pos);
    return legend::LegendOrder(positions);
}

// A drawn sample, its size in pixels within the sample bitmap's 500 x 200.
struct DrawnSample {
    netplan::NodeSample sample;
    QSize pixels;
};

std::optional<DrawnSample> SampleOf(const Net::_NODE& node, const CCfgTypes::_DEF::_COLUMNS& columns,
    const legend::FieldLabels& labels, TextMeasurer& measurer, double ppu)
{
    const auto text = [&](const QString& field) { return netplan::SampleFieldText(field, labels, columns); };
    auto sample = netplan::MakeNodeSample(node, node.layout.m_rows, text, measurer);
    if (!sample)
        return std::nullopt;
    const QSize pixels(std::min(kSampleWidth, static_cast<int>(std::ceil(sample->bounds.width() * ppu))),
        std::min(kSampleHeight, static_cast<int>(std::ceil(sample->bounds.height() * ppu))));
    return DrawnSample {std::move(*sample), pixels};
}

// Draws a sample with its top left at `at`, on the background, clipped to its pixels.
void Paint(QPainter& painter, const DrawnSample& drawn, QPoint at, double ppu)
{
    const QRect box(at, drawn.pixels);
    painter.save();
    painter.fillRect(box, CLegendBar::CGraphLegend::Background());
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(at);
    painter.scale(ppu, ppu);
    netkit::paintNode(painter, QRectF(QPointF(), drawn.sample.bounds), drawn.sample.shape, drawn.sample.look, ppu,
        netkit::RenderOptions(), false);
    painter.restore();
}

}  // namespace

CLegendBar::CNetNodeLegend::CNetNodeLegend(QWidget* parent) : CGraphLegend(parent) { }

void CLegendBar::CNetNodeLegend::Render(const CLegendDescriptor& descriptor)
{
    const auto& legend = static_cast<const CNetNodeLegendDescriptor&>(descriptor);
    const double ppu = logicalDpiX() / 2540.0;
    const std::vector<int> order = OrderOf(legend.nodes);
    QImage work = WorkBitmap(kSampleWidth + 20, static_cast<int>(order.size()) * kRowAllowance);
    QPainter painter(&work);
    std::vector<Row> rows;
    int y = 0, widest = 0;
    for (int at : order) {
        const Net::_NODE& node = legend.nodes[at];
        const auto drawn = SampleOf(node, legend.columns, legend.labels, m_measurer, ppu);
        if (!drawn)
            continue;
        Paint(painter, *drawn, QPoint(10, y + 3), ppu);
        rows.push_back({node.id, y, drawn->pixels.height() + 6});
        widest = std::max(widest, drawn->pixels.width());
        y += drawn->pixels.height() + 6;
    }
    painter.end();
    SetBitmap(work, rows, widest + 20);
}

CLegendBar::CNetLinkLegend::CNetLinkLegend(QWidget* parent) : CGraphLegend(parent) { }

void CLegendBar::CNetLinkLegend::Render(const CLegendDescriptor& descriptor)
{
    const auto& legend = static_cast<const CNetLinkLegendDescriptor&>(descriptor);
    const double ppu = logicalDpiX() / 2540.0;
    const std::vector<int> order = OrderOf(legend.links);
    constexpr int kWidth = 620;
    QImage work = WorkBitmap(kWidth, static_cast<int>(order.size()) * kRowAllowance);
    QPainter painter(&work);
    painter.setBackgroundMode(Qt::TransparentMode);
    std::vector<Row> rows;
    int y = 0, column = 0;
    for (int at : order) {
        const Net::_LINK& link = legend.links[at];
        const int thickness = std::clamp(link.thickness, 1, 4);
        painter.setPen(LinePen(link.lncolor, link.lntype));
        std::optional<DrawnSample> drawn;
        if (!link.layout.GetText().isEmpty())
            drawn = SampleOf(CNetCtrl::AnnotationNode(link), legend.columns, legend.labels, m_measurer, ppu);
        int height = kLineRow;
        if (drawn) {
            // The line runs through the middle of the annotation box, which covers it.
            height = drawn->pixels.height();
            for (int j = 0; j < thickness; ++j)
                painter.drawLine(10, y + 3 + height / 2 + j, kWidth, y + 3 + height / 2 + j);
            Paint(painter, *drawn, QPoint(60, y + 3), ppu);
            column = std::max(column, drawn->pixels.width() + 120);
        } else {
            for (int j = 0; j < thickness; ++j)
                painter.drawLine(10, y + 3 + kLineRow / 2 + j, 10 + kSampleWidth, y + 3 + kLineRow / 2 + j);
            column = std::max(column, 100);
        }
        rows.push_back({link.id, y, height + 6});
        y += height + 6;
    }
    painter.end();
    SetBitmap(work, rows, column);
}

void RegisterNetLegends()
{
    CLegendBar::RegisterGraphLegend(
        CLegendBar::Nodes, [](QWidget* parent) { return new CLegendBar::CNetNodeLegend(parent); });
    CLegendBar::RegisterGraphLegend(
        CLegendBar::Links, [](QWidget* parent) { return new CLegendBar::CNetLinkLegend(parent); });
}
