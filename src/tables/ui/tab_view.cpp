#include "tables/ui/tab_view.h"

#include "tables/adabas_pivot.h"
#include "tables/call_chain.h"
#include "tables/cell_text.h"
#include "tables/document_payload.h"
#include "tables/group_request.h"
#include "tables/table_export.h"
#include "tables/ui/group_by_dialog.h"
#include "tables/ui/tab_grid_ctrl.h"
#include "tables/ui/table_layout_dialog.h"

#include "foundation/clipboard.h"
#include "foundation/display_lookup.h"
#include "foundation/last_values.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/ole_dates.h"
#include "foundation/prompter.h"
#include "toolkit/busy_flag.h"
#include "toolkit/icons.h"
#include "toolkit/printing.h"
#include "toolkit/result_data.h"

#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kExpandGroupId = 62002;
constexpr int kWebLinkFirst = 62003;
constexpr int kWebLinkLast = 62100;
constexpr int kLineCommandBase = 60000;

void Trace(const QString& text, const char* function) { CLog::Process().Trace(text, "QorinTabView", function, 0); }

// What shows where no grid covers the view.
class EmptyTabView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Tab View"));
    }
};

QString LayoutSection(const QString& display) { return QStringLiteral("layout\\") + display; }

QString TimeText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    return CQoTools::OleDateTime2Str(
        CQoTools::MakeOleDate(date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()));
}

// The special grids rewrite the document's rows before they are shown.
bool PrepareKind(const QString& tabClass, CQorinDocTab& document, const QString& title, CTabGridCtrlVirt& grid)
{
    if (!document.m_pTcpHPTPnl)
        return false;
    if (tabClass == QLatin1String("CTabGridCtrlCallChain")) {
        if (!CallChain::IsRenderedTitle(title)) {
            SharedRows rows = document.GetLines();
            const CallChain::Outcome outcome = CallChain::Render(*document.m_pTcpHPTPnl, rows);
            if (outcome.rendered)
                document.ReplaceRows(std::move(rows));
            CallChain::ShowOutcome(outcome);
        }
        return true;
    }
    if (const auto variant = AdabasPivot::VariantOfClass(tabClass)) {
        SharedRows rows = document.GetLines();
        const AdabasPivot::Outcome outcome = AdabasPivot::ModifyData(*variant, *document.m_pTcpHPTPnl, rows);
        grid.SetChartDbid(outcome.dbidFound);
        if (!outcome.ok) {
            Trace(outcome.failure, "CTabGridCtrlAdabas::InitAll");
            return false;
        }
        document.ReplaceRows(std::move(rows));
        return true;
    }
    return true;
}

}  // namespace

CQorinTabView::CQorinTabView(
    std::shared_ptr<CQorinDocTab> document, QString title, ViewHost& host, TabViewServices services)
    : m_document(std::move(document)),
      m_title(std::move(title)),
      m_host(host),
      m_services(std::move(services)),
      m_number(NextObjectNumber()),
      m_widget(std::make_unique<EmptyTabView>())
{
    m_widget->setWindowTitle(m_title);
    auto* layout = new QVBoxLayout(m_widget.get());
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_document && m_document->GetTPnl())
        InitAll();
}

CQorinTabView::~CQorinTabView()
{
    m_grid.reset();
    m_groupInfo.reset();
}

QIcon CQorinTabView::Icon() const { return Icons::ApplicationImage(0); }

