#include "timebar/ui/bar_view.h"

#include "config/cfg.h"
#include "conversation/ui/lncmd_menu.h"
#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "tables/document.h"
#include "tables/line_command.h"
#include "tables/program_services.h"
#include "tables/ui/net_search_dialog.h"
#include "tables/ui/result_table_view.h"
#include "tables/ui/tab_view.h"
#include "tables/ui/view_printing.h"
#include "timebar/bar_ctrl.h"
#include "timebar/ui/bar_ctrl_wnd.h"
#include "timebar/ui/bar_export_dialog.h"
#include "timebar/ui/bar_print_dialog.h"
#include "toolkit/command_table.h"
#include "toolkit/icons.h"
#include "toolkit/result_data.h"

#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <optional>

// What the control asks of its owner, answered by this view and the program.
class BarView::Host : public BarCtrlHost {
public:
    Host(BarView& view, const CCfg& cfg) : m_view(view), m_cfg(cfg) { }
    const CCfg& Config() const override { return m_cfg; }
    const CTcpHPSayVersion* ServerVersion() const override { return m_view.m_program.ServerVersion(); }
    int TakeObjectNumber() override { return NextObjectNumber(); }
    int ViewNumber() const override { return m_view.m_number; }
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override
    {
        m_view.m_program.ShowDetails(pairs, m_view.m_widget.get());
    }

private:
    BarView& m_view;
    const CCfg& m_cfg;
};

