#include "shell/workspace_model.h"

#include <algorithm>
#include <map>

namespace workspace {

bool SaveOrRestore(WorkspaceStore& store, const std::function<void()>& change)
{
    const std::any before = store.Snapshot();
    change();
    if (store.Save())
        return true;
    store.Restore(before);
    return false;
}

int BarModel::MoveUp(int index)
{
    if (!CanMoveUp(index))
        return -1;
    std::swap(m_items[size_t(index)], m_items[size_t(index - 1)]);
    m_modified = true;
    return index - 1;
}

int BarModel::MoveDown(int index)
{
    if (!CanMoveDown(index))
        return -1;
    std::swap(m_items[size_t(index)], m_items[size_t(index + 1)]);
    m_modified = true;
    return index + 1;
}

void BarModel::Sort(bool ascending)
{
    auto key = [this](const Display& item) { return convert ? convert(ItemText(item)) : ItemText(item); };
    std::stable_sort(m_items.begin(), m_items.end(), [&](const Display& a, const Display& b) {
        const int order = key(a).compare(key(b), Qt::CaseSensitive);
        return ascending ? order < 0 : order > 0;
    });
    m_modified = true;
}

void BarModel::Clear()
{
    m_items.clear();
    m_modified = false;
}

QString FavouritesModel::ItemText(const Display& item) const { return item.text; }

void FavouritesModel::Fill(const WorkspaceStore& store, const std::vector<Display>& shown)
{
    Clear();
    std::map<QString, const Display*> byName;
    for (const Display& display : shown)
        byName.emplace(display.name, &display);
    for (const QString& name : store.Favourites())
        if (auto it = byName.find(name); it != byName.end())
            m_items.push_back(*it->second);
}

bool FavouritesModel::Save(WorkspaceStore& store)
{
    QStringList names;
    for (const Display& item : m_items)
        names << item.name;
    if (!SaveOrRestore(store, [&] { store.SetFavourites(names); }))
        return false;
    m_modified = false;
    return true;
}

bool FavouritesModel::Add(const Display& display, WorkspaceStore& store)
{
    QStringList names = store.Favourites();
    if (names.contains(display.name))
        return false;
    names << display.name;
    if (!SaveOrRestore(store, [&] { store.SetFavourites(names); }))
        return false;
    m_items.push_back(display);
    return true;
}

bool FavouritesModel::Remove(const Display& display, WorkspaceStore& store)
{
    QStringList names = store.Favourites();
    const qsizetype at = names.indexOf(display.name);
    if (at < 0)
        return false;
    names.removeAt(at);
    if (!SaveOrRestore(store, [&] { store.SetFavourites(names); }))
        return false;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->id == display.id) {
            m_items.erase(std::next(it).base());
            break;
        }
    return true;
}

void ShortcutsModel::Fill(const WorkspaceStore& store, const std::vector<Display>& shown)
{
    Clear();
    std::map<QString, const Display*> byName;
    for (const Display& display : shown)
        byName.emplace(display.name, &display);
    std::vector<ShortcutRef> refs = store.Shortcuts();
    std::stable_sort(refs.begin(), refs.end(), [](const ShortcutRef& a, const ShortcutRef& b) {
        return a.display != b.display ? a.display < b.display : a.name < b.name;
    });
    std::stable_sort(refs.begin(), refs.end(), [](const auto& a, const auto& b) { return a.pos < b.pos; });
    for (const ShortcutRef& ref : refs) {
        auto it = byName.find(ref.display);
        if (it == byName.end())
            continue;
        Display item = *it->second;
        item.shortcut = ref.name;
        item.position = ref.pos;
        m_items.push_back(std::move(item));
    }
}

void ShortcutsModel::UpdatePositions(WorkspaceStore& store)
{
    std::map<QString, int> first;  // shortcut name -> index of the first bar item of that name
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].position = int(i);
        first.try_emplace(m_items[i].shortcut, int(i));
    }
    for (const ShortcutRef& ref : store.Shortcuts()) {
        const auto it = first.find(ref.name);
        store.SetShortcutPosition(ref.display, ref.name, it == first.end() ? 0 : it->second);
    }
}

bool ShortcutsModel::Save(WorkspaceStore& store)
{
    const std::vector<Display> before = m_items;
    if (!SaveOrRestore(store, [&] { UpdatePositions(store); })) {
        m_items = before;
        return false;
    }
    m_modified = false;
    return true;
}

bool ShortcutsModel::Remove(const Display& item, WorkspaceStore& store)
{
    const std::vector<ShortcutRef> stored = store.Shortcuts();
    const bool exists = std::any_of(stored.begin(), stored.end(), [&](const ShortcutRef& ref) {
        return ref.display == item.name && ref.name.compare(item.shortcut, Qt::CaseInsensitive) == 0;
    });
    if (!exists || !SaveOrRestore(store, [&] { store.RemoveShortcut(item.name, item.shortcut); }))
        return false;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->name == item.name && it->shortcut.compare(item.shortcut, Qt::CaseInsensitive) == 0) {
            m_items.erase(std::next(it).base());
            break;
        }
    return true;
}

void ShortcutsModel::Append(const Display& display, const QString& name)
{
    // A shortcut saved again under its name moves to the end.
    std::erase_if(m_items, [&](const Display& old) {
        return old.name == display.name && old.shortcut.compare(name, Qt::CaseInsensitive) == 0;
    });
    Display item = display;
    item.shortcut = name;
    item.position = 0;
    m_items.push_back(std::move(item));
}

}  // namespace workspace
