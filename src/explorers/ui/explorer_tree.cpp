#include "explorers/ui/explorer_tree.h"

#include "conversation/ui/lncmd_menu.h"
#include "toolkit/icons.h"
#include "toolkit/small_controls.h"

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

CExplorerTree::CExplorerTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionOnRightPress(this);  // so only the selected item has a menu, and the view shown stays
    setExpandsOnDoubleClick(true);
    // Long names are cut at the pane's edge rather than scrolled to: the one column is as wide as the pane,
    // so there is nothing to scroll sideways to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(this, &QTreeWidget::itemExpanded, this, &CExplorerTree::OnExpanded);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CExplorerTree::OnSelectionChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnDoubleClicked(item); });
    connect(this, &QWidget::customContextMenuRequested, this, &CExplorerTree::OnContextMenu);
}

void CExplorerTree::SetExplorer(CExplorer* explorer)
{
    clear();
    m_models.clear();
    m_items.clear();
    m_explorer = explorer;
    if (!explorer)
        return;
    QList<QTreeWidgetItem*> top;
    top.reserve(qsizetype(explorer->Root().children.size()));
    for (const auto& child : explorer->Root().children)
        top.push_back(MakeItem(*child));
    addTopLevelItems(top);
}

int CExplorerTree::ShownItemsWidth() const
{
    return sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QTreeWidgetItem* CExplorerTree::MakeItem(const ExplorerItem& item)
{
    auto* made = new QTreeWidgetItem(QStringList {item.text});
    made->setIcon(0, Icons::ApplicationImage(item.image));
    made->setToolTip(0, item.text);
    if (!item.children.empty() || (item.showsChildren && !item.expandedOnce))
        made->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    else
        made->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    m_models[made] = const_cast<ExplorerItem*>(&item);
    m_items[&item] = made;
    return made;
}

QTreeWidgetItem* CExplorerTree::ItemOf(const ExplorerItem* item) const
{
    const auto found = m_items.find(item);
    return found == m_items.end() ? nullptr : found->second;
}

ExplorerItem* CExplorerTree::ModelOf(QTreeWidgetItem* item) const
{
    const auto found = m_models.find(item);
    return found == m_models.end() ? nullptr : found->second;
}

void CExplorerTree::Materialize(QTreeWidgetItem* item)
{
    ExplorerItem* model = ModelOf(item);
    if (!model || item->childCount() > 0 || model->children.empty())
        return;
    QList<QTreeWidgetItem*> children;
    children.reserve(qsizetype(model->children.size()));
    for (const auto& child : model->children)
        children.push_back(MakeItem(*child));
    item->addChildren(children);
}

void CExplorerTree::ChildrenAdded(ExplorerItem& parent)
{
    if (QTreeWidgetItem* item = ItemOf(&parent)) {
        Materialize(item);
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

void CExplorerTree::Forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(item->child(i));
    if (ExplorerItem* model = ModelOf(item))
        m_items.erase(model);
    m_models.erase(item);
}

void CExplorerTree::ItemRemoving(ExplorerItem& model)
{
    QTreeWidgetItem* item = ItemOf(&model);
    if (!item)
        return;
    Forget(item);
    item->setHidden(true);
    // Deleting an item inside its own expansion signal would pull it from under the tree's walk.
    QTimer::singleShot(0, this, [item] { delete item; });
}

void CExplorerTree::OnExpanded(QTreeWidgetItem* item)
{
    ExplorerItem* model = ModelOf(item);
    if (!model || !m_explorer)
        return;
    if (!model->expandedOnce) {
        if (!m_explorer->HandleFirstExpand(*model))
            return;  // the explorer removed it
        model->expandedOnce = true;
    }
    Materialize(item);
    if (model->children.empty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CExplorerTree::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    ExplorerItem* model = selected.isEmpty() ? nullptr : ModelOf(selected.front());
    if (model && m_explorer)
        m_explorer->HandleSelChange(*model);
}

void CExplorerTree::OnDoubleClicked(QTreeWidgetItem* item)
{
    // Items the explorer handles (elements, data sets) have no children, so the tree's own toggle does nothing.
    if (ExplorerItem* model = ModelOf(item); model && m_explorer)
        m_explorer->HandleDblClk(*model);
}

int CExplorerTree::ExecMenu(const ExplorerItem& item, const QPoint& global)
{
    const ExplorerMenu entries = m_explorer->MenuFor(item);
    if (entries.Empty())
        return 0;
    QMenu menu(this);
    for (const auto& [id, text] : entries.entries)
        menu.addAction(text)->setData(id);
    if (entries.commands) {
        if (!menu.isEmpty())
            menu.addSeparator();
        FillLnCmdMenu(menu, *entries.commands, {});
    }
    if (menu.isEmpty())
        return 0;
    const QAction* chosen = menu.exec(global);
    return chosen ? chosen->data().toInt() : 0;
}

void CExplorerTree::OnContextMenu(const QPoint& at)
{
    QTreeWidgetItem* item = itemAt(at);
    ExplorerItem* model = item ? ModelOf(item) : nullptr;
    // Only the selected item has a menu.
    if (!model || !m_explorer || !item->isSelected())
        return;
    const int command = ExecMenu(*model, viewport()->mapToGlobal(at));
    if (command > 0 && ModelOf(item) == model)
        m_explorer->HandleMenuCommand(*model, command);
}
