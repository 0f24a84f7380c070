#pragma once
// The legend pane's tab window: one tab per kind of legend a view shows ("  Text  ", "  Nodes  ",
// "  Links  ", "  Bars  "), and the tab the user last chose for each combination of kinds, kept for the
// program's run so that coming back to a kind of view shows the same tab again.

#include <QTabWidget>
#include <QTreeWidget>

#include <utility>
#include <vector>

class CLegendBar : public QTabWidget {
    Q_OBJECT
public:
    enum Kind { Text = 0, Nodes = 1, Links = 2, Bars = 3 };

    // The short and long texts of a table's legend, one pair per line.
    class CTextLegend : public QTreeWidget {
    public:
        explicit CTextLegend(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent = nullptr);
    };

    explicit CLegendBar(QWidget* parent = nullptr);
    // Adds the page of a kind (taken over); a kind given twice keeps the later page.
    void AddLegend(Kind kind, QWidget* page);
    // Activates the remembered tab of the kinds added, else the first kind's; call after the last AddLegend.
    void ShowRemembered();

private:
    // Maps the kinds shown to the tab the user chose.
    void OnChangeActiveTab(int index);

    std::vector<int> m_kinds;  // in the order added
    bool m_restoring = false;
};
