#include "explorers/ui/explorer_view.h"

#include "conversation/ui/working.h"
#include "explorers/explorer_jcl.h"
#include "explorers/explorer_source.h"
#include "explorers/ui/explorer_bar.h"
#include "explorers/ui/explorer_tree.h"
#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/net_ctrl.h"
#include "netplan/ui/net_view.h"
#include "tables/line_command.h"
#include "tables/program_services.h"
#include "tables/ui/result_table_view.h"
#include "tables/ui/tab_grid_ctrl.h"
#include "toolkit/icons.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace {

const QString kUnknownClass = QStringLiteral("Unknown class requested");

void Trace(const char* method, const QString& text) { CLog::Process().Trace(text, __FILE__, method, __LINE__); }

// The category tables: the table view without a row menu (so no "Expand group"), and without the commands
// that act on a document of the user's own search ("All", "Show criteria", the inverse filter, saving).
class ExplorerTableView : public ResultTableView {
public:
    ExplorerTableView(
        const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program, QString explorerTitle)
        : ResultTableView(payload, host, program), m_frame(host), m_explorerTitle(std::move(explorerTitle))
    {
    }
    // A category's load time is the explorer document's, shown without its sources.
    void Activated() override
    {
        ResultTableView::Activated();
        QStringList panes = GetStatusPanes();
        for (QString& pane : panes)
            pane = pane.section(QStringLiteral("##TOOLTIP:"), 0, 0);
        m_frame.SetStatusPanes(panes);
    }
    void OnRowContextMenu(const QPoint&, std::vector<int>, QMenu* menu) override { delete menu; }
    bool HandlesCommand(const QString& id) const override
    {
        static const QStringList kept {QStringLiteral("ID_TABLE_ALL"), QStringLiteral("ID_TABLE_SHOW_CRITERIA"),
            QStringLiteral("ID_TABLE_INVERSE_FILTER"), QStringLiteral("ID_FILE_SAVE"),
            QStringLiteral("ID_FILE_SAVE_AS")};
        return !kept.contains(id) && ResultTableView::HandlesCommand(id);
    }

protected:
    // A category's sub-table keeps the order of the answer.
    std::vector<int> SubtableRows() const override { return Grid()->GetSelectedRowsInDocumentOrder(); }
    // A grouping is named after the explorer, not the category.
    QString GroupedTitleBase() const override { return m_explorerTitle; }

private:
    ViewHost& m_frame;
    QString m_explorerTitle;
};

// A document of what an item fetched; the item keeps the rows, the document shares them.
std::shared_ptr<CQorinDocTab> DocumentOf(const CExplorerResult& source, const CQorinDocTab& owner)
{
    auto clone = [](const auto* part) {
        return part ? std::unique_ptr<std::remove_cv_t<std::remove_pointer_t<decltype(part)>>>(part->Clone()) : nullptr;
    };
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(clone(source.GetLnCmd()), nullptr, clone(source.GetLegend()), clone(source.GetTPnl()),
        source.GetLines(), owner.m_mapLoadInfo, source.GetDisplayVersion(), 0);
    return document;
}

}  // namespace

