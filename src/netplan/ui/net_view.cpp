#include "netplan/ui/net_view.h"

#include "toolkit/icons.h"

#include "config/cfg.h"
#include "conversation/ui/lncmd_menu.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/net_ctrl.h"
#include "netplan/ui/net_ctrl_wnd.h"
#include "netplan/ui/net_print_dialog.h"
#include "netplan/ui/net_window_host.h"
#include "tables/line_command.h"
#include "tables/program_services.h"
#include "tables/ui/result_table_view.h"
#include "tables/ui/tab_view.h"
#include "tables/ui/view_printing.h"
#include "toolkit/command_table.h"
#include "toolkit/result_data.h"

#include <QMenu>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

// "DISPLAY=…;PLEVEL=…;SLEVEL=…;KEY1=…" as the control writes it; a key's own ";" stays in the key.
struct DepRequest {
    QString graphId;
    int predLevel = 0;
    int succLevel = 0;
    QStringList keys;
};

DepRequest ParseDepRequest(const QString& request)
{
    DepRequest parts;
    QString* last = nullptr;
    for (const QString& part : request.split(QLatin1Char(';'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        const QString name = part.left(equals);
        const QString value = part.mid(equals + 1);
        const bool key = equals > 3 && name.startsWith(QLatin1String("KEY")) && name.mid(3).toInt() > 0;
        if (key) {
            parts.keys << value;
            last = &parts.keys.last();
        } else if (name == QLatin1String("DISPLAY") && parts.keys.isEmpty()) {
            parts.graphId = value;
        } else if (name == QLatin1String("PLEVEL") && parts.keys.isEmpty()) {
            parts.predLevel = value.toInt();
        } else if (name == QLatin1String("SLEVEL") && parts.keys.isEmpty()) {
            parts.succLevel = value.toInt();
        } else if (last) {
            *last += QLatin1Char(';') + part;
        }
    }
    return parts;
}

}  // namespace

// What the control asks of its owner, answered by this view and the program.
class NetView::Host : public CNetWindowHost {
public:
    Host(NetView& view, const CCfg& cfg, QWidget* window) : CNetWindowHost(window), m_view(view), m_cfg(cfg) { }
    const CCfg& Config() const override { return m_cfg; }
    // In the view's own panes: the frame's texts (who is connected) stay.
    void ShowProgress(const QString& text) override { m_view.m_host.SetStatusPanes({text}); }
    int TakeObjectNumber() override { return NextObjectNumber(); }
    int ViewNumber() const override { return m_view.m_number; }
    void AddSearchResult(std::unique_ptr<CResultData> tab) override { m_view.m_host.AddSearchResult(std::move(tab)); }
    const CTcpHPSayVersion* ServerVersion() const override { return m_view.m_program.ServerVersion(); }
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override
    {
        m_view.m_program.ShowDetails(pairs, m_view.m_widget.get());
    }
    void ShowRowDetails(int row) override
    {
        if (row < 0 || !m_view.m_document)
            return;
        m_view.m_program.ShowRowDetails(*m_view.m_document, row, m_view.m_widget.get());
    }
    void GetDepByLevel(const QString& title, const QString& request) override
    {
        const DepRequest parts = ParseDepRequest(request);
        m_view.m_program.RunDepByLevel(
            title, parts.graphId, parts.predLevel, parts.succLevel, parts.keys, m_view.m_widget.get());
    }

private:
    NetView& m_view;
    const CCfg& m_cfg;
};

NetView::NetView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program, int number)
    : m_document(payload.document),
      m_title(payload.title),
      m_subnetTitle(payload.title + QStringLiteral(" (Subnet)")),
      m_number(number > 0 ? number : NextObjectNumber()),
      m_host(host),
      m_program(program),
      m_widget(std::make_unique<QWidget>())
{
    const CCfg& cfg = program.Config();
    m_netHost = std::make_unique<Host>(*this, cfg, m_widget.get());
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const QString graph = table ? table->DSPL_NAME : QString();
    const QString netClass = cfg.GetNetplanDef(graph, m_document->GetDisplayVersion(), false).net_class;
    m_host.ClearLegend();
    m_host.SetStatusPanes({QStringLiteral("Rendering, please wait...")});
    m_control = CNetCtrl::CreateInstance(m_netHost.get(), m_document.get(), netClass);
    auto* layout = new QVBoxLayout(m_widget.get());
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_control) {
        QO_TRACE(QStringLiteral("failed to create the netctrl"));
        Activated();
        return;
    }
    m_control->SetWindowSize(QSizeF(1000, 700), m_widget->logicalDpiX());
    m_control->InitAll();
    if (!m_control->IsInitialized()) {
        QO_TRACE(QStringLiteral("failed to create the netctrl"));
        Activated();
        return;
    }
    if (m_control->Definition().collapsed)
        m_control->CollapseAllClusters();
    m_wnd = new CNetCtrlWnd(*m_control, m_widget.get());
    layout->addWidget(m_wnd);
    // A new layout (direction, clusters) ends its progress texts.
    QObject::connect(m_control.get(), &CNetCtrl::sceneChanged, m_wnd, [this] { m_host.SetStatusPanes(StatusPanes()); });
    QObject::connect(m_control.get(), &CNetCtrl::marksChanged, m_wnd,
        [this] { m_host.Commands().Refresh(RefreshReason::Selection); });
    QObject::connect(m_wnd, &CNetCtrlWnd::nodeMenuRequested, m_wnd,
        [this](int node, const QPoint& global) { ShowNodeMenu(node, global); });
    Activated();
}

