#pragma once
// One item of an explorer tree, kept without a widget: the tree window mirrors these items and hands its
// events back to the explorer by item. An item owns what was fetched for it (a category's expansion, a job's or
// step's flow data), so deleting the item frees it.

#include <QString>

#include <memory>
#include <vector>

class CExplorerExpansion;
class CJclNetData;

struct ExplorerItem {
    // Where an item goes among its siblings.
    enum class Place { Last, Sorted, First };

    int kind = 0;
    QString text;
    int image = 0;
    Place place = Place::Last;
    // Document rows (programs, jobs, steps, data sets) or one row of the category's answer (elements).
    std::vector<int> rows;
    // Shows an expand button before it has children (categories).
    bool showsChildren = false;
    bool expandedOnce = false;
    std::unique_ptr<CExplorerExpansion> expansion;
    std::unique_ptr<CJclNetData> flow;
    ExplorerItem* parent = nullptr;
    std::vector<std::unique_ptr<ExplorerItem>> children;

    ExplorerItem();
    ~ExplorerItem();
    ExplorerItem(const ExplorerItem&) = delete;
    ExplorerItem& operator=(const ExplorerItem&) = delete;

    // Inserts at the place the child asks for (sorted: case-insensitive, after equal texts) and returns it.
    ExplorerItem& Add(std::unique_ptr<ExplorerItem> child);
    // Appends children that are already in their order; sorted children must come sorted.
    void AddInOrder(std::vector<std::unique_ptr<ExplorerItem>> items);
    int IndexOf(const ExplorerItem* child) const;
};

std::unique_ptr<ExplorerItem> MakeItem(
    int kind, const QString& text, int image, ExplorerItem::Place place, std::vector<int> rows = {});