void CQorinTabView::InitAll()
{
    if (m_grid || !m_document)
        return;
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const QString tabClass = table && m_services.tableClass
        ? m_services.tableClass(table->DSPL_NAME, m_document->GetDisplayVersion())
        : QString();
    static const QStringList known {QStringLiteral("CTabGridCtrlCallChain"),
        QStringLiteral("CTabGridCtrlAdabasFileActivity"), QStringLiteral("CTabGridCtrlAdabasCmdActivity"),
        QStringLiteral("CTabGridCtrlAdabasCmdDuration")};
    if (!tabClass.isEmpty() && !known.contains(tabClass)) {
        CQoTools::MessageBoxError(QStringLiteral("Unknown class requested: ") + tabClass);
        Trace(QStringLiteral("failed to create the gridctrl"), "CQorinTabView::InitAll");
        ShowPanes();
        return;
    }
    m_grid = std::make_unique<CTabGridCtrlVirt>(this, m_widget.get());
    m_widget->layout()->addWidget(m_grid.get());
    connect(m_grid.get(), &CTabGridCtrlVirt::selectionChanged, this,
        [this] { m_host.Commands().Refresh(RefreshReason::Selection); });
    connect(m_grid.get(), &CTabGridCtrlVirt::copyRequested, this, [this] { RunCommand("ID_TABLE_COPY_TEXT"); });
    const bool special = !tabClass.isEmpty();
    if (special && m_services.hasDefinition &&
        !m_services.hasDefinition(table->DSPL_NAME, m_document->GetDisplayVersion())) {
        CQoTools::MessageBoxError(QStringLiteral("The setting of this graphical display was not found. Please make "
                                                 "sure that you are using the latest version of the application."));
    } else if (PrepareKind(tabClass, *m_document, m_title, *m_grid)) {
        m_grid->InitAll();
    }
    table = m_document->GetTPnl();
    if (table && table->DSPL_ID >= 1 && CQoTools::ReadLastValueInt(LayoutSection(table->DSPL_NAME), "custom") != 0) {
        m_grid->LoadTableLayout();
        if (m_grid->GetTableLayout())
            m_grid->ApplyTableLayout();
    }
    ShowPanes();
}

void CQorinTabView::ShowPanes()
{
    if (m_host.ActiveDocument() != this)
        return;
    m_host.SetStatusPanes(GetStatusPanes());
    UpdateLegend(m_host);
}

std::vector<const legend::CLegendDescriptor*> CQorinTabView::GetLegendColumns() const
{
    if (!m_grid)
        return {};
    return {&m_grid->GetLegendDescriptor()};
}

QStringList LoadTimePanes(const LoadInfo& info, LoadSpanStart start)
{
    QStringList panes;
    if (info.size() == 1) {
        const QString time = TimeText(info.begin()->second);
        panes << QStringLiteral("Load time: %1##TOOLTIP:%2: %1").arg(time, info.begin()->first);
    } else if (info.size() > 1) {
        QDateTime earliest, latest;
        if (start == LoadSpanStart::Limits) {
            earliest = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
            latest = QDateTime(QDate(100, 1, 1), QTime(0, 0));
        }
        QStringList lines;
        for (const auto& [name, time] : info) {
            lines << name + QStringLiteral(": ") + TimeText(time);
            if (!time.isValid())
                continue;
            if (!earliest.isValid() || time < earliest)
                earliest = time;
            if (!latest.isValid() || time > latest)
                latest = time;
        }
        QString tooltip = lines.join(QLatin1Char('\n'));
        // Where the span starts from the limits, the tooltip's trailing white space is cut too.
        if (start == LoadSpanStart::Limits)
            while (!tooltip.isEmpty() && tooltip.back().isSpace())
                tooltip.chop(1);
        panes << QStringLiteral("Load time: %1 - %2##TOOLTIP:%3").arg(TimeText(earliest), TimeText(latest), tooltip);
    }
    return panes;
}

QStringList DocumentStatusPanes(const CQorinDocTab& document, LoadSpanStart start)
{
    return LoadTimePanes(document.m_mapLoadInfo, start) << QStringLiteral("Lines: %1").arg(document.GetLines().size());
}

QStringList CQorinTabView::GetStatusPanes() const
{
    return m_document ? DocumentStatusPanes(*m_document) : QStringList();
}

void CQorinTabView::Activated() { ShowActivated(m_host, GetStatusPanes()); }

void CQorinTabView::BeginBusy(QWidget*)
{
    ++m_busy;
    m_host.Busy().Begin();
}

void CQorinTabView::EndBusy(QWidget*)
{
    if (m_busy == 0)
        return;
    --m_busy;
    m_host.Busy().End();
}

