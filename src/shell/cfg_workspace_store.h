#pragma once
// The bars' part of the user's settings in the configuration itself: favourites and shortcuts, saved with
// the whole settings file.

#include "config/cfg.h"
#include "shell/workspace_model.h"

namespace workspace {

class CfgWorkspaceStore : public WorkspaceStore {
public:
    explicit CfgWorkspaceStore(CCfg& cfg) : m_cfg(cfg) { }
    QStringList Favourites() const override { return m_cfg.m_usr.favourites; }
    void SetFavourites(const QStringList& names) override { m_cfg.m_usr.favourites = names; }
    std::vector<ShortcutRef> Shortcuts() const override;
    void SetShortcutPosition(const QString& display, const QString& name, int pos) override;
    bool RemoveShortcut(const QString& display, const QString& name) override;
    // Box 122 when the file could not be written.
    bool Save() override { return m_cfg.SaveUserXml(); }
    std::any Snapshot() const override;
    void Restore(const std::any& snapshot) override;

private:
    CCfg& m_cfg;
};

}  // namespace workspace