NetView::~NetView() = default;

QWidget* NetView::Widget() { return m_widget.get(); }

QStringList NetView::StatusPanes() const
{
    QStringList panes = DocumentStatusPanes(*m_document, LoadSpanStart::Limits);
    if (m_control)
        panes << QStringLiteral("Nodes: %1").arg(m_control->NodeCount())
              << QStringLiteral("Links: %1").arg(m_control->LinkCount());
    return panes;
}

void NetView::Activated() { ShowActivated(m_host, StatusPanes()); }

std::vector<const legend::CLegendDescriptor*> NetView::GetLegendColumns() const
{
    if (!m_control || !m_control->IsInitialized())
        return {};
    return {m_control->GetNodeLegend(), m_control->GetLinkLegend()};
}

void NetView::ShowNodeMenu(int node, const QPoint& global)
{
    bool several = false;
    const std::vector<int> rows = m_control->ContextMenuRows(node, several);
    const CTcpHPLnCmd* commands = m_document->GetLnCmd();
    // A display whose line commands are all hidden gives no menu of them.
    std::unique_ptr<QMenu> menu(commands ? CreateLnCmdMenu(*commands, {}, m_wnd) : nullptr);
    if (!menu)
        menu = std::make_unique<QMenu>(m_wnd);
    if (!several)
        CNetWindowHost::FillNodeMenu(*menu, *m_control, node);
    if (menu->isEmpty())
        return;
    const QAction* chosen = menu->exec(global);
    const int id = chosen ? chosen->data().toInt() : 0;
    if (id > kLnCmdIdBase && id < kLnCmdIdBase + 999)
        RunLineCommand(id - kLnCmdIdBase, rows);
}

void NetView::RunLineCommand(int command, const std::vector<int>& rows)
{
    // The document keeps its lines: a kind that sends other texts hands over copies.
    const requests::LineCommand request = LineCommandOf(*m_document, command, m_control->LineCommandLines(rows));
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const QString title = m_document->GetLnCmd() ? m_document->GetLnCmd()->GetCommandText(command) : QString();
    m_program.RunLineCommand(request, title, table ? table->HEADER : QString(), nullptr);
}