bool CQorinTabView::HasGridRows() const { return m_grid && m_grid->GetRowCount() > 0; }

bool CQorinTabView::CheckChartData() { return m_grid && m_grid->CheckChartData(); }

bool CQorinTabView::HasSelection() const { return m_grid && m_grid->HasSelection(); }

// Commands.

namespace {

const QStringList& ViewCommands()
{
    static const QStringList ids {"ID_TABLE_COPY", "ID_TABLE_COPY_TEXT", "ID_TABLE_COPY_HTML", "ID_TABLE_SELECT_ALL",
        "ID_TABLE_TOGGLE_SELECTION", "ID_TABLE_CUSTOMIZE", "ID_TABLE_LAYOUT_DEFAULT", "ID_TABLE_LAYOUT_CUSTOM",
        "ID_TABLE_GROUP", "ID_TABLE_STATISTICS", "ID_TABLE_ALL", "ID_TABLE_SUBTABLE", "ID_TABLE_INVERSE_FILTER",
        "ID_TABLE_GRAPH", "ID_EXPORT", "ID_PRINT", "ID_FILE_PRINT_PREVIEW", "ID_TABLE_SHOW_SQL",
        "ID_TABLE_SHOW_CRITERIA", "ID_FILE_SAVE", "ID_FILE_SAVE_AS"};
    return ids;
}

}  // namespace

bool CQorinTabView::HandlesCommand(const QString& id) const { return ViewCommands().contains(id); }

