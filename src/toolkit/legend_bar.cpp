#include "toolkit/legend_bar.h"

#include "toolkit/colour_names.h"
#include "toolkit/fixed_font.h"
#include "toolkit/themes.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

const char* const kLabels[] = {"  Text  ", "  Nodes  ", "  Links  ", "  Bars  "};
constexpr int kKinds = 4;

std::map<int, CLegendBar::GraphLegendFactory>& Factories()
{
    static std::map<int, CLegendBar::GraphLegendFactory> factories;
    return factories;
}

}  // namespace

void CLegendBar::RegisterGraphLegend(int kind, GraphLegendFactory factory) { Factories()[kind] = std::move(factory); }

CLegendBar::CLegendBar(QWidget* parent) : QWidget(parent), m_tabs(new CMyTabCtrl(this)), m_text(new CTextLegend)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    m_tabs->addTab(m_text, QLatin1String(kLabels[Text]));
    for (int kind : {Nodes, Links, Bars}) {
        const auto factory = Factories().find(kind);
        CGraphLegend* graph = factory != Factories().end() ? factory->second(nullptr)
            : kind == Bars                                 ? new CBarAreaLegend
                                                           : nullptr;
        if (graph)
            m_graphs[kind] = graph;
        m_tabs->addTab(graph ? static_cast<QWidget*>(graph) : new QWidget, QLatin1String(kLabels[kind]));
    }
    for (int kind = 0; kind < kKinds; ++kind)
        m_tabs->setTabVisible(kind, false);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CLegendBar::OnChangeActiveTab);
    connect(&ThemeNotifier::Instance(), &ThemeNotifier::themeChanged, this, &CLegendBar::RenderLegends);
}

CLegendBar::CGraphLegend* CLegendBar::GraphLegend(int kind) const
{
    const auto found = m_graphs.find(kind);
    return found == m_graphs.end() ? nullptr : found->second;
}

std::set<int> CLegendBar::ShownKinds() const
{
    std::set<int> kinds;
    for (const auto& descriptor : m_shown)
        kinds.insert(descriptor->GetKind());
    return kinds;
}

void CLegendBar::SetLegend(const legend::LegendList& descriptors)
{
    const bool same = descriptors.size() == m_shown.size() &&
        std::equal(descriptors.begin(), descriptors.end(), m_shown.begin(),
            [](const CLegendDescriptor* given, const auto& shown) { return given->IsEqual(*shown); });
    if (same)
        return;
    m_showing = true;
    m_shown.clear();
    std::set<int> kinds;
    for (const CLegendDescriptor* descriptor : descriptors)
        kinds.insert(descriptor->GetKind());
    for (int kind = 0; kind < kKinds; ++kind)
        m_tabs->setTabVisible(kind, kinds.count(kind) > 0);
    for (const CLegendDescriptor* descriptor : descriptors)
        m_shown.push_back(descriptor->Clone());
    RenderLegends();
    if (!m_shown.empty()) {
        const auto remembered = m_tabMemory.find(kinds);
        m_tabs->setCurrentIndex(remembered != m_tabMemory.end() ? remembered->second : m_shown.front()->GetKind());
    }
    m_showing = false;
}

void CLegendBar::ClearLegend()
{
    m_showing = true;
    m_shown.clear();
    for (int kind = 0; kind < kKinds; ++kind)
        m_tabs->setTabVisible(kind, false);
    m_showing = false;
}

void CLegendBar::RenderLegends()
{
    for (const auto& descriptor : m_shown) {
        const int kind = descriptor->GetKind();
        if (kind == Text)
            m_text->Fill(static_cast<const CTextLegendDescriptor&>(*descriptor).pairs);
        else if (CGraphLegend* graph = GraphLegend(kind))
            graph->Render(*descriptor);
    }
}

void CLegendBar::OnChangeActiveTab(int index)
{
    // Only the user's choice counts; tabs shown, hidden or restored here move the current tab too.
    if (m_showing || index < 0)
        return;
    m_tabMemory[ShownKinds()] = index;
}

