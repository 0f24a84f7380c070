#pragma once
// The window of a table document as the program makes it: the table view with what it needs of the program
// (new table documents through the host, the statistics dialog, the display's table class and the saved
// layouts of the user settings).

#include "shell/documents.h"
#include "tables/ui/tab_view.h"

#include <memory>

class CCfg;

// Made before the view, which reads the layouts while it builds its grid.
struct SavedLayouts {
    std::unique_ptr<TableLayoutStore> layouts;
};

class ResultTableView : private SavedLayouts, public CQorinTabView {
public:
    // Without settings, layouts stay with the grid and every display gets the plain grid.
    ResultTableView(const documents::DocumentPayload& payload, ViewHost& host, CCfg* cfg = nullptr);
    ~ResultTableView() override;

private:
    static std::unique_ptr<TableLayoutStore> Store(CCfg* cfg);
    static TabViewServices Services(ViewHost& host, CCfg* cfg, TableLayoutStore* layouts);
};