CommandState CQorinTabView::CommandStatus(const QString& id) const
{
    if (id == QLatin1String("ID_TABLE_COPY") || id == QLatin1String("ID_TABLE_COPY_TEXT") ||
        id == QLatin1String("ID_TABLE_COPY_HTML") || id == QLatin1String("ID_TABLE_SUBTABLE"))
        return {HasSelection(), false};
    if (id == QLatin1String("ID_TABLE_SELECT_ALL") || id == QLatin1String("ID_TABLE_TOGGLE_SELECTION") ||
        id == QLatin1String("ID_TABLE_GROUP") || id == QLatin1String("ID_TABLE_STATISTICS"))
        return {HasGridRows(), false};
    if (id == QLatin1String("ID_TABLE_INVERSE_FILTER"))
        return {HasGridRows(), m_inverseFilter};
    if (id == QLatin1String("ID_TABLE_GRAPH"))
        return {HasGridRows() && GraphKind() != 0, false};
    if (id == QLatin1String("ID_FILE_SAVE") || id == QLatin1String("ID_FILE_SAVE_AS"))
        return {m_document && m_document->GetTPnl(), false};
    if (id == QLatin1String("ID_TABLE_CUSTOMIZE") || id == QLatin1String("ID_EXPORT") ||
        id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        return {m_grid != nullptr, false};
    if (id == QLatin1String("ID_TABLE_LAYOUT_DEFAULT"))
        return {m_grid != nullptr, m_grid && !m_grid->GetTableLayout()};
    if (id == QLatin1String("ID_TABLE_LAYOUT_CUSTOM"))
        return {CanUseCustom(), m_grid && m_grid->GetTableLayout()};
    if (id == QLatin1String("ID_TABLE_SHOW_SQL")) {
        const CTcpHPResultSql* sql = m_document ? m_document->GetResultSql() : nullptr;
        return {sql && !sql->m_strSql.isEmpty() && m_services.showSql, false};
    }
    if (id == QLatin1String("ID_TABLE_SHOW_CRITERIA")) {
        const CSearchRequest* request = m_document ? m_document->m_pSearchRequest.get() : nullptr;
        return {request && request->m_strSql.isEmpty() && m_services.showCriteria, false};
    }
    if (id == QLatin1String("ID_TABLE_ALL")) {
        bool any = false;
        if (const CTcpHPLnCmd* commands = m_document ? m_document->GetLnCmd() : nullptr)
            for (const auto& [number, command] : commands->m_mapCommands)
                any = any || command.text != QLatin1String("*");
        return {HasGridRows() && any, false};
    }
    return {};
}

void CQorinTabView::FillRibbonMenu(const QString& commandId, QMenu& menu)
{
    const CTcpHPLnCmd* commands = m_document ? m_document->GetLnCmd() : nullptr;
    if (commandId != QLatin1String("ID_TABLE_ALL") || !commands || !CommandStatus(commandId).enabled)
        return;
    FillLnCmdMenu(menu, *commands, {}, [this](int id) {
        if (!m_services.lineCommand || !m_document || m_host.Busy().IsBusy())
            return;
        std::vector<int> rows(m_document->GetLines().size());
        std::iota(rows.begin(), rows.end(), 0);
        m_services.lineCommand(*m_document, id - kLineCommandBase, rows);
    });
}

void CQorinTabView::RunCommand(const QString& id)
{
    if (id == QLatin1String("ID_TABLE_COPY_TEXT")) {
        const QString text = SelectedRowsAsText();
        if (!text.isEmpty())
            CQoTools::CopyToClipboard(text);
    } else if (id == QLatin1String("ID_TABLE_COPY_HTML")) {
        const QString text = SelectedRowsAsHtml();
        if (!text.isEmpty())
            CQoTools::CopyToClipboard(text);
    } else if (id == QLatin1String("ID_TABLE_SELECT_ALL")) {
        if (m_grid)
            m_grid->SelectAll();
    } else if (id == QLatin1String("ID_TABLE_TOGGLE_SELECTION")) {
        if (m_grid)
            m_grid->ToggleSelection();
    } else if (id == QLatin1String("ID_TABLE_CUSTOMIZE")) {
        Customize();
    } else if (id == QLatin1String("ID_TABLE_LAYOUT_CUSTOM")) {
        UseCustomLayout();
    } else if (id == QLatin1String("ID_TABLE_LAYOUT_DEFAULT")) {
        UseDefaultLayout();
    } else if (id == QLatin1String("ID_TABLE_GROUP")) {
        Group();
    } else if (id == QLatin1String("ID_TABLE_STATISTICS")) {
        if (!m_document || m_document->GetLines().empty())
            CQoTools::MessageBoxError(QStringLiteral("There are no data lines in the table."));
        else if (m_services.statistics)
            m_services.statistics(*m_document, m_widget.get());
    } else if (id == QLatin1String("ID_TABLE_SUBTABLE")) {
        Subtable();
    } else if (id == QLatin1String("ID_TABLE_GRAPH")) {
        ShowGraph();
    } else if (id == QLatin1String("ID_TABLE_INVERSE_FILTER")) {
        m_inverseFilter = !m_inverseFilter;
        if (m_grid)
            m_grid->RebuildVisibleRows();
    } else if (id == QLatin1String("ID_TABLE_SHOW_SQL")) {
        if (m_services.showSql && m_document)
            m_services.showSql(*m_document, Kind(), m_widget.get());
    } else if (id == QLatin1String("ID_TABLE_SHOW_CRITERIA")) {
        if (m_services.showCriteria && m_document)
            m_services.showCriteria(*m_document, m_widget.get());
    } else if (id == QLatin1String("ID_EXPORT")) {
        Export();
    } else if (id == QLatin1String("ID_FILE_SAVE") || id == QLatin1String("ID_FILE_SAVE_AS")) {
        Save(id == QLatin1String("ID_FILE_SAVE_AS"));
    } else if (id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW")) {
        Print(id == QLatin1String("ID_FILE_PRINT_PREVIEW"));
    }
    m_host.Commands().Refresh(RefreshReason::Selection);
}

// Copies.

std::vector<const CTcpHPResultLine*> CQorinTabView::SelectedLines() const
{
    std::vector<const CTcpHPResultLine*> rows;
    if (m_grid && m_document)
        for (int row : m_grid->GetSelectedRows())
            rows.push_back(m_document->GetLines()[size_t(row)]);
    return rows;
}

QString CQorinTabView::SelectedRowsAsText() const
{
    const std::vector<const CTcpHPResultLine*> rows = SelectedLines();
    if (rows.empty())
        return {};
    std::string text;
    QString error;
    if (!CQorinDocTab::TextTableLines(
            m_document->GetTPnl(), rows, m_grid->GetVisibleColumns(), nullptr, false,
            [&](std::string_view line) {
                text += line;
                text += "\r\n";
            },
            error))
        return {};
    // The lines hold each cell as the grid shows it already.
    return DecodeShownBytes(text);
}

QString CQorinTabView::SelectedRowsAsHtml() const
{
    const std::vector<const CTcpHPResultLine*> rows = SelectedLines();
    if (rows.empty())
        return {};
    TableRows cells;
    if (!CQorinDocTab::GetAsVector(m_document->GetTPnl(), rows, cells) || cells.empty())
        return {};
    // Cells by column number: the text table holds every column in ascending number.
    std::map<int, size_t> positionOf;
    for (const auto& [number, column] : m_document->GetTPnl()->m_mapColumns)
        positionOf.emplace(number, positionOf.size());
    const std::vector<int> visible = m_grid->GetVisibleColumns();
    QString page =
        QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<title>%1</title>\r\n<style>\r\n"
                       "table {border-collapse: collapse;}\r\ntable, td, th {border: 1px solid black;}\r\n"
                       "th, td, p {font-family: Lucida Console, Courier New, monospace;}\r\n"
                       "th {padding: 6px 10px; font-size: 11pt; background-color: #e5e5e5;}\r\n"
                       "td {padding: 2px 10px; font-size: 10pt;}\r\ntr:hover {background-color: #f5f5f5;}\r\n"
                       "</style>\r\n</head>\r\n<body>\r\n<table>\r\n")
            .arg(ConvertReceivedText(m_document->GetTPnl()->HEADER).toHtmlEscaped());
    for (size_t row = 0; row < cells.size(); ++row) {
        page += QStringLiteral("<tr>\r\n");
        const QString cell = row == 0 ? QStringLiteral("th") : QStringLiteral("td");
        for (int number : visible) {
            auto found = positionOf.find(number);
            const QString text = found == positionOf.end() || found->second >= cells[row].size()
                ? QString()
                : cells[row][found->second].text;
            page += QStringLiteral("<%1>%2</%1>\r\n").arg(cell, text.toHtmlEscaped());
        }
        page += QStringLiteral("</tr>\r\n");
    }
    page += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return page;
}