// What the explorer asks of its window: the requests behind their dialogs, the net or table it shows, the
// tree's mirror, line commands and details.
class CExplorerView::Host : public ExplorerHost {
public:
    explicit Host(CExplorerView& view) : m_view(view) { }
    const CCfg& Config() const override { return m_view.m_program.Config(); }
    bool RunLineCommand(const requests::LineCommand& command, protocol::Answers& answers) override
    {
        CTcp* tcp = m_view.m_program.Connection();
        if (!tcp) {
            CQoTools::MessageBoxError(QStringLiteral("No connection to the server is active."));
            return false;
        }
        CWorkingGetLnCmdResult dialog(
            tcp, command.display, command.command, command.oneRow, command.rows, m_view.m_tree);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (!accepted || dialog.m_answers.messages.HasErrors() || CurrentStatus() != StatusOk)
            return false;
        Take(dialog.m_answers, answers);
        return true;
    }
    bool GetData(int display, const QString& criteria, protocol::Answers& answers) override
    {
        CWorkingGetData dialog(m_view.m_tree);
        dialog.m_tcp = m_view.m_program.Connection();
        dialog.m_bRequireConnection = true;
        dialog.m_display = display;
        dialog.m_criteria = criteria;
        if (!dialog.m_tcp) {
            CQoTools::MessageBoxError(QStringLiteral("No connection to the server is active."));
            return false;
        }
        const bool accepted = dialog.exec() == QDialog::Accepted;
        const ERequestStatus status = CurrentStatus();
        if (!accepted || dialog.m_answers.messages.HasErrors() ||
            (status != StatusOk && status != StatusStoppedPartial))
            return false;
        Take(dialog.m_answers, answers);
        return true;
    }
    bool ShowNet(const CExplorerResult& source, const QString& netClass) override
    {
        return m_view.Show(source, true, netClass);
    }
    bool ShowGrid(const CExplorerResult& source) override
    {
        return m_view.Show(source, false,
            QString::fromLatin1(m_view.m_kind == KindTableNetplanExplorer
                    ? static_cast<CExplorerSource&>(*m_view.m_explorer).Language().gridClass
                    : ""));
    }
    void ClearControls() override { m_view.ClearShown(); }
    void MarkNetRow(int row) override
    {
        CNetCtrl* net = m_view.m_net ? m_view.m_net->Control() : nullptr;
        if (!net || !net->IsInitialized())
            return;
        net->UnmarkAllNodes();
        net->UnmarkAllLinks();
        if (const int node = net->FindNodeByRow(row))
            net->ShowNode(node, true);
    }
    void RefreshPanes() override
    {
        if (m_view.m_shown)
            m_view.m_shown->Activated();
        else
            m_view.Activated();
    }
    void RunDocumentLineCommand(int command, const std::vector<int>& rows) override
    {
        RunOn(*m_view.m_document, command, rows);
    }
    void RunSourceLineCommand(int command, const std::vector<int>& rows, const ResultSource& source) override
    {
        RunOn(source, command, rows);
    }
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override
    {
        m_view.m_program.ShowDetails(pairs, m_view.m_tree);
    }
    void ChildrenAdded(ExplorerItem& parent) override { m_view.m_tree->ChildrenAdded(parent); }
    void ItemRemoving(ExplorerItem& item) override { m_view.m_tree->ItemRemoving(item); }

private:
    static void Take(protocol::Answers& from, protocol::Answers& to)
    {
        to.commands = std::move(from.commands);
        to.table = std::move(from.table);
        to.legend = std::move(from.legend);
        to.rows = std::move(from.rows);
        from.rows.clear();
    }
    void RunOn(const ResultSource& source, int command, const std::vector<int>& rows)
    {
        const CTcpHPTPnl* table = source.GetTPnl();
        const QString title = source.GetLnCmd() ? source.GetLnCmd()->GetCommandText(command) : QString();
        m_view.m_program.RunLineCommand(
            LineCommandOf(source, command, rows), title, table ? table->HEADER : QString(), nullptr);
    }
    CExplorerView& m_view;
};

CExplorerView::CExplorerView(
    const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program, int kind)
    : m_document(payload.document),
      m_title(payload.title),
      m_kind(kind),
      m_number(NextObjectNumber()),
      m_host(host),
      m_program(program),
      m_explorerHost(std::make_unique<Host>(*this)),
      m_tree(new CExplorerTree),
      m_pane(new QWidget)
{
    m_paneLayout = new QVBoxLayout(m_pane);
    m_paneLayout->setContentsMargins(0, 0, 0, 0);
    // The tree pane's first width: about 250 pixels, more for a large font; once the window has its width, the
    // widest top-level item decides.
    m_treeWidth = std::max(260, m_pane->fontMetrics().averageCharWidth() * 40);
    m_widget = std::make_unique<CExpChildFrame>(m_tree, m_pane, m_treeWidth);
    m_widget->setWindowTitle(m_title);
    m_widget->installEventFilter(this);
    CreateExplorer();
    Activated();
}

CExplorerView::~CExplorerView()
{
    // The shown view reads rows the explorer's items own.
    m_net = nullptr;
    m_shown.reset();
    m_tree->SetExplorer(nullptr);
    m_explorer.reset();
}

