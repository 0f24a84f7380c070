#pragma once
// The node and link legends of the legend pane: every definition drawn by the net's own sample renderer,
// so that the legend shows nodes and links exactly as the net does. RegisterNetLegends hands them to the
// pane; the application calls it at start-up.

#include "netplan/net_format.h"
#include "toolkit/legend_bar.h"

class CLegendBar::CNetNodeLegend : public CLegendBar::CGraphLegend {
public:
    explicit CNetNodeLegend(QWidget* parent = nullptr);
    void Render(const CLegendDescriptor& descriptor) override;

private:
    TextMeasurer m_measurer;
};

class CLegendBar::CNetLinkLegend : public CLegendBar::CGraphLegend {
public:
    explicit CNetLinkLegend(QWidget* parent = nullptr);
    void Render(const CLegendDescriptor& descriptor) override;

private:
    TextMeasurer m_measurer;
};

void RegisterNetLegends();
