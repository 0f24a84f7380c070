#include "charts/ui/chart_explorer.h"
#include "charts/ui/chart_library_dialog.h"

#include "charts/chart_exchange.h"
#include "config/cfg.h"

#include "foundation/xml.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The chart rows below an item, the item included, from the last to the first as the tree lists them.
void ChartRowsBackwards(QTreeWidgetItem& item, std::vector<QTreeWidgetItem*>& rows)
{
    for (int at = item.childCount() - 1; at >= 0; --at)
        ChartRowsBackwards(*item.child(at), rows);
    if (item.data(0, CChartExplorer::KindRole).toInt() != 0)
        rows.push_back(&item);
}

template <class R> void AddKind(QTreeWidgetItem& kindNode, const ChartMap<R>& map, int kind)
{
    for (const auto& [id, display] : map) {
        auto* displayNode = new QTreeWidgetItem(&kindNode, {display.name});
        displayNode->setFlags(displayNode->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        displayNode->setCheckState(0, Qt::Unchecked);
        for (const auto& entry : display.charts) {
            auto* chart = new QTreeWidgetItem(displayNode, {entry.first});
            chart->setFlags(chart->flags() | Qt::ItemIsUserCheckable);
            chart->setCheckState(0, Qt::Unchecked);
            chart->setData(0, CChartExplorer::KindRole, kind);
            chart->setData(0, CChartExplorer::DisplayRole, id);
            chart->setData(0, CChartExplorer::NameRole, entry.first);
        }
    }
}

}  // namespace

CChartExplorer::CChartExplorer(CCfg& cfg, QWidget* parent) : QDialog(parent), m_cfg(cfg)
{
    setWindowTitle(QStringLiteral("Chart explorer"));
    auto* layout = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(420, 360);
    layout->addWidget(m_tree);
    auto* buttons = new QDialogButtonBox(this);
    m_delete = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    QPushButton* import = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::ActionRole);
    m_export = buttons->addButton(QStringLiteral("Export"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(m_delete, &QPushButton::clicked, this, &CChartExplorer::OnDelete);
    connect(import, &QPushButton::clicked, this, &CChartExplorer::OnImport);
    connect(m_export, &QPushButton::clicked, this, &CChartExplorer::OnExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this] { UpdateButtons(); });
    FillTree();
    UpdateButtons();
    InstallChartHelp(this);
    m_tree->setFocus();
}

void CChartExplorer::FillTree()
{
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("All charts")});
    const Qt::ItemFlags checkable = Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    root->setFlags(root->flags() | checkable);
    const ChartLibrary& charts = m_cfg.m_usr.charts;
    auto kindNode = [&](const char* text) {
        auto* node = new QTreeWidgetItem(root, {QLatin1String(text)});
        node->setFlags(node->flags() | checkable);
        return node;
    };
    AddKind(*kindNode("Line chart"), charts.line, ChartExchange::KindLine);
    AddKind(*kindNode("Pie chart"), charts.pie, ChartExchange::KindPie);
    AddKind(*kindNode("Vertical bar chart"), charts.vbar, ChartExchange::KindVBar);
    AddKind(*kindNode("Horizontal bar chart"), charts.hbar, ChartExchange::KindHBar);
    // Kinds without charts still show a box; the auto tristate of the others follows their children.
    for (int at = 0; at < root->childCount(); ++at)
        if (root->child(at)->childCount() == 0)
            root->child(at)->setCheckState(0, Qt::Unchecked);
    root->setCheckState(0, Qt::Unchecked);
    m_tree->collapseAll();
    root->setExpanded(true);
}

void CChartExplorer::UpdateButtons()
{
    std::vector<QTreeWidgetItem*> rows;
    ChartRowsBackwards(*m_tree->invisibleRootItem(), rows);
    bool checked = false;
    for (const QTreeWidgetItem* row : rows)
        checked = checked || row->checkState(0) == Qt::Checked;
    m_delete->setEnabled(checked);
    m_export->setEnabled(checked);
}

void CChartExplorer::OnDelete()
{
    std::vector<QTreeWidgetItem*> rows;
    ChartRowsBackwards(*m_tree->invisibleRootItem(), rows);
    {
        const QSignalBlocker quiet(m_tree);
        for (QTreeWidgetItem* row : rows) {
            if (row->checkState(0) != Qt::Checked)
                continue;
            ChartExchange::DeleteChart(m_cfg.m_usr.charts, row->data(0, KindRole).toInt(),
                row->data(0, DisplayRole).toString(), row->data(0, NameRole).toString());
            QTreeWidgetItem* display = row->parent();
            delete row;
            if (display && display->childCount() == 0)
                delete display;
        }
        // Nothing stays checked: the kinds and the root lose their marks too.
        QTreeWidgetItem* root = m_tree->topLevelItem(0);
        if (root) {
            for (int at = 0; at < root->childCount(); ++at)
                if (root->child(at)->childCount() == 0)
                    root->child(at)->setCheckState(0, Qt::Unchecked);
            if (root->checkState(0) == Qt::Checked)
                root->setCheckState(0, Qt::Unchecked);
        }
    }
    m_cfg.SaveUserXml();
    UpdateButtons();
}

void CChartExplorer::OnExport()
{
    // From the last row to the first; a display's element is made when its first checked chart is met.
    auto root = ChartExchange::NewRoot();
    std::map<QString, CXmlSection*> displays;
    std::vector<QTreeWidgetItem*> rows;
    ChartRowsBackwards(*m_tree->invisibleRootItem(), rows);
    for (const QTreeWidgetItem* row : rows) {
        if (row->checkState(0) != Qt::Checked)
            continue;
        const QString id = row->data(0, DisplayRole).toString();
        CXmlSection*& display = displays[id];
        if (!display)
            display = &ChartExchange::AddDisplay(*root, id, row->parent()->text(0));
        ChartExchange::ExportChart(
            *display, m_cfg.m_usr.charts, row->data(0, KindRole).toInt(), id, row->data(0, NameRole).toString());
    }
    ChartExchange::ExportToChosenFile(*root);
}

void CChartExplorer::OnImport()
{
    ImportCharts(m_cfg, this, [this] { FillTree(); });
    UpdateButtons();
}