// New documents.

std::vector<int> CQorinTabView::SubtableRows() const { return m_grid->GetSelectedRows(); }

void CQorinTabView::Subtable()
{
    if (!m_grid || !m_document)
        return;
    const std::vector<int> selected = SubtableRows();
    if (selected.empty()) {
        CQoTools::MessageBoxError(QStringLiteral("No row is selected."));
        return;
    }
    std::vector<size_t> positions(selected.begin(), selected.end());
    const QString title = m_title + QStringLiteral(" (Subtable)");
    if (m_services.openTable)
        m_services.openTable(DocumentOfRows(*m_document, m_document->GetLines().Pick(positions), title), title);
}

void CQorinTabView::Group()
{
    if (!m_document || m_document->GetLines().empty()) {
        CQoTools::MessageBoxError(QStringLiteral("There are no data lines in the table."));
        return;
    }
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const CTcpHPSayLegend* legend = m_document->GetLegend();
    if (!table || !legend)
        return;
    CGroupBy dialog(*legend, *table, m_widget.get());
    dialog.help = m_services.help;
    if (dialog.exec() != QDialog::Accepted)
        return;
    GroupBy(dialog.Request());
}

CQorinTabView* CQorinTabView::GroupBy(const GroupRequest& request)
{
    if (!m_document || !m_document->GetTPnl() || request.columns.empty())
        return nullptr;
    GroupedTable grouped = GroupRows(*m_document->GetTPnl(), m_document->GetLegend(), m_document->GetLines(), request);
    if (!grouped.table)
        return nullptr;
    auto document = std::make_shared<CQorinDocTab>();
    const QString title = GroupedTitleBase() + QStringLiteral(" (Grouped)");
    document->SetData(std::move(grouped.lnCmd), nullptr, std::move(grouped.legend), std::move(grouped.table),
        std::move(grouped.rows), m_document->m_mapLoadInfo, m_document->GetDisplayVersion(),
        m_document->GetSqlModified());
    document->m_bNoDisplay = m_document->HasNoDisplay();
    document->m_strTitle = title;
    CQorinTabView* view = m_services.openTable ? m_services.openTable(document, title) : nullptr;
    if (view)
        view->SetGroupInfo(std::make_unique<CGroupInfo>(CGroupInfo {m_number, request.columns}));
    return view;
}