BarView::BarView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program)
    : m_document(payload.document),
      m_title(payload.title),
      m_number(NextObjectNumber()),
      m_host(host),
      m_program(program),
      m_widget(std::make_unique<QWidget>())
{
    m_barHost = std::make_unique<Host>(*this, program.Config());
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const QString graph = table ? table->DSPL_NAME : QString();
    m_host.ClearLegend();
    m_host.SetStatusPanes({QStringLiteral("Rendering, please wait...")});
    auto* layout = new QVBoxLayout(m_widget.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_control = CBarCtrl::CreateInstance(
        m_barHost.get(), m_document.get(), CQoTools::GetBarChartClass(graph, m_document->GetDisplayVersion()));
    if (m_control)
        m_control->InitAll();
    if (!m_control || !m_control->IsInitialized()) {
        QO_TRACE(QStringLiteral("failed to create the barctrl"));
        Activated();
        return;
    }
    m_wnd = new CBarCtrlWnd(*m_control, m_widget.get());
    layout->addWidget(m_wnd);
    m_wnd->ApplyContent();
    QObject::connect(m_wnd, &CBarCtrlWnd::rowDoubleClicked, m_wnd, [this](int row, bool& handled) {
        handled = true;
        const auto pairs = m_control->RowDetails(row);
        if (!pairs.empty())
            m_program.ShowDetails(pairs, m_widget.get());
    });
    QObject::connect(
        m_wnd, &CBarCtrlWnd::rowMenuRequested, m_wnd, [this](int row, const QPoint& global, bool& handled) {
            // Without line commands the message stays unhandled, so the bars offer their own menu.
            handled = ShowRowMenu(row, global);
        });
    auto refresh = [this] { m_host.Commands().Refresh(RefreshReason::Selection); };
    QObject::connect(m_wnd, &CBarCtrlWnd::selectionChanged, m_wnd, refresh);
    QObject::connect(m_wnd, &CBarCtrlWnd::zoomChanged, m_wnd, refresh);
    Activated();
}

BarView::~BarView() = default;

QWidget* BarView::Widget() { return m_widget.get(); }

QIcon BarView::Icon() const { return Icons::ApplicationImage(2); }

// The chart's own counts: the data lines it shows (rows may be skipped) and, when the definition has groups,
// the groups. A control that is not ready shows none.
QStringList BarView::StatusPanes() const
{
    if (!m_control || !m_control->IsInitialized())
        return {};
    QStringList panes = LoadTimePanes(m_document->m_mapLoadInfo, LoadSpanStart::Limits);
    panes << QStringLiteral("Lines: %1").arg(m_control->Table()->DataLineCount());
    if (!m_control->Definition().table->groups.empty())
        panes << QStringLiteral("Groups: %1").arg(m_control->Table()->groups.size());
    return panes;
}

void BarView::Activated() { ShowActivated(m_host, StatusPanes()); }

std::vector<const legend::CLegendDescriptor*> BarView::GetLegendColumns() const
{
    if (!m_control || !m_control->IsInitialized())
        return {};
    return {m_control->GetLegendDescriptor()};
}

bool BarView::ShowRowMenu(int row, const QPoint& global)
{
    const CTcpHPLnCmd* commands = m_document->GetLnCmd();
    std::unique_ptr<QMenu> menu(commands ? CreateLnCmdMenu(*commands, {}, m_wnd) : nullptr);
    if (!menu || menu->isEmpty())
        return false;
    // The time line would follow the pointer over the menu.
    const bool timeLine = m_control->m_timeLineOn;
    m_wnd->SetTimeLine(false);
    const QAction* chosen = menu->exec(global);
    m_wnd->SetTimeLine(timeLine);
    const int id = chosen ? chosen->data().toInt() : 0;
    if (id <= kLnCmdIdBase || id >= kLnCmdIdBase + 999)
        return true;
    const int command = id - kLnCmdIdBase;
    const std::string_view bytes = m_control->GetResultLines().Row(size_t(row));
    const requests::LineCommand request =
        LineCommandOf(*m_document, command, {QByteArray(bytes.data(), qsizetype(bytes.size()))});
    const CTcpHPTPnl* table = m_document->GetTPnl();
    m_program.RunLineCommand(request, commands->GetCommandText(command), table ? table->HEADER : QString(), nullptr);
    return true;
}

void BarView::ShowResultObject(int id, int kind)
{
    if (kind != 4 || !m_control || !m_control->IsInitialized())
        return;
    const auto pairs = m_control->RowDetails(id);
    if (!pairs.empty())
        m_program.ShowDetails(pairs, m_widget.get());
}

void BarView::SelectResultObjects(const std::vector<int>& ids, int kind)
{
    if (kind == 4 && m_wnd && !ids.empty())
        m_wnd->ShowRecord(ids.front());
}

namespace {

const QStringList kCommands = {QStringLiteral("ID_BARCHART_SMALLER"), QStringLiteral("ID_BARCHART_BIGGER"),
    QStringLiteral("ID_BARCHART_SUBCHART"), QStringLiteral("ID_BARCHART_TABLE"), QStringLiteral("ID_BARCHART_SEARCH"),
    QStringLiteral("ID_BARCHART_SHOW_SQL"), QStringLiteral("ID_BARCHART_SHOW_CRITERIA"), QStringLiteral("ID_EXPORT"),
    QStringLiteral("ID_PRINT"), QStringLiteral("ID_FILE_PRINT_PREVIEW")};

}  // namespace

bool BarView::HandlesCommand(const QString& id) const { return kCommands.contains(id); }

CommandState BarView::CommandStatus(const QString& id) const
{
    if (id == QLatin1String("ID_BARCHART_SHOW_SQL"))
        return {HasSqlToShow(*m_document), false};
    if (id == QLatin1String("ID_BARCHART_SHOW_CRITERIA"))
        return {HasCriteriaToShow(*m_document), false};
    if (!m_control || !m_control->IsInitialized())
        return {};
    if (id == QLatin1String("ID_BARCHART_SMALLER"))
        return {m_control->Zoom() > 1, false};
    if (id == QLatin1String("ID_BARCHART_BIGGER"))
        return {m_control->Zoom() < 100, false};
    if (id == QLatin1String("ID_BARCHART_SUBCHART"))
        return {m_control->m_selection && !m_control->m_selection->dragging, false};
    if (id == QLatin1String("ID_BARCHART_SEARCH"))
        return {!m_control->Definition().table->search_fields.empty(), false};
    return {true, false};
}

void BarView::RunCommand(const QString& id)
{
    if (id == QLatin1String("ID_BARCHART_SHOW_SQL"))
        return ShowSqlOf(m_program, *m_document, KindTimeBar, m_widget.get());
    if (id == QLatin1String("ID_BARCHART_SHOW_CRITERIA"))
        return ShowCriteriaOf(*m_document, m_widget.get());
    if (!m_control || !m_control->IsInitialized())
        return;
    if (id == QLatin1String("ID_BARCHART_TABLE"))
        return ShowTableOf(m_host, m_document, m_title);
    if (id == QLatin1String("ID_BARCHART_SMALLER"))
        m_wnd->SetZoom(m_control->Zoom() - 10);
    else if (id == QLatin1String("ID_BARCHART_BIGGER"))
        m_wnd->SetZoom(m_control->Zoom() + 10);
    else if (id == QLatin1String("ID_BARCHART_SEARCH"))
        Search();
    else if (id == QLatin1String("ID_BARCHART_SUBCHART"))
        Subchart();
    else if (id == QLatin1String("ID_EXPORT")) {
        CBarExport dialog(*m_control, m_widget.get());
        dialog.exec();
    } else if (id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        Print(id == QLatin1String("ID_FILE_PRINT_PREVIEW"));
    m_host.Commands().Refresh(RefreshReason::Selection);
}

void BarView::Search()
{
    std::vector<NetSearchColumn> columns;
    const CTcpHPTPnl* table = m_document->GetTPnl();
    for (const auto& [name, label] : m_control->Definition().table->search_fields) {
        NetSearchColumn column {name, label.isEmpty() ? name : label};
        for (const auto& [pos, db] : m_control->ColumnMap())
            if (db == name && table)
                if (const ColumnDescriptor* description = table->Column(pos)) {
                    column.type = description->TYPE;
                    column.format = description->FORMAT;
                    column.length = description->LEN;
                }
        columns.push_back(column);
    }
    CNetSearch dialog(QString(), columns, m_widget.get());
    // The values entered last stand in the fields again.
    for (int row = 0; row < int(columns.size()) && row < int(m_lastSearch.size()); ++row)
        dialog.Edit(row)->setText(m_lastSearch[size_t(row)]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastSearch.clear();
    for (int row = 0; row < int(columns.size()); ++row)
        m_lastSearch.push_back(dialog.Edit(row)->text());
    std::map<QString, QString> criteria;
    for (const auto& [column, value] : dialog.Values())
        criteria[column] = value;
    if (auto found = m_control->AllocSearchResultData(criteria))
        m_host.AddSearchResult(std::move(found));
}

void BarView::Subchart()
{
    const std::vector<int> rows = m_control->GetSelectedRows();
    const std::vector<size_t> positions(rows.begin(), rows.end());
    const QString title = m_title + QStringLiteral(" (Subchart)");
    OpenDocumentIn(
        m_host, KindTimeBar, DocumentOfRows(*m_document, m_control->GetResultLines().Pick(positions), title), title);
}

// The pages are chosen on the printer that prints them: printing asks for the printer first, so that the
// thumbnails have its page; the preview uses the program's printer.
void BarView::Print(bool preview)
{
    auto choosePages = [this](const QPrinter& printer) -> std::optional<PrintPageSelection> {
        CBarPrint pages(*m_control, printer, m_widget.get());
        if (pages.exec() != QDialog::Accepted)
            return std::nullopt;
        return pages.Selection();
    };
    if (preview) {
        if (const auto selection = choosePages(m_program.Printer())) {
            CBarPrintPages source(*m_control, *selection, m_title);
            PrintOrPreview(m_program, source, true, m_widget.get());
        }
        return;
    }
    CBarPrintPages source(*m_control, {}, m_title);
    PrintOrPreview(m_program, source, false, m_widget.get(), [&](QPrinter& printer) {
        const auto selection = choosePages(printer);
        if (!selection)
            return;
        source.SetSelection(*selection);
        if (const PrintOutcome outcome = PrintTo(source, printer); !outcome.ok && !outcome.error.isEmpty())
            CQoTools::MessageBoxError(outcome.error);
    });
}
