#pragma once
// The tree pane of an explorer window. It mirrors the explorer's items lazily: an item's children become
// tree items the first time it is expanded, so a library of thousands of jobs costs its top level only. Its
// events go back to the explorer by item; Qt cannot veto an expansion, so an item the explorer removed while
// it was being expanded leaves the tree once the signal has returned.

#include "explorers/explorer.h"

#include <QTreeWidget>

#include <unordered_map>

class CExplorerTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CExplorerTree(QWidget* parent = nullptr);

    // Shows the explorer's items; the explorer outlives the tree's use of it.
    void SetExplorer(CExplorer* explorer);
    CExplorer* Explorer() const { return m_explorer; }
    // The tree item of an explorer item, or none while its parent was never expanded.
    QTreeWidgetItem* ItemOf(const ExplorerItem* item) const;
    ExplorerItem* ModelOf(QTreeWidgetItem* item) const;

    // The explorer's mirror calls, forwarded by the view's explorer host.
    void ChildrenAdded(ExplorerItem& parent);
    void ItemRemoving(ExplorerItem& item);

    // The width that shows the items now shown in full, with the tree's frame and scroll bar.
    int ShownItemsWidth() const;

    // The popup of an item at a global point; returns the command chosen, 0 for none.
    int ExecMenu(const ExplorerItem& item, const QPoint& global);

private:
    QTreeWidgetItem* MakeItem(const ExplorerItem& item);
    void Materialize(QTreeWidgetItem* item);
    void OnExpanded(QTreeWidgetItem* item);
    void OnSelectionChanged();
    void OnDoubleClicked(QTreeWidgetItem* item);
    void OnContextMenu(const QPoint& at);
    void Forget(QTreeWidgetItem* item);

    CExplorer* m_explorer = nullptr;
    std::unordered_map<QTreeWidgetItem*, ExplorerItem*> m_models;
    std::unordered_map<const ExplorerItem*, QTreeWidgetItem*> m_items;
};
