#include "app/net_view.h"

#include "app/qorin_app.h"
#include "config/cfg.h"
#include "foundation/log.h"
#include "netplan/net_ctrl.h"
#include "netplan/ui/net_ctrl_wnd.h"
#include "netplan/ui/net_legend_view.h"
#include "netplan/ui/net_print_dialog.h"
#include "netplan/ui/net_window_host.h"
#include "shell/ui/row_details_dialog.h"
#include "tables/ui/tab_view.h"
#include "toolkit/result_data.h"

#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

// What the control asks of its owner, answered by this view and its frame.
class NetView::Host : public CNetWindowHost {
public:
    Host(NetView& view, const CCfg& cfg, QWidget* window) : CNetWindowHost(window), m_view(view), m_cfg(cfg) { }
    const CCfg& Config() const override { return m_cfg; }
    // In the view's own panes: the frame's texts (who is connected) stay.
    void ShowProgress(const QString& text) override { m_view.m_host.SetStatusPanes({text}); }
    int TakeObjectNumber() override { return NextObjectNumber(); }
    int ViewNumber() const override { return m_view.m_number; }
    void AddSearchResult(std::unique_ptr<CResultData> tab) override { m_view.m_host.AddSearchResult(std::move(tab)); }
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override
    {
        CRowDetails dialog(details::Items(pairs.begin(), pairs.end()), m_view.m_widget.get());
        dialog.exec();
    }
    void ShowRowDetails(int row) override
    {
        if (row < 0 || !m_view.m_document)
            return;
        CRowDetails dialog(details::FromGridRow(*m_view.m_document, size_t(row)), m_view.m_widget.get());
        dialog.exec();
    }

private:
    NetView& m_view;
    const CCfg& m_cfg;
};

NetView::NetView(const documents::DocumentPayload& payload, ViewHost& host, CQorinApp& app)
    : m_document(payload.document),
      m_title(payload.title),
      m_number(NextObjectNumber()),
      m_host(host),
      m_app(app),
      m_widget(std::make_unique<QWidget>())
{
    const CCfg& cfg = app.m_cfg;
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
    QObject::connect(m_wnd, &CNetCtrlWnd::nodeMenuRequested, m_wnd, [this](int node, const QPoint& global) {
        QMenu menu;
        CNetWindowHost::FillNodeMenu(menu, *m_control, node);
        menu.exec(global);
    });
    Activated();
}

NetView::~NetView() = default;

QWidget* NetView::Widget() { return m_widget.get(); }

void NetView::Activated()
{
    QStringList panes = DocumentStatusPanes(*m_document);
    if (m_control)
        panes << QStringLiteral("Nodes: %1").arg(m_control->NodeCount())
              << QStringLiteral("Links: %1").arg(m_control->LinkCount());
    m_host.ShowRibbonCategory(RibbonCategory());
    m_host.SetStatusPanes(panes);
    if (!m_control || !m_control->IsInitialized())
        return;
    auto* legend = new CNetLegendTabs;
    legend->SetLegend(*m_control);
    m_host.SetLegend(legend);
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

namespace {

const QStringList kCommands = {QStringLiteral("ID_NETPLAN_COPY"), QStringLiteral("ID_NETPLAN_SELECT_ALL"),
    QStringLiteral("ID_NETPLAN_TOGGLE_SELECTION"), QStringLiteral("ID_NETPLAN_FIT_ALL"),
    QStringLiteral("ID_NETPLAN_FIT_SELECTED"), QStringLiteral("ID_NETPLAN_SMALLER"),
    QStringLiteral("ID_NETPLAN_BIGGER"), QStringLiteral("ID_NETPLAN_ZOOM_100"),
    QStringLiteral("ID_NETPLAN_LEFT_TO_RIGHT"), QStringLiteral("ID_NETPLAN_TOP_TO_BOTTOM"),
    QStringLiteral("ID_NETPLAN_SEARCH"), QStringLiteral("ID_EXPORT"), QStringLiteral("ID_PRINT"),
    QStringLiteral("ID_FILE_PRINT_PREVIEW")};

}  // namespace

bool NetView::HandlesCommand(const QString& id) const { return kCommands.contains(id); }

CommandState NetView::CommandStatus(const QString& id) const
{
    if (!m_control || !m_control->IsInitialized())
        return {};
    if (id == QLatin1String("ID_NETPLAN_COPY") || id == QLatin1String("ID_NETPLAN_FIT_SELECTED"))
        return {m_control->HasSelection(), false};
    if (id == QLatin1String("ID_NETPLAN_SMALLER"))
        return {m_control->CanZoomOut(), false};
    if (id == QLatin1String("ID_NETPLAN_BIGGER"))
        return {m_control->CanZoomIn(), false};
    if (id == QLatin1String("ID_NETPLAN_LEFT_TO_RIGHT"))
        return {true, m_control->IsLeftToRight()};
    if (id == QLatin1String("ID_NETPLAN_TOP_TO_BOTTOM"))
        return {true, !m_control->IsLeftToRight()};
    return {true, false};
}

void NetView::RunCommand(const QString& id)
{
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
    else if (id == QLatin1String("ID_EXPORT"))
        c.Export();
    else if (id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        Print(id == QLatin1String("ID_FILE_PRINT_PREVIEW"));
}

void NetView::FillRibbonMenu(const QString& commandId, QMenu& menu)
{
    if (commandId == QLatin1String("ID_NETPLAN_SEARCH") && m_control && m_control->IsInitialized())
        CNetWindowHost::FillAnalysisMenu(menu, *m_control);
}

void NetView::Print(bool preview)
{
    QPrinter& printer = m_app.Printer();
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    CNetPrint pages(*m_control, m_widget->window()->windowTitle(), paper, m_widget.get());
    if (pages.exec() != QDialog::Accepted)
        return;
    m_control->SetPrintSettings(pages.Settings());
    CNetPrintPages source(*m_control, m_title);
    if (preview) {
        ShowPrintPreview(source, m_widget.get(), &printer);
        return;
    }
    QPrintDialog* dialog = m_app.GetPrintDialog(m_widget.get());
    if (!dialog)
        return;
    // The job prints its copies itself, so the printer must not repeat them.
    QPrinter& target = *dialog->printer();
    const int copies = target.copyCount();
    target.setCopyCount(1);
    m_control->PrintChart(target, copies);
    target.setCopyCount(copies);
}