void NetView::SelectResultObjects(const std::vector<int>& ids, int kind)
{
    CResultData tab;
    tab.kind = kind;
    tab.creatorNumber = m_control ? m_control->InstanceNumber() : -1;
    if (m_control)
        m_control->ShowSearchResult(tab, ids);
}

void NetView::ShowResultObject(int id, int kind)
{
    if (m_control && (kind == 1 || kind == 3))
        m_control->ShowNodeDetailsOf(id);
}

void NetView::ResultObjectsCommand(const std::vector<int>& ids, int command, int kind)
{
    if (m_control && m_control->IsInitialized())
        m_control->OnLinkCommand(ids, command, kind);
}

namespace {

const QStringList kCommands = {QStringLiteral("ID_NETPLAN_COPY"), QStringLiteral("ID_NETPLAN_SELECT_ALL"),
    QStringLiteral("ID_NETPLAN_TOGGLE_SELECTION"), QStringLiteral("ID_NETPLAN_FIT_ALL"),
    QStringLiteral("ID_NETPLAN_FIT_SELECTED"), QStringLiteral("ID_NETPLAN_SMALLER"),
    QStringLiteral("ID_NETPLAN_BIGGER"), QStringLiteral("ID_NETPLAN_ZOOM_100"),
    QStringLiteral("ID_NETPLAN_LEFT_TO_RIGHT"), QStringLiteral("ID_NETPLAN_TOP_TO_BOTTOM"),
    QStringLiteral("ID_NETPLAN_SEARCH"), QStringLiteral("ID_EXPORT"), QStringLiteral("ID_PRINT"),
    QStringLiteral("ID_FILE_PRINT_PREVIEW"), QStringLiteral("ID_NETPLAN_TABLE"), QStringLiteral("ID_NETPLAN_SUBNET"),
    QStringLiteral("ID_NETPLAN_SHOW_SQL"), QStringLiteral("ID_NETPLAN_SHOW_CRITERIA"),
    QStringLiteral("ID_NETPLAN_CLUSTERS")};

}  // namespace

bool NetView::HandlesCommand(const QString& id) const { return kCommands.contains(id); }

CommandState NetView::CommandStatus(const QString& id) const
{
    // Both act on the document, built or not.
    if (id == QLatin1String("ID_NETPLAN_SHOW_SQL"))
        return {HasSqlToShow(*m_document), false};
    if (id == QLatin1String("ID_NETPLAN_SHOW_CRITERIA"))
        return {HasCriteriaToShow(*m_document), false};
    if (!m_control || !m_control->IsInitialized())
        return {};
    if (id == QLatin1String("ID_NETPLAN_COPY") || id == QLatin1String("ID_NETPLAN_FIT_SELECTED") ||
        id == QLatin1String("ID_NETPLAN_SUBNET"))
        return {m_control->HasSelection(), false};
    if (id == QLatin1String("ID_NETPLAN_SMALLER"))
        return {m_control->CanZoomOut(), false};
    if (id == QLatin1String("ID_NETPLAN_BIGGER"))
        return {m_control->CanZoomIn(), false};
    if (id == QLatin1String("ID_NETPLAN_LEFT_TO_RIGHT"))
        return {true, m_control->IsLeftToRight()};
    if (id == QLatin1String("ID_NETPLAN_TOP_TO_BOTTOM"))
        return {true, !m_control->IsLeftToRight()};
    if (id == QLatin1String("ID_NETPLAN_CLUSTERS"))
        return {m_control->HasClusters(), m_control->AreClustersShown()};
    return {true, false};
}