QWidget* CExplorerView::Widget() { return m_widget.get(); }

bool CExplorerView::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden frame scales the widths it was given to its default width; the bar is sized once shown.
    if (watched == m_widget.get() && !m_treeSized &&
        (event->type() == QEvent::Show || event->type() == QEvent::Resize) && m_widget->isVisible())
        SizeTreePane();
    return QObject::eventFilter(watched, event);
}

void CExplorerView::SizeTreePane()
{
    const int total = m_widget->width();
    if (total <= 0)
        return;
    m_treeSized = true;
    const QWidget* bar = m_widget->Bar()->widget();
    const QMargins margins = bar->layout() ? bar->layout()->contentsMargins() : QMargins();
    const int wanted = std::max(m_treeWidth, m_tree->ShownItemsWidth() + margins.left() + margins.right());
    m_widget->SetBarWidth(std::min(wanted, total / 3));
}

QIcon CExplorerView::Icon() const { return Icons::ApplicationImage(14); }

void CExplorerView::CreateExplorer()
{
    const CTcpHPTPnl* table = m_document ? m_document->GetTPnl() : nullptr;
    if (!table)
        return;
    const QString name = CQoTools::GetExplorerClass(table->DSPL_NAME, m_document->GetDisplayVersion());
    if (m_kind == KindNetplanExplorer && name == QLatin1String("CExplorerJcl")) {
        m_explorer = std::make_unique<CExplorerJcl>(*m_explorerHost, *m_document);
    } else if (const SourceLanguage* language = SourceLanguageOf(name);
               language && m_kind == KindTableNetplanExplorer) {
        m_explorer = std::make_unique<CExplorerSource>(*m_explorerHost, *m_document, *language);
    } else {
        CQoTools::MessageBoxError(kUnknownClass + QStringLiteral(": ") + name);
        Trace("CExplorerView::InitAll", QStringLiteral("failed to create the explorer"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_explorer->InitAll();
    m_tree->SetExplorer(m_explorer.get());
    QApplication::restoreOverrideCursor();
}

bool CExplorerView::Show(const CExplorerResult& source, bool net, const QString& className)
{
    // The classes the explorers ask for; the nets are drawn by their definitions' graph kinds.
    const bool known = m_kind == KindNetplanExplorer
        ? net && className == QLatin1String("CNetCtrlExpJcl")
        : (net && (className == QLatin1String("CNetCtrlExpCobol") || className == QLatin1String("CNetCtrlExpPL1"))) ||
            (!net &&
                (className == QLatin1String("CTabGridCtrlVirtExpCobol") ||
                    className == QLatin1String("CTabGridCtrlVirtExpPL1")));
    if (!known) {
        CQoTools::MessageBoxError(kUnknownClass + QStringLiteral(": ") + className);
        Trace(net ? "CExplorerView::InitNetCtrl" : "CExplorerView::InitTabCtrl",
            net ? QStringLiteral("unknown netctrlexp class requested")
                : QStringLiteral("unknown tabctrlexp class requested"));
        return false;
    }
    ClearShown();
    documents::DocumentPayload payload;
    payload.document = DocumentOf(source, *m_document);
    payload.title = m_title + QStringLiteral(" (") + source.Label() + QLatin1Char(')');
    payload.document->m_strTitle = payload.title;
    if (net) {
        auto view = std::make_unique<NetView>(payload, m_host, m_program, m_number);
        // A job's sub-net is named after the job alone.
        if (m_kind == KindNetplanExplorer)
            view->SetSubnetTitle(payload.title);
        m_net = view.get();
        m_shown = std::move(view);
    } else {
        m_shown = std::make_unique<ExplorerTableView>(payload, m_host, m_program, m_title);
    }
    m_paneLayout->addWidget(m_shown->Widget());
    m_shown->Widget()->show();
    m_host.Commands().Refresh(RefreshReason::Activation);
    return true;
}

void CExplorerView::ClearShown()
{
    if (!m_shown)
        return;
    m_shown->Widget()->hide();
    m_paneLayout->removeWidget(m_shown->Widget());
    m_net = nullptr;
    m_shown.reset();
    m_host.ClearLegend();
}

QString CExplorerView::RibbonCategory() const
{
    return m_shown && !m_net ? QStringLiteral("Table") : QStringLiteral("Netplan");
}

void CExplorerView::Activated()
{
    if (m_shown) {
        m_shown->Activated();
        return;
    }
    // Before the tree shows a net or table there are no panes.
    ShowActivated(m_host, {});
}

std::vector<const legend::CLegendDescriptor*> CExplorerView::GetLegendColumns() const
{
    return m_shown ? m_shown->GetLegendColumns() : std::vector<const legend::CLegendDescriptor*>();
}

void CExplorerView::FillRibbonMenu(const QString& commandId, QMenu& menu)
{
    if (m_shown)
        m_shown->FillRibbonMenu(commandId, menu);
}

bool CExplorerView::OwnsResult(int creatorNumber) const
{
    const CNetCtrl* net = m_net ? m_net->Control() : nullptr;
    return net && net->InstanceNumber() == creatorNumber;
}

void CExplorerView::ShowResultObject(int id, int kind)
{
    if (m_net && kind == 1)
        m_net->ShowResultObject(id, kind);
}

void CExplorerView::SelectResultObjects(const std::vector<int>& ids, int kind)
{
    if (m_net)
        m_net->SelectResultObjects(ids, kind);
}

CExplorerView::Focus CExplorerView::FocusOn() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return Focus::Elsewhere;
    if (m_shown && (focus == m_shown->Widget() || m_shown->Widget()->isAncestorOf(focus)))
        return m_net ? Focus::Net : Focus::Table;
    if (focus == m_widget.get() || focus == m_pane)
        return Focus::View;
    return Focus::Elsewhere;
}

bool CExplorerView::NetReady() const
{
    const CNetCtrl* net = m_net ? m_net->Control() : nullptr;
    return net && net->IsInitialized();
}

namespace {

const QString kShowClusters = QStringLiteral("ID_NETPLAN_CLUSTERS");

}  // namespace

bool CExplorerView::HandlesCommand(const QString& id) const
{
    // The net's and table's commands are the view's while it is active: those the shown control lacks (and
    // all of them before the tree shows anything) stay disabled.
    if (id.startsWith(QLatin1String("ID_NETPLAN_")) || id.startsWith(QLatin1String("ID_TABLE_")) ||
        id == QLatin1String("ID_EXPORT") || id == QLatin1String("ID_PRINT") ||
        id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        return true;
    return m_shown && m_shown->HandlesCommand(id);
}

CommandState CExplorerView::CommandStatus(const QString& id) const
{
    // "Table" from the tree (or anywhere but the shown net or table) opens the explorer's own rows; the net's
    // makes a table of the net's rows.
    if (id == QLatin1String("ID_NETPLAN_TABLE")) {
        const Focus focus = FocusOn();
        return {focus != Focus::Table && !(focus == Focus::View && !NetReady()), false};
    }
    // "Graph" draws the table the user is in, not one the tree merely shows.
    if (id == QLatin1String("ID_TABLE_GRAPH") && FocusOn() != Focus::Table)
        return {};
    // "Show SQL" is the explorer document's.
    if (id == QLatin1String("ID_NETPLAN_SHOW_SQL") || id == QLatin1String("ID_TABLE_SHOW_SQL"))
        return {m_document && HasSqlToShow(*m_document), false};
    // The explorers do not show or hide their nets' clusters.
    if (id == kShowClusters)
        return {};
    return m_shown && m_shown->HandlesCommand(id) ? m_shown->CommandStatus(id) : CommandState {};
}

void CExplorerView::RunCommand(const QString& id)
{
    if (id == QLatin1String("ID_NETPLAN_SHOW_SQL") || id == QLatin1String("ID_TABLE_SHOW_SQL")) {
        if (m_document)
            ShowSqlOf(m_program, *m_document, m_kind, m_widget.get());
        return;
    }
    if (id == QLatin1String("ID_NETPLAN_TABLE") && FocusOn() == Focus::Elsewhere) {
        // The explorer's own rows, in the table the document has open, else a new one.
        ShowTableOf(m_host, m_document, m_title);
        return;
    }
    if (m_shown && m_shown->HandlesCommand(id) && id != kShowClusters)
        m_shown->RunCommand(id);
}
