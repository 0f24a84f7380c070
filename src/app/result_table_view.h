#pragma once
// The window of a table document: the document's rows in a grid, sortable by a click on a heading. It reads the
// document as a ResultSource through the grid model, so a million rows cost one index each.

#include "selection/active_table.h"
#include "shell/documents.h"
#include "toolkit/view_host.h"

#include <memory>

class ResultTableView : public DocumentView, public ActiveTable {
public:
    ResultTableView(const documents::DocumentPayload& payload, ViewHost& host);
    ~ResultTableView() override;

    QWidget* Widget() override;
    int Kind() const override { return KindTable; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override;
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_tables"); }
    QString RibbonCategory() const override { return QStringLiteral("Table"); }
    int ObjectNumber() const override { return m_number; }
    void Activated() override;

    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;

    // ActiveTable: the columns as shown and the values of the selected rows.
    std::vector<Column> VisibleColumns() const override;
    QStringList SelectedColumnValues(int index) const override;

private:
    class Grid;
    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    int m_number;
    std::unique_ptr<Grid> m_grid;
    ViewHost& m_host;
};
