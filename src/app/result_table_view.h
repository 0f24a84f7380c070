#pragma once
// The window of a table document: the document's rows in a grid, sortable by a click on a heading. It reads the
// document as a ResultSource through the grid model, so a million rows cost one index each.

#include "config/cfg_types.h"
#include "conversation/record_data.h"
#include "selection/active_table.h"
#include "shell/documents.h"
#include "toolkit/view_host.h"

#include <functional>
#include <memory>
#include <vector>

class ResultTableView : public DocumentView, public ActiveTable {
public:
    using WebLink = CCfgTypes::_WEB_LINK_LN_CMD;
    // The configured web links of a display name, for the context menu; set at start.
    static void SetWebLinks(std::function<std::vector<WebLink>(const QString& display)> links);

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

    // The details dialog of a visible row.
    void ShowDetails(int position);
    // The selected rows' records, in display order; false (told) when a row cannot be read.
    bool SelectedRecords(std::vector<CRecordData>& records) const;
    void OpenWebLink(const WebLink& link);

private:
    class Grid;
    void ShowContextMenu(const QPoint& at);
    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    QString m_path;  // where the document was saved last
    int m_number;
    std::unique_ptr<Grid> m_grid;
    ViewHost& m_host;
};
