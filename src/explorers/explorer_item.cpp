#include "explorers/explorer_item.h"

#include "explorers/expansion.h"
#include "explorers/jcl_flow.h"

#include <algorithm>

ExplorerItem::ExplorerItem() = default;
ExplorerItem::~ExplorerItem() = default;

ExplorerItem& ExplorerItem::Add(std::unique_ptr<ExplorerItem> child)
{
    child->parent = this;
    auto at = children.end();
    if (child->place == Place::First) {
        at = children.begin();
    } else if (child->place == Place::Sorted) {
        // Among the sorted siblings only: a first item stays first, items appended last stay last.
        auto begin = std::find_if(children.begin(), children.end(),
            [](const std::unique_ptr<ExplorerItem>& item) { return item->place != Place::First; });
        auto end = std::find_if(begin, children.end(),
            [](const std::unique_ptr<ExplorerItem>& item) { return item->place == Place::Last; });
        at = std::upper_bound(begin, end, child,
            [](const auto& a, const auto& b) { return QString::compare(a->text, b->text, Qt::CaseInsensitive) < 0; });
    }
    return **children.insert(at, std::move(child));
}

void ExplorerItem::AddInOrder(std::vector<std::unique_ptr<ExplorerItem>> items)
{
    children.reserve(children.size() + items.size());
    for (auto& item : items) {
        item->parent = this;
        children.push_back(std::move(item));
    }
}

int ExplorerItem::IndexOf(const ExplorerItem* child) const
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child)
            return int(i);
    return -1;
}

std::unique_ptr<ExplorerItem> MakeItem(
    int kind, const QString& text, int image, ExplorerItem::Place place, std::vector<int> rows)
{
    auto item = std::make_unique<ExplorerItem>();
    item->kind = kind;
    item->text = text;
    item->image = image;
    item->place = place;
    item->rows = std::move(rows);
    return item;
}