bool CQorinTabView::OffersExpandGroup() const
{
    if (!m_groupInfo)
        return false;
    return dynamic_cast<CQorinTabView*>(m_host.FindDocument(m_groupInfo->sourceView)) != nullptr;
}

void CQorinTabView::ExpandGroup()
{
    if (!m_groupInfo || !m_grid || !m_document)
        return;
    auto* source = dynamic_cast<CQorinTabView*>(m_host.FindDocument(m_groupInfo->sourceView));
    if (!source || !source->m_document || !source->m_document->GetTPnl())
        return;
    std::vector<uint32_t> chosen;
    for (int row : m_grid->GetSelectedRowsInDocumentOrder())
        chosen.push_back(uint32_t(row));
    if (chosen.empty())
        return;
    const CQorinDocTab& from = *source->m_document;
    SharedRows rows = ExpandGroups(
        *m_document->GetTPnl(), m_document->GetLines(), chosen, m_groupInfo->columns, *from.GetTPnl(), from.GetLines());
    const QString title = source->Title() + QStringLiteral(" (Expanded)");
    if (m_services.openTable)
        m_services.openTable(DocumentOfRows(from, std::move(rows), title), title);
}

// The row menu.

std::vector<WebLink> CQorinTabView::WebLinks(const QString& display) const
{
    return m_services.webLinks ? m_services.webLinks(display) : std::vector<WebLink>();
}

void CQorinTabView::OnRowContextMenu(const QPoint& point, std::vector<int> rows, QMenu* menu)
{
    if (!menu || !m_grid)
        return;
    QAction* chosen = menu->exec(m_grid->mapToGlobal(point));
    const int id = chosen ? chosen->data().toInt() : 0;
    if (id > kLineCommandBase && id <= kLineCommandBase + 998) {
        if (m_services.lineCommand && m_document)
            m_services.lineCommand(*m_document, id - kLineCommandBase, rows);
    } else if (id == kExpandGroupId) {
        ExpandGroup();
    } else if (id >= kWebLinkFirst && id <= kWebLinkLast) {
        const CTcpHPTPnl* table = m_document ? m_document->GetTPnl() : nullptr;
        const std::vector<WebLink> links = WebLinks(table ? table->DSPL_NAME : QString());
        const size_t at = size_t(id - kWebLinkFirst);
        if (at < links.size() && m_services.openWebLink)
            m_services.openWebLink(links[at].definition, *m_document, rows);
    }
}

// Layouts.

void CQorinTabView::WriteCustomChoice(int value)
{
    const CTcpHPTPnl* table = m_document ? m_document->GetTPnl() : nullptr;
    if (table && table->DSPL_ID > 0)
        CQoTools::WriteLastValueInt(LayoutSection(table->DSPL_NAME), "custom", uint32_t(value));
}

bool CQorinTabView::CanUseCustom() const
{
    if (!m_grid)
        return false;
    const CTcpHPTPnl* table = m_document ? m_document->GetTPnl() : nullptr;
    if (!table || table->DSPL_ID < 1)
        return m_grid->GetTableLayout() != nullptr;
    const TableLayout* saved = m_services.layouts ? m_services.layouts->Find(table->DSPL_NAME) : nullptr;
    return saved && saved->Matches(*table);
}

void CQorinTabView::UseCustomLayout()
{
    if (!m_grid)
        return;
    m_grid->LoadTableLayout();
    if (!m_grid->GetTableLayout())
        return;
    m_grid->ApplyTableLayout();
    WriteCustomChoice(1);
}

