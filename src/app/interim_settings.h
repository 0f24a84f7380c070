#pragma once
// The settings the main window reads, taken from qorin.ini until the configuration object serves them, and the
// workspace part of the user's settings (favourites, shortcut positions) kept in the program's settings store.

#include "shell/ui/main_frame.h"
#include "shell/workspace_model.h"

#include <QSettings>

struct IniSettings {
    ShellSettings shell;
    QString pkiInterface;  // pki_interface: "pkcs11", "capi", "capi_store" or empty
    QString pkiModule;  // pki_pkcs11_module_dll
    QString helpFormat = QStringLiteral("CHM");
    QString cryptKey;
};

// Reads path (no file: the defaults); the configuration folder falls back to the program's.
IniSettings ReadIniSettings(const QString& path);

class SettingsWorkspaceStore : public workspace::WorkspaceStore {
public:
    explicit SettingsWorkspaceStore(QSettings& settings) : m_settings(settings) { Load(); }
    QStringList Favourites() const override { return m_data.favourites; }
    void SetFavourites(const QStringList& names) override { m_data.favourites = names; }
    std::vector<workspace::ShortcutRef> Shortcuts() const override { return m_data.shortcuts; }
    void SetShortcutPosition(const QString& display, const QString& name, int pos) override;
    bool RemoveShortcut(const QString& display, const QString& name) override;
    bool Save() override;
    std::any Snapshot() const override { return m_data; }
    void Restore(const std::any& snapshot) override { m_data = std::any_cast<Data>(snapshot); }

private:
    struct Data {
        QStringList favourites;
        std::vector<workspace::ShortcutRef> shortcuts;
    };
    void Load();
    QSettings& m_settings;
    Data m_data;
};
