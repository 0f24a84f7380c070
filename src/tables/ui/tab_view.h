#pragma once
// The window of a table document: a table grid (or one of its kinds, by the display's table class) over the
// whole view, fed from the document, and the commands of the ribbon's Table category: copying rows as text
// or HTML, the three layout commands, grouping and group expansion, statistics, sub-tables, the inverse
// filter, export and printing. What needs the program above (new documents, the statistics dialog, the
// saved layouts, line commands) comes in through TabViewServices, so this view names no frame class.

#include "selection/active_table.h"
#include "tables/chart_rows.h"
#include "tables/document.h"
#include "tables/grouping.h"
#include "tables/ui/grid_owner.h"
#include "toolkit/busy_flag.h"
#include "toolkit/view_host.h"

#include <functional>
#include <memory>
#include <vector>

class CTabGridCtrlVirt;
// What the ends of a load-time span start from, and so show when no entry's time is valid: nothing (the
// table's choice), or 31.12.9999 and 01.01.0100 as the time-bar and net views have it, whose tooltip also
// loses its trailing white space.
enum class LoadSpanStart { Blank, Limits };
// The load-time pane: one entry's time, or for several the span of the valid times, with every entry in the
// tooltip; whatever the times, and none for an empty map.
QStringList LoadTimePanes(const LoadInfo& info, LoadSpanStart start);
// The status panes every result view begins with: the load time of the document's sources and its lines.
QStringList DocumentStatusPanes(const CQorinDocTab& document, LoadSpanStart start = LoadSpanStart::Blank);

class CQorinTabView;

struct TabViewServices {
    // Shows a new table document made from parts; the view it got, or none.
    std::function<CQorinTabView*(std::shared_ptr<CQorinDocTab> document, const QString& title)> openTable;
    std::function<void(const CQorinDocTab& document, QWidget* parent)> statistics;
    // Runs line command `command` (its number) on document rows.
    std::function<void(const CQorinDocTab& document, int command, const std::vector<int>& rows)> lineCommand;
    std::function<std::vector<WebLink>(const QString& display)> webLinks;
    // Opens a web link (its definition) once for each of the document rows.
    std::function<void(const QVariant& definition, const CQorinDocTab& document, const std::vector<int>& rows)>
        openWebLink;
    // The table class of a display at a version ("" for the plain grid), and whether a definition exists.
    std::function<QString(const QString& display, int version)> tableClass;
    std::function<bool(const QString& display, int version)> hasDefinition;
    // "Show SQL": the document's SQL in the console, sent again and opened as a new document of this kind.
    std::function<void(const CQorinDocTab& document, int kind, QWidget* parent)> showSql;
    // "Show criteria": the search request of the document.
    std::function<void(const CQorinDocTab& document, QWidget* parent)> showCriteria;
    // The details dialog of one document row.
    std::function<void(const CQorinDocTab& document, int row, QWidget* parent)> rowDetails;
    // Shows a help topic (F1 in the view's dialogs).
    std::function<void(const QString& topic)> help;
    TableLayoutStore* layouts = nullptr;
};

class CQorinTabView : public QObject, public DocumentView, public GridOwner, public ActiveTable, public ChartRows {
    Q_OBJECT
public:
    // Where a grouped table came from: the source view's number and the grouping columns.
    struct CGroupInfo {
        int sourceView = 0;
        std::vector<GroupColumn> columns;
    };

    CQorinTabView(std::shared_ptr<CQorinDocTab> document, QString title, ViewHost& host, TabViewServices services);
    ~CQorinTabView() override;

    // Creates and fills the grid; once, when the document holds a table description.
    void InitAll();
    CTabGridCtrlVirt* Grid() const { return m_grid.get(); }
    const std::shared_ptr<CQorinDocTab>& Document() const { return m_document; }
    void SetGroupInfo(std::unique_ptr<CGroupInfo> info) { m_groupInfo = std::move(info); }
    const CGroupInfo* GroupInfo() const { return m_groupInfo.get(); }

    // DocumentView.
    QWidget* Widget() override { return m_widget.get(); }
    int Kind() const override { return KindTable; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override;
    QString HelpTopic() const override { return QStringLiteral("hlp_displays_tables"); }
    QString RibbonCategory() const override { return QStringLiteral("Table"); }
    int ObjectNumber() const override { return m_number; }
    void Activated() override;
    // The grid's short and long legend texts, for the legend pane's Text tab.
    std::vector<const legend::CLegendDescriptor*> GetLegendColumns() const override;
    // A child window ignores its close request while a control is being built.
    bool QueryClose() override { return !m_host.Busy().IsBusy(); }
    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;
    // "All": the document's line commands, each run on every row of the document.
    void FillRibbonMenu(const QString& commandId, QMenu& menu) override;

    // GridOwner.
    const ResultSource* Source() const override { return m_document.get(); }
    const void* DocumentIdentity() const override { return m_document.get(); }
    bool IsInverseFilter() const override { return m_inverseFilter; }
    void BeginBusy(QWidget* control) override;
    void EndBusy(QWidget* control) override;
    void OnRowContextMenu(const QPoint& point, std::vector<int> rows, QMenu* menu) override;
    bool OffersExpandGroup() const override;
    std::vector<WebLink> WebLinks(const QString& display) const override;
    TableLayoutStore* LayoutStore() const override { return m_services.layouts; }
    void ShowRowDetails(CTabGridCtrlVirt& grid, int position) override;

    // ActiveTable: the shown columns and the values of the selected rows.
    std::vector<Column> VisibleColumns() const override;
    QStringList SelectedColumnValues(int index) const override;

    // ChartRows.
    bool HasGridRows() const override;
    bool CheckChartData() override;

    // The status-bar texts: load time (with its tooltip) and line count.
    QStringList GetStatusPanes() const;
    // Copies of the selected rows, in display order, with the visible columns.
    QString SelectedRowsAsText() const;
    QString SelectedRowsAsHtml() const;
    // The selected rows as a new document "<title> (Subtable)".
    void Subtable();
    // Asks for the grouping and opens the grouped table.
    void Group();
    // Opens the grouped table of a request (no dialog).
    CQorinTabView* GroupBy(const GroupRequest& request);
    // The source rows of the selected groups of this grouped table, as a new document.
    void ExpandGroup();
    void Export();
    // "Graph": the document kind of the display's graphic view (0: none), and that view shown.
    int GraphKind() const;
    void ShowGraph();
    // Writes the document as a .dat file: to the last path, or (save as, or never saved) a chosen one.
    void Save(bool choose);

protected:
    // The document rows "Subtable" takes: the selected ones in display order.
    virtual std::vector<int> SubtableRows() const;
    // What the grouped table's title begins with: the view's title.
    virtual QString GroupedTitleBase() const { return m_title; }

private:
    // The selected document rows in display order.
    std::vector<const CTcpHPResultLine*> SelectedLines() const;
    bool HasSelection() const;
    void UseCustomLayout();
    void UseDefaultLayout();
    void Customize();
    bool CanUseCustom() const;
    void WriteCustomChoice(int value);
    void ShowPanes();
    void Print(bool preview);

    std::shared_ptr<CQorinDocTab> m_document;
    QString m_title;
    ViewHost& m_host;
    TabViewServices m_services;
    int m_number;
    std::unique_ptr<QWidget> m_widget;
    std::unique_ptr<CTabGridCtrlVirt> m_grid;
    std::unique_ptr<CGroupInfo> m_groupInfo;
    bool m_inverseFilter = false;
    QString m_path;  // where the document was saved last
    int m_busy = 0;
};
