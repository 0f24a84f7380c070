#pragma once
// "Chart explorer": every chart of the user in a check-box tree by kind and display. Delete, Export and Import
// act on what is checked; deleting and importing save the user's settings at once. Edit runs the wizard of
// the current chart, where the program can give it the columns of the chart's display.

#include <QDialog>

#include <functional>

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

    // Runs the wizard of a chart (kind code, display id, name); true when it finished and stored. Edit is
    // enabled for the current chart when `editable` accepts its kind and display.
    using EditChart = std::function<bool(int chartKind, const QString& display, const QString& name)>;
    void SetEdit(EditChart edit, std::function<bool(int chartKind, const QString& display)> editable);

    void FillTree();
    void UpdateButtons();
    void OnEdit();
    void OnDelete();
    void OnExport();
    void OnImport();

private:
    CCfg& m_cfg;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
    EditChart m_editChart;
    std::function<bool(int chartKind, const QString& display)> m_editable;
};
