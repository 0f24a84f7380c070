#pragma once
// The small chart dialogs: the grid of a display's charts that the library and the selection share, the
// selection of one chart when a display has several, and the report of what an import stored.

#include "charts/chart_exchange.h"

#include <QDialog>
#include <QTreeWidget>

#include <optional>

// F1 on a dialog of the chart library family opens the library's help topic.
void InstallChartHelp(QWidget* dialog);

// Rows of chart name and kind text, several selectable; a double click chooses a row.
class ChartRowGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit ChartRowGrid(QWidget* parent = nullptr);
    void Fill(const std::vector<ChartExchange::ChartRow>& rows);
    // The current row; none without one.
    std::optional<ChartExchange::ChartRow> Current() const;
    // The selected rows in grid order, each once.
    std::vector<ChartExchange::ChartRow> Selected() const;
    static ChartExchange::ChartRow RowOf(const QTreeWidgetItem& item);

signals:
    void chosen(const ChartExchange::ChartRow& row);
};

// "Select a chart": one of the display's charts, or the plain table.
class CChartSelect : public QDialog {
    Q_OBJECT
public:
    CChartSelect(const std::vector<ChartExchange::ChartRow>& rows, QWidget* parent = nullptr);
    // After OK: the chart, or kind 0 for the table.
    ChartExchange::ChartRow Chosen() const { return m_chosen; }
    ChartRowGrid* Grid() const { return m_grid; }
    void ChooseRow(const ChartExchange::ChartRow& row);
    void OnOK();
    void OnTable();

private:
    ChartRowGrid* m_grid = nullptr;
    ChartExchange::ChartRow m_chosen;
};

// "Information": the charts an import stored, in file order, and below them those it left out, each with why.
class CChartLibraryImportMsg : public QDialog {
    Q_OBJECT
public:
    CChartLibraryImportMsg(
        const ImportedChartList& imported, QWidget* parent = nullptr, const ImportedChartList& leftOut = {});
    QTreeWidget* Grid() const { return m_grid; }
    QTreeWidget* LeftOutGrid() const { return m_leftOut; }

private:
    QTreeWidget* m_grid = nullptr;
    QTreeWidget* m_leftOut = nullptr;
};
