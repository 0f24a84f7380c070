#pragma once
// What the main frame reads of the configuration, and the workspace bars' part of the user's settings. The
// frame and its helpers take plain values; these fill them from the configuration once it is built.

#include "config/cfg.h"
#include "shell/ui/main_frame.h"
#include "shell/workspace_model.h"

#include <QString>

// The frame's settings with the smart-card, help and key-file settings its helpers read.
struct FrameConfig {
    ShellSettings shell;
    QString pkiInterface;  // "capi", "pkcs11", "capi_store" or empty
    QString pkiModule;  // pki_pkcs11_module_dll
    QString helpFormat;  // "CHM", "PDF" or "HTML"
    QString cryptKey;  // the key file of connection passwords
};

// From qorin.ini and the user's settings; the home URL and the last smart-card key are the run's own.
FrameConfig ReadFrameConfig(const CCfg& cfg, const QString& homeUrl = {}, const QString& lastPkiKey = {});

// Favourites and shortcut positions in the user's settings file; saving writes the whole file.
class CfgWorkspaceStore : public workspace::WorkspaceStore {
public:
    explicit CfgWorkspaceStore(CCfg& cfg) : m_cfg(cfg) { }
    QStringList Favourites() const override { return m_cfg.m_usr.favourites; }
    void SetFavourites(const QStringList& names) override { m_cfg.m_usr.favourites = names; }
    std::vector<workspace::ShortcutRef> Shortcuts() const override;
    void SetShortcutPosition(const QString& display, const QString& name, int pos) override;
    bool RemoveShortcut(const QString& display, const QString& name) override;
    bool Save() override { return m_cfg.SaveUserXml(); }
    std::any Snapshot() const override;
    void Restore(const std::any& snapshot) override;

private:
    CCfg& m_cfg;
};