void NetView::RunCommand(const QString& id)
{
    if (id == QLatin1String("ID_NETPLAN_SHOW_SQL")) {
        ShowSqlOf(m_program, *m_document, KindNetplan, m_widget.get());
        return;
    }
    if (id == QLatin1String("ID_NETPLAN_SHOW_CRITERIA")) {
        ShowCriteriaOf(*m_document, m_widget.get());
        return;
    }
    if (!m_control || !m_control->IsInitialized())
        return;
    CNetCtrl& c = *m_control;
    if (id == QLatin1String("ID_NETPLAN_COPY"))
        c.CopySelection();
    else if (id == QLatin1String("ID_NETPLAN_SELECT_ALL"))
        c.MarkAllNodes();
    else if (id == QLatin1String("ID_NETPLAN_TOGGLE_SELECTION"))
        c.ToggleAllMarks();
    else if (id == QLatin1String("ID_NETPLAN_FIT_ALL"))
        c.ZoomFitAll();
    else if (id == QLatin1String("ID_NETPLAN_FIT_SELECTED"))
        c.ZoomToSelection(false);
    else if (id == QLatin1String("ID_NETPLAN_SMALLER"))
        c.ZoomOut();
    else if (id == QLatin1String("ID_NETPLAN_BIGGER"))
        c.ZoomIn();
    else if (id == QLatin1String("ID_NETPLAN_ZOOM_100"))
        c.ZoomOriginal();
    else if (id == QLatin1String("ID_NETPLAN_LEFT_TO_RIGHT"))
        c.SetLeftToRight(true);
    else if (id == QLatin1String("ID_NETPLAN_TOP_TO_BOTTOM"))
        c.SetLeftToRight(false);
    else if (id == QLatin1String("ID_NETPLAN_CLUSTERS"))
        c.ShowClusters(!c.AreClustersShown());
    else if (id == QLatin1String("ID_EXPORT"))
        c.Export();
    else if (id == QLatin1String("ID_NETPLAN_TABLE"))
        ShowTable();
    else if (id == QLatin1String("ID_NETPLAN_SUBNET"))
        Subnet();
    else if (id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        Print(id == QLatin1String("ID_FILE_PRINT_PREVIEW"));
}

void NetView::FillRibbonMenu(const QString& commandId, QMenu& menu)
{
    if (commandId == QLatin1String("ID_NETPLAN_SEARCH") && m_control && m_control->IsInitialized())
        CNetWindowHost::FillAnalysisMenu(menu, *m_control);
}

// Printing asks for the printer first, so that the pages and their thumbnails are those of its paper; the
// preview uses the program's printer.
void NetView::Print(bool preview)
{
    auto choosePages = [this](const QPrinter& printer) {
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        CNetPrint pages(*m_control, m_widget->window()->windowTitle(), paper, m_widget.get());
        if (pages.exec() != QDialog::Accepted)
            return false;
        m_control->SetPrintSettings(pages.Settings());
        return true;
    };
    CNetPrintPages source(*m_control, m_title);
    if (preview) {
        if (choosePages(m_program.Printer()))
            PrintOrPreview(m_program, source, true, m_widget.get());
        return;
    }
    PrintOrPreview(m_program, source, false, m_widget.get(), [&](QPrinter& target) {
        if (!choosePages(target))
            return;
        // The job prints its copies itself, so the printer must not repeat them; a printer into a file would
        // overwrite each job with the next.
        const int copies = target.copyCount();
        target.setCopyCount(1);
        m_control->PrintChart(target, copies, !target.outputFileName().isEmpty());
        target.setCopyCount(copies);
    });
}

QIcon NetView::Icon() const { return Icons::ApplicationImage(1); }

void NetView::ShowTable()
{
    // The document's table, when it has one open, rather than a second.
    ShowTableOf(m_host, m_document, m_title);
}

void NetView::Subnet()
{
    // A row of two marked nodes goes twice, as the marked nodes list it.
    const std::vector<int> rows = m_control->GetSelectedRows();
    const std::vector<size_t> positions(rows.begin(), rows.end());
    const QString& title = m_subnetTitle;
    OpenDocumentIn(
        m_host, KindNetplan, DocumentOfRows(*m_document, m_document->GetLines().Pick(positions), title), title);
}