CLegendBar::CMyTabCtrl::CMyTabCtrl(QWidget* parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    setTabsClosable(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

CLegendBar::CTextLegend::CTextLegend(QWidget* parent) : QTreeWidget(parent)
{
    setFont(FixedPitchFont(9));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHeaderLabels({QStringLiteral("Short Text"), QStringLiteral("Long Text")});
    header()->setStretchLastSection(false);
    setColumnWidth(0, 150);
    setColumnWidth(1, 1600);
}

void CLegendBar::CTextLegend::Fill(const std::vector<std::pair<QString, QString>>& pairs)
{
    clear();
    QList<QTreeWidgetItem*> items;
    for (const auto& [shortText, longText] : pairs)
        items << new QTreeWidgetItem(QStringList {shortText, longText});
    addTopLevelItems(items);
}

// The drawn legends.

CLegendBar::CGraphLegend::CGraphLegend(QWidget* parent) : QAbstractScrollArea(parent)
{
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    UpdateScrollBars();
}

QFont CLegendBar::CGraphLegend::LabelFont() { return FixedPitchFont(10); }

QColor CLegendBar::CGraphLegend::Background() { return QApplication::palette().color(QPalette::Base); }

QPen CLegendBar::CGraphLegend::LinePen(int lncolor, int lntype)
{
    const QColor colour = FromColourValue(lncolor);
    if (!colour.isValid())
        return Qt::NoPen;
    const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    return QPen(colour, 1, lntype >= 2 && lntype <= 4 ? styles[lntype - 2] : Qt::SolidLine);
}

QImage CLegendBar::CGraphLegend::WorkBitmap(int width, int height)
{
    QImage work(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    work.fill(Background());
    return work;
}

void CLegendBar::CGraphLegend::SetBitmap(const QImage& work, const std::vector<Row>& rows, int sampleColumn)
{
    m_bitmap = QImage();
    if (!rows.empty()) {
        const QFont font = LabelFont();
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const Row& row : rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.label));
        const int height = rows.back().top + rows.back().height;
        m_bitmap = QImage(widest + sampleColumn + 20, height, QImage::Format_RGB32);
        m_bitmap.fill(Background());
        QPainter painter(&m_bitmap);
        painter.drawImage(QPoint(0, 0), work, QRect(0, 0, sampleColumn, height));
        painter.setFont(font);
        painter.setPen(QApplication::palette().color(QPalette::Text));
        for (const Row& row : rows)
            painter.drawText(QRect(sampleColumn + 10, row.top, m_bitmap.width() - sampleColumn - 10, row.height),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.label);
    }
    UpdateScrollBars();
    viewport()->repaint();
}

void CLegendBar::CGraphLegend::UpdateScrollBars()
{
    // Qt's range is the largest position; it clamps the position and hides a bar that has nothing to scroll.
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_bitmap.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setRange(0, std::max(0, m_bitmap.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
}

void CLegendBar::CGraphLegend::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CLegendBar::CGraphLegend::wheelEvent(QWheelEvent* event)
{
    // Whole notches of 20 pixels; partial deltas add up, so that a fine wheel never scrolls against itself.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * 20);
    event->accept();
}

void CLegendBar::CGraphLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Background());
    if (!m_bitmap.isNull())
        painter.drawImage(QPoint(0, 0), m_bitmap,
            QRect(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size()));
}

void CLegendBar::CBarAreaLegend::Render(const CLegendDescriptor& descriptor)
{
    const auto& bars = static_cast<const CBarAreaLegendDescriptor&>(descriptor);
    std::vector<const CCfgTypes::_DEF::_BARCHART::_AREA::_BAR_STYLE*> styles;
    std::vector<int> positions;
    for (const auto& [id, style] : bars.styles) {
        styles.push_back(&style);
        positions.push_back(style.legend_pos);
    }
    const std::vector<int> order = legend::LegendOrder(positions);
    const int height = std::max(0, bars.bar_height);
    QImage work = WorkBitmap(140, static_cast<int>(order.size()) * (height + 6));
    QPainter painter(&work);
    std::vector<Row> rows;
    int y = 0;
    for (int at : order) {
        const auto& style = *styles[at];
        const int bar = static_cast<int>(height * style.percent_height / 100.0 + 0.5);
        const int top = (height - bar) / 2;
        if (bar > 0) {
            const QColor fill = FromColourValue(style.bgcolor);
            painter.setPen(LinePen(style.lncolor, style.lntype));
            painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush());
            // The frame lies inside the 120 x bar pixels, as the bars of the chart are drawn.
            painter.drawRect(QRect(10, y + 3 + top, 119, bar - 1));
        }
        rows.push_back({style.legend, y, height + 6});
        y += height + 6;
    }
    painter.end();
    SetBitmap(work, rows, 140);
}
