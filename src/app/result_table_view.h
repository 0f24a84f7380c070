#pragma once
// The window of a table document as the program makes it: the table view with what it needs of the program
// (new table documents through the host, the statistics dialog, the display's table class and the saved
// layouts of the user settings).

#include "shell/documents.h"
#include "tables/ui/tab_view.h"

#include <functional>
#include <memory>

class CCfg;
class CMainFrame;

// The frame's request roads that line commands, "Show SQL" and "Show criteria" take; publish makes the
// session known to the selection side before its console opens.
struct ResultRoads {
    CMainFrame* frame = nullptr;
    std::function<void()> publish;
};

// The request of line command `command` on document rows (0-based, in the given order).
requests::LineCommand LineCommandOf(const CQorinDocTab& document, int command, const std::vector<int>& rows);
// The same with the lines to send given: a view may send other texts than its document holds.
requests::LineCommand LineCommandOf(const CQorinDocTab& document, int command, std::vector<QByteArray> lines);

// "Show SQL" of a result document: the console, and a changed statement sent until its answer opens as `kind`.
void ShowSqlOf(CMainFrame& frame, const CQorinDocTab& document, int kind, QWidget* parent);
// "Show criteria": the search criteria of the document's request, when it was no SQL.
void ShowCriteriaOf(const CQorinDocTab& document, QWidget* parent);

// Made before the view, which reads the layouts while it builds its grid.
struct SavedLayouts {
    std::unique_ptr<TableLayoutStore> layouts;
};

class ResultTableView : private SavedLayouts, public CQorinTabView {
public:
    // Without settings, layouts stay with the grid and every display gets the plain grid.
    // Without roads, line commands and the re-runs stay unconnected.
    ResultTableView(
        const documents::DocumentPayload& payload, ViewHost& host, CCfg* cfg = nullptr, ResultRoads roads = {});
    ~ResultTableView() override;

private:
    static std::unique_ptr<TableLayoutStore> Store(CCfg* cfg);
    static TabViewServices Services(ViewHost& host, CCfg* cfg, TableLayoutStore* layouts, const ResultRoads& roads);
};
