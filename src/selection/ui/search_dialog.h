#pragma once
// The search dialog of a display: the filter page or the SQL page, the level lists of displays that take
// dependency levels, and OK, "Actions" and Cancel. After OK its request is the selection to send (have it
// normalised over the same active table first); it remembers the entries for the next opening.

#include "conversation/answers.h"
#include "conversation/search_request.h"
#include "selection/active_table.h"
#include "selection/selection_files.h"
#include "selection/selection_settings.h"

#include <QDialog>

#include <optional>

class CMenuButtonEx;
class CSearchFilterContainer;
class CSearchSqlContainer;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;

class CSearch : public QDialog, public CSearchFiles {
    Q_OBJECT
public:
    // The commands of the Actions button.
    enum Command {
        Reset,
        ResetFromCursor,
        ShowSql,
        LoadFilter,
        SaveFilter,
        SaveFilterAs,
        CreateShortcut,
        CreateSelectionFile,
        SqlReset,
        ShowFilter,
        UseLastSql,
        LoadSql,
        SaveSql,
        SaveSqlAs,
        SaveGlobalSql,
        CreateSqlFile,
    };

    CSearch(const CTcpHPDpnl& panel, const CTcpHPDsplNames::_DSPL& display, const ActiveTable* table, QWidget* parent);
    ~CSearch() override;

    // Ends at once as cancelled when the panel has no search field.
    int exec() override;
    void accept() override;

    // Runs an Actions command as the menu would.
    void OnActions(Command command);
    void UpdateMenuItems();
    QAction* Action(Command command) const;
    bool FilterPageActive() const { return m_filterActive; }

    // The SQL of a request as the server generates it (normalised over the active table); empty on failure.
    QString GenerateSql(const CSearchRequest& request);
    FilterContent GetCurrentFilter() const;

    CSearchRequest m_request;
    int m_nDisplayId = 0;
    int m_nDisplayVersion = 0;
    QString m_strDisplayName;
    QString m_strDisplayText;
    QString m_strFilterName;
    bool m_bLevelsShown = false;
    const ActiveTable* m_pActiveTable = nullptr;

    CSearchFilterContainer* FilterPage() const { return m_filterPage; }
    CSearchSqlContainer* SqlPage() const { return m_sqlPage; }
    QComboBox* PredLevel() const { return m_predList; }
    QComboBox* SuccLevel() const { return m_succList; }
    CMenuButtonEx* ActionsButton() const { return m_actions; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPage(bool filter);
    void Relayout(bool keepPosition);
    void AlignLevels();
    void SelectLevels(int pred, int succ);
    bool CollectIntoRequest();
    bool TakeSql();
    void ResetFilter(bool fromCursor);
    void OnLoadFilter();
    void OnSaveFilter(bool as);
    void OnShowSql();
    void DoCreateShortcut();
    void DoCreateSelectionFile();
    void OnSaveSql(int how);
    void DoCreateSqlFile();
    void LoadSqlText(const QString& sql, const QString& name);
    QString ChooseFile(const QString& caption, const QString& filter, const QString& suffix, const QString& name);

    const CTcpHPDpnl& m_panel;
    CSearchFilterContainer* m_filterPage = nullptr;
    CSearchSqlContainer* m_sqlPage = nullptr;
    QLabel* m_predLabel = nullptr;
    QLabel* m_succLabel = nullptr;
    QComboBox* m_predList = nullptr;
    QComboBox* m_succList = nullptr;
    QGridLayout* m_levels = nullptr;
    CMenuButtonEx* m_actions = nullptr;
    QMenu* m_filterMenu = nullptr;
    QMenu* m_sqlMenu = nullptr;
    std::map<Command, QAction*> m_commands;
    bool m_filterActive = true;
    int m_maxPageHeight = 600;
};

// The search dialog of a display, run until it is cancelled (nothing) or its request can be sent: the copy
// normalised over the active table. A value of the table that no longer fits its field opens it again.
std::optional<CSearchRequest> RunSearch(
    const CTcpHPDpnl& panel, const CTcpHPDsplNames::_DSPL& display, const ActiveTable* table, QWidget* parent);
