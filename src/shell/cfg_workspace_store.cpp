#include "shell/cfg_workspace_store.h"

namespace workspace {

namespace {

using ShortcutMap = std::map<QString, std::map<QString, CCfg::_USR::_SHORTCUT>>;

struct State {
    QStringList favourites;
    ShortcutMap shortcuts;
};

}  // namespace

std::vector<ShortcutRef> CfgWorkspaceStore::Shortcuts() const
{
    std::vector<ShortcutRef> refs;
    for (const auto& [display, named] : m_cfg.m_usr.shortcuts)
        for (const auto& [name, shortcut] : named)
            refs.push_back({display, name, shortcut.pos});
    return refs;
}

void CfgWorkspaceStore::SetShortcutPosition(const QString& display, const QString& name, int pos)
{
    auto found = m_cfg.m_usr.shortcuts.find(display);
    if (found == m_cfg.m_usr.shortcuts.end())
        return;
    if (auto shortcut = found->second.find(name); shortcut != found->second.end())
        shortcut->second.pos = pos;
}

bool CfgWorkspaceStore::RemoveShortcut(const QString& display, const QString& name)
{
    ShortcutMap& shortcuts = m_cfg.m_usr.shortcuts;
    auto found = shortcuts.find(display);
    if (found == shortcuts.end())
        return false;
    for (auto it = found->second.begin(); it != found->second.end(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0) {
            found->second.erase(it);
            if (found->second.empty())
                shortcuts.erase(found);
            return true;
        }
    return false;
}

std::any CfgWorkspaceStore::Snapshot() const { return State {m_cfg.m_usr.favourites, m_cfg.m_usr.shortcuts}; }

void CfgWorkspaceStore::Restore(const std::any& snapshot)
{
    if (const auto* state = std::any_cast<State>(&snapshot)) {
        m_cfg.m_usr.favourites = state->favourites;
        m_cfg.m_usr.shortcuts = state->shortcuts;
    }
}

}  // namespace workspace
