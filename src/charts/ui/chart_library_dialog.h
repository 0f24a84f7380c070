#pragma once
// "The chart library" of one display: its charts of every kind, to open one, delete one, export the selected
// ones and import a file. Deleting and importing change the user's settings and save them at once.

#include "charts/ui/chart_lists.h"

#include <functional>

class CCfg;
class QPushButton;

class CChartLibrary : public QDialog {
    Q_OBJECT
public:
    CChartLibrary(CCfg& cfg, QString display, QString displayName, QWidget* parent = nullptr);
    // After OK: the chart to draw.
    std::optional<ChartExchange::ChartRow> Chosen() const { return m_chosen; }
    // Runs the wizard of the row's kind; the name the chart is stored under after Finish, nothing when it was
    // cancelled. Edit is enabled for the rows of the kinds `editable` accepts (all without it); without a
    // wizard it stays disabled.
    using EditChart = std::function<std::optional<QString>(const ChartExchange::ChartRow& row)>;
    void SetEdit(EditChart edit, std::function<bool(int chartKind)> editable = {});
    ChartRowGrid* Grid() const { return m_grid; }

    void FillGrid();
    void UpdateButtons();
    void ChooseRow(const ChartExchange::ChartRow& row);
    void OnOK();
    void OnEdit();
    void OnDelete();
    void OnExport();
    void OnImport();

private:
    CCfg& m_cfg;
    QString m_display;
    QString m_displayName;
    ChartRowGrid* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
    EditChart m_editChart;
    std::function<bool(int chartKind)> m_editable;
    std::optional<ChartExchange::ChartRow> m_chosen;
};

// The import of a chosen file into the user's charts: the window refilled, the report of what was stored and
// what was left out, then the settings saved. False when nothing was stored.
bool ImportCharts(CCfg& cfg, QWidget* parent, const std::function<void()>& refill);
