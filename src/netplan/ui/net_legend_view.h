#pragma once
// The node and link legends of a net: each sample drawn by the net's own painter beside its label, in rows
// that scroll. CNetLegendTabs puts the two on the tabs "  Nodes  " and "  Links  ", for the legend pane.

#include "netplan/net_ctrl.h"
#include "toolkit/legend_bar.h"

#include <QAbstractScrollArea>

class CNetLegendView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CNetLegendView(bool links, QWidget* parent = nullptr);
    void SetSamples(std::vector<CNetCtrl::LegendSample> samples);
    // The rows' total size in pixels.
    QSize ContentSize() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Row {
        int top = 0;
        int height = 0;
        QSizeF sample;  // pixels
    };
    double PixelsPerUnit() const { return logicalDpiX() / 2540.0; }
    void Arrange();
    void UpdateBars();

    bool m_links;
    std::vector<CNetCtrl::LegendSample> m_samples;
    std::vector<Row> m_rows;
    int m_sampleColumn = 0;
    QSize m_content;
    int m_wheelRest = 0;
};

class CNetLegendTabs : public CLegendBar {
    Q_OBJECT
public:
    explicit CNetLegendTabs(QWidget* parent = nullptr);
    // Shows the control's legends, keeping the tab the user chose last.
    void SetLegend(const CNetCtrl& control);
    CNetLegendView* Nodes() const { return m_nodes; }
    CNetLegendView* Links() const { return m_links; }

private:
    CNetLegendView* m_nodes;
    CNetLegendView* m_links;
};
