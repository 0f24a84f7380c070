#include "toolkit/legend_bar.h"

#include "toolkit/fixed_font.h"

#include <QHeaderView>
#include <QTabBar>

#include <algorithm>
#include <map>

namespace {

const char* const kLabels[] = {"  Text  ", "  Nodes  ", "  Links  ", "  Bars  "};

// The set of kinds shown -> the kind of the tab the user chose; lives as long as the program.
std::map<std::vector<int>, int>& TabMemory()
{
    static std::map<std::vector<int>, int> memory;
    return memory;
}

}  // namespace

CLegendBar::CLegendBar(QWidget* parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    connect(this, &QTabWidget::currentChanged, this, &CLegendBar::OnChangeActiveTab);
}

void CLegendBar::AddLegend(Kind kind, QWidget* page)
{
    const auto known = std::find(m_kinds.begin(), m_kinds.end(), kind);
    m_restoring = true;
    if (known != m_kinds.end()) {
        const int at = static_cast<int>(known - m_kinds.begin());
        delete widget(at);
        insertTab(at, page, QLatin1String(kLabels[kind]));
    } else {
        m_kinds.push_back(kind);
        addTab(page, QLatin1String(kLabels[kind]));
    }
    m_restoring = false;
}

void CLegendBar::ShowRemembered()
{
    if (m_kinds.empty())
        return;
    std::vector<int> set = m_kinds;
    std::sort(set.begin(), set.end());
    const auto found = TabMemory().find(set);
    const int kind = found == TabMemory().end() ? m_kinds.front() : found->second;
    const auto at = std::find(m_kinds.begin(), m_kinds.end(), kind);
    m_restoring = true;
    setCurrentIndex(at == m_kinds.end() ? 0 : static_cast<int>(at - m_kinds.begin()));
    m_restoring = false;
}

void CLegendBar::OnChangeActiveTab(int index)
{
    if (m_restoring || index < 0 || index >= static_cast<int>(m_kinds.size()))
        return;
    std::vector<int> set = m_kinds;
    std::sort(set.begin(), set.end());
    TabMemory()[set] = m_kinds[index];
}

CLegendBar::CTextLegend::CTextLegend(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent)
    : QTreeWidget(parent)
{
    setFont(FixedPitchFont(9));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHeaderLabels({QStringLiteral("Short Text"), QStringLiteral("Long Text")});
    header()->setStretchLastSection(false);
    setColumnWidth(0, 150);
    setColumnWidth(1, 1600);
    QList<QTreeWidgetItem*> items;
    for (const auto& [shortText, longText] : pairs)
        items << new QTreeWidgetItem(QStringList {shortText, longText});
    addTopLevelItems(items);
}
