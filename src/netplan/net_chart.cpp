#include "netplan/net_chart.h"

namespace netplan {

namespace {

// The sixteen named colours at their fixed palette places, as 0xRRGGBB.
constexpr QRgb kNamed[] = {0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000, 0x808080,
    0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xC0C0C0};

}  // namespace

const QString& DataContainer::Entry(int number) const
{
    static const QString empty;
    return number >= 0 && number < static_cast<int>(entries.size()) ? entries[number] : empty;
}

void DataContainer::Set(int number, const QString& text)
{
    if (number < 0)
        return;
    if (number >= static_cast<int>(entries.size()))
        entries.resize(number + 1);
    entries[number] = text;
}

NetChart::NetChart()
{
    m_palette.push_back(Qt::transparent);
    for (QRgb rgb : kNamed)
        m_palette.push_back(QColor::fromRgb(rgb));
}

void NetChart::SetColor(int index, const QColor& colour)
{
    if (index < 0)
        return;
    if (index >= static_cast<int>(m_palette.size()))
        m_palette.resize(index + 1, Qt::black);
    m_palette[index] = colour;
}

QColor NetChart::Color(int index) const
{
    return index >= 0 && index < static_cast<int>(m_palette.size()) ? m_palette[index] : QColor(Qt::black);
}

int NetChart::AddFormat(ChartFormat format)
{
    m_formats.push_back(std::move(format));
    return FormatCount();
}

int NetChart::AddHighlight(const ChartHighlight& highlight)
{
    m_highlights.push_back(highlight);
    return HighlightCount();
}

int NetChart::AddNode(ChartNode node)
{
    m_nodes.push_back(std::move(node));
    return NodeCount();
}

int NetChart::AddLink(const ChartLink& link)
{
    m_links.push_back(link);
    return LinkCount();
}

int NetChart::AddCluster(ChartCluster cluster)
{
    m_clusters.push_back(std::move(cluster));
    return ClusterCount() - 1;
}

}  // namespace netplan
