#pragma once
// "Chart explorer": every chart of the user in a check-box tree by kind and display. Delete, Export and Import
// act on what is checked; deleting and importing save the user's settings at once.

#include <QDialog>

class CCfg;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CChartExplorer : public QDialog {
    Q_OBJECT
public:
    // Roles of a chart row's data: its kind code, display id and chart name.
    enum Role { KindRole = Qt::UserRole, DisplayRole, NameRole };

    CChartExplorer(CCfg& cfg, QWidget* parent = nullptr);
    QTreeWidget* Tree() const { return m_tree; }

    void FillTree();
    void UpdateButtons();
    void OnDelete();
    void OnExport();
    void OnImport();

private:
    CCfg& m_cfg;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
};