void CQorinTabView::UseDefaultLayout()
{
    if (!m_grid || !m_grid->GetTableLayout())
        return;
    m_grid->SetTableLayout(nullptr);
    m_grid->ResetTableLayout();
    WriteCustomChoice(0);
}

void CQorinTabView::Customize()
{
    if (!m_grid || !m_document || !m_document->GetTPnl())
        return;
    static const CTcpHPSayLegend noLegend;
    const CTcpHPSayLegend& legend = m_document->GetLegend() ? *m_document->GetLegend() : noLegend;
    CTableLayout dialog(legend, *m_document->GetTPnl(), m_document->GetSqlModified() == 0, m_grid->GetTableLayout(),
        m_services.layouts, m_widget.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<TableLayout> layout = dialog.TakeResult();
    if (!layout)
        return;
    m_grid->SetTableLayout(std::move(layout));
    m_grid->ApplyTableLayout();
    WriteCustomChoice(1);
}

// The graphic view of the same document.

int CQorinTabView::GraphKind() const
{
    const CTcpHPTPnl* table = m_document ? m_document->GetTPnl() : nullptr;
    // Display kinds 2 to 5 open in the document kind of the same number.
    const int kind = table ? CQoTools::GetDisplayKind(table->DSPL_NAME) : 0;
    return kind >= KindNetplan && kind <= KindTimeBar ? kind : 0;
}

void CQorinTabView::ShowGraph()
{
    const int kind = GraphKind();
    if (kind == 0 || !HasGridRows())
        return;
    if (DocumentView* shown = m_host.FindView(m_document.get(), kind)) {
        m_host.ActivateDocument(shown);
        return;
    }
    documents::DocumentPayload payload;
    payload.document = m_document;
    payload.title = m_title;
    m_host.NewDocument(kind, std::move(payload));
}

// Export and printing.

void CQorinTabView::Export()
{
    if (!m_grid || !m_document)
        return;
    const QFontMetrics metrics(m_grid->font());
    TextMeasure measure;
    measure.width = [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    measure.widestCharacter = metrics.maxWidth();
    // The document's rows in its order: the grid's sort and filter do not reach the file.
    ExportGrid(*m_document, m_grid->GetVisibleColumns(), measure);
}

void CQorinTabView::Save(bool choose)
{
    if (!m_document)
        return;
    QString path = choose ? QString() : m_path;
    if (path.isEmpty()) {
        FileChoice choice;
        choice.caption = QStringLiteral("Save As");
        choice.path = m_path.isEmpty() ? QString(m_title).replace(QLatin1Char('/'), QLatin1Char('_')) + ".dat" : m_path;
        choice.filters = {QStringLiteral("Result documents (*.dat)")};
        choice.defaultSuffix = QStringLiteral("dat");
        path = Prompter::Process().ChooseSaveFile(choice);
    }
    if (!path.isEmpty() && m_document->OnSaveDocument(path))
        m_path = path;
}

void CQorinTabView::ShowRowDetails(CTabGridCtrlVirt& grid, int position)
{
    if (m_services.rowDetails && m_document && position >= 0 && size_t(position) < grid.VisibleCount())
        m_services.rowDetails(*m_document, int(grid.DocRow(size_t(position))), m_widget.get());
}

std::vector<ActiveTable::Column> CQorinTabView::VisibleColumns() const
{
    std::vector<Column> columns;
    if (m_grid)
        for (int index : m_grid->ShownColumns())
            columns.push_back({m_grid->ColumnHeader(index), index});
    return columns;
}

QStringList CQorinTabView::SelectedColumnValues(int index) const
{
    return m_grid ? m_grid->GetSelectedColumnValues(index) : QStringList();
}

void CQorinTabView::Print(bool preview)
{
    if (!m_grid)
        return;
    std::unique_ptr<PrintSource> pages = m_grid->PrintPages(m_title);
    if (preview)
        ShowPrintPreview(*pages, m_widget.get());
    else
        PrintWithDialog(*pages, m_widget.get());
}
