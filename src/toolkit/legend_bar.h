#pragma once
// The legend pane: one bar for the program's run that explains what the active result window shows. Views
// hand it descriptors; it keeps clones, shows one tab per kind present ("  Text  ", "  Nodes  ", "  Links  ",
// "  Bars  ") and remembers which tab the user chose for each combination of kinds. The drawn legends paint
// a bitmap made once per descriptor and only copy from it while painting and scrolling.

#include "toolkit/legend_descriptors.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPen>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CLegendBar : public QWidget {
    Q_OBJECT
public:
    using enum legend::Kind;
    using CLegendDescriptor = legend::CLegendDescriptor;
    using CTextLegendDescriptor = legend::CTextLegendDescriptor;
    using CNetNodeLegendDescriptor = legend::CNetNodeLegendDescriptor;
    using CNetLinkLegendDescriptor = legend::CNetLinkLegendDescriptor;
    using CBarAreaLegendDescriptor = legend::CBarAreaLegendDescriptor;

    // Flat tabs at the bottom, on the pane's background.
    class CMyTabCtrl : public QTabWidget {
    public:
        explicit CMyTabCtrl(QWidget* parent = nullptr);
    };

    // The short and long texts of a table's legend, one row per pair.
    class CTextLegend : public QTreeWidget {
    public:
        explicit CTextLegend(QWidget* parent = nullptr);
        void Fill(const std::vector<std::pair<QString, QString>>& pairs);
    };

    // A drawn legend: samples beside their labels, in legend order, in one bitmap that scrolls.
    class CGraphLegend : public QAbstractScrollArea {
    public:
        explicit CGraphLegend(QWidget* parent = nullptr);
        // Draws the descriptor into a new bitmap, updates the scroll bars and repaints.
        virtual void Render(const CLegendDescriptor& descriptor) = 0;
        // Null before the first drawing and after a drawing of nothing.
        const QImage& Bitmap() const { return m_bitmap; }

        static QFont LabelFont();
        static QColor Background();
        // A 1-pixel pen of a colour value, dashed, dotted or dash-dotted for lntype 2, 3 or 4, else solid;
        // none for a transparent colour.
        static QPen LinePen(int lncolor, int lntype);

    protected:
        // One entry's band of the work bitmap: from `top`, `height` pixels, its label centred in it.
        struct Row {
            QString label;
            int top = 0;
            int height = 0;
        };
        // A work bitmap filled with the background.
        static QImage WorkBitmap(int width, int height);
        // The legend bitmap: the left `sampleColumn` pixels of the work bitmap and the labels right of
        // them. No rows: no bitmap.
        void SetBitmap(const QImage& work, const std::vector<Row>& rows, int sampleColumn);

        void paintEvent(QPaintEvent* event) override;
        void resizeEvent(QResizeEvent* event) override;
        void wheelEvent(QWheelEvent* event) override;

    private:
        void UpdateScrollBars();

        QImage m_bitmap;
        int m_wheelRest = 0;
    };

    // The node and link legends draw through the net's sample renderer, so they are the net control's
    // windows and reach the bar by registration.
    class CNetNodeLegend;
    class CNetLinkLegend;

    // One bar per bar style, filled and framed as the time-bar control draws it.
    class CBarAreaLegend : public CGraphLegend {
    public:
        using CGraphLegend::CGraphLegend;
        void Render(const CLegendDescriptor& descriptor) override;
    };

    // Makes the drawn legend of a kind; registered at start-up before the bar is made. A kind without a
    // registration keeps an empty page.
    using GraphLegendFactory = std::function<CGraphLegend*(QWidget* parent)>;
    static void RegisterGraphLegend(int kind, GraphLegendFactory factory);

    explicit CLegendBar(QWidget* parent = nullptr);

    // Shows these descriptors (clones are kept); a list equal to the one shown changes nothing.
    void SetLegend(const legend::LegendList& descriptors);
    // Deletes the clones and hides all tabs.
    void ClearLegend();
    // Draws every stored clone into its legend; of a kind given twice the later one wins.
    void RenderLegends();

    CMyTabCtrl* Tabs() const { return m_tabs; }
    CTextLegend* TextLegend() const { return m_text; }
    CGraphLegend* GraphLegend(int kind) const;

private:
    // Maps the kinds shown to the tab the user chose.
    void OnChangeActiveTab(int index);
    std::set<int> ShownKinds() const;

    CMyTabCtrl* m_tabs;
    CTextLegend* m_text;
    std::map<int, CGraphLegend*> m_graphs;  // by kind
    std::vector<std::unique_ptr<CLegendDescriptor>> m_shown;
    std::map<std::set<int>, int> m_tabMemory;
    bool m_showing = false;
};
