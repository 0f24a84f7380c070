#pragma once
// The window of a table document as the program makes it: the table view with what it needs of the program
// (new table documents, line commands and re-runs, the statistics dialog, the display's table class and the
// saved layouts of the user settings).

#include "tables/document_payload.h"
#include "tables/ui/tab_view.h"

#include <memory>

class CCfg;
class ProgramServices;

// Opens a document of the given kind as a new view of the frame.
void OpenDocumentIn(ViewHost& host, int kind, std::shared_ptr<CQorinDocTab> document, const QString& title);
// "Table" of a document's other views: the table the document has open, activated, else a new one.
void ShowTableOf(ViewHost& host, std::shared_ptr<CQorinDocTab> document, const QString& title);
// Whether a document has a statement to show (it came from SQL) or criteria to show (it came from a search).
bool HasSqlToShow(const CQorinDocTab& document);
bool HasCriteriaToShow(const CQorinDocTab& document);
// "Show SQL" of a result document: the console, and a changed statement sent until its answer opens as `kind`.
void ShowSqlOf(ProgramServices& program, const CQorinDocTab& document, int kind, QWidget* parent);
// "Show criteria": the search criteria of the document's request, when it was no SQL.
void ShowCriteriaOf(const CQorinDocTab& document, QWidget* parent);

// Made before the view, which reads the layouts while it builds its grid.
struct SavedLayouts {
    std::unique_ptr<TableLayoutStore> layouts;
};

class ResultTableView : private SavedLayouts, public CQorinTabView {
public:
    ResultTableView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program);
    ~ResultTableView() override;

private:
    static TabViewServices Services(ProgramServices& program, TableLayoutStore* layouts);
};
