#pragma once
// The favourites and shortcuts bars without their windows: the items in the user's order, moves and sorts,
// the modified flag, and how each change reaches the stored settings. A change is saved at once (adding or
// removing) or by "Save"; when saving fails the stored state is put back, so bar and settings never part
// and a retry does the same work again.

#include "shell/display_tree.h"

#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <vector>

namespace workspace {

// One stored shortcut: a saved filter of a display, with its place in the bar.
struct ShortcutRef {
    QString display;
    QString name;
    int pos = 0;
};

// The part of the user's settings that the bars read and change.
class WorkspaceStore {
public:
    virtual ~WorkspaceStore() = default;
    virtual QStringList Favourites() const = 0;
    virtual void SetFavourites(const QStringList& names) = 0;
    // Every stored shortcut, by display name and then by shortcut name.
    virtual std::vector<ShortcutRef> Shortcuts() const = 0;
    virtual void SetShortcutPosition(const QString& display, const QString& name, int pos) = 0;
    // Removes the display's shortcut whose name equals name without regard to case, and the display's entry
    // when it keeps none; false when there was none.
    virtual bool RemoveShortcut(const QString& display, const QString& name) = 0;
    // Writes the settings; false when that failed (the writer has told the user).
    virtual bool Save() = 0;
    // The workspace part as it is, and putting it back.
    virtual std::any Snapshot() const = 0;
    virtual void Restore(const std::any& snapshot) = 0;
};

// Items of a list bar in their order, with the moves the bar's buttons make.
class BarModel {
public:
    virtual ~BarModel() = default;
    const std::vector<Display>& Items() const { return m_items; }
    bool Modified() const { return m_modified; }
    // The shown text of an item (favourites: the display text; shortcuts: the shortcut name).
    virtual QString ItemText(const Display& item) const = 0;

    bool CanMoveUp(int index) const { return index > 0 && index < int(m_items.size()); }
    bool CanMoveDown(int index) const { return index >= 0 && index + 1 < int(m_items.size()); }
    // Each returns the moved item's new index, or -1 when nothing moved.
    int MoveUp(int index);
    int MoveDown(int index);
    // By the shown texts, converted for display, compared case-sensitively; equal texts keep their order.
    void Sort(bool ascending);
    // Emptying clears the modified flag: nothing is left to save.
    void Clear();

    // For shown texts: the active code page's conversion; none keeps the text.
    std::function<QString(const QString&)> convert;

protected:
    std::vector<Display> m_items;
    bool m_modified = false;
};

class FavouritesModel : public BarModel {
public:
    QString ItemText(const Display& item) const override;
    // The stored names, in order, whose display is in shown; the others stay stored.
    void Fill(const WorkspaceStore& store, const std::vector<Display>& shown);
    // Replaces the stored names by the bar's, in bar order. Clears the modified flag only when saving
    // succeeded.
    bool Save(WorkspaceStore& store);
    // False when nothing changed (already stored) or saving failed.
    bool Add(const Display& display, WorkspaceStore& store);
    bool Remove(const Display& display, WorkspaceStore& store);
};

class ShortcutsModel : public BarModel {
public:
    QString ItemText(const Display& item) const override { return item.shortcut; }
    // The stored shortcuts of shown displays, by position; equal positions by display and shortcut name.
    void Fill(const WorkspaceStore& store, const std::vector<Display>& shown);
    // Each item takes its index as position; each stored shortcut takes the index of the first item of its
    // name, or 0 when no item has it. Does not save.
    void UpdatePositions(WorkspaceStore& store);
    bool Save(WorkspaceStore& store);
    bool Remove(const Display& item, WorkspaceStore& store);
    // The search dialog's new shortcut, at the end with position 0; an item of that display and name goes first.
    void Append(const Display& display, const QString& name);
};

// Changes the store, saves it and, when saving fails, puts the store back. False on failure.
bool SaveOrRestore(WorkspaceStore& store, const std::function<void()>& change);

}  // namespace workspace
