#include "app/result_table_view.h"

#include "foundation/clipboard.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "shell/ui/row_details_dialog.h"
#include "shell/ui/stat_dialog.h"
#include "shell/web_link.h"
#include "tables/grid_model.h"
#include "tables/table_export.h"
#include "toolkit/icons.h"
#include "toolkit/opener.h"
#include "toolkit/result_data.h"
#include "toolkit/themes.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include <set>

namespace {

std::function<std::vector<ResultTableView::WebLink>(const QString&)>& WebLinks()
{
    static std::function<std::vector<ResultTableView::WebLink>(const QString&)> links;
    return links;
}

// Starts the actions in order; after the first URL the browser gets two seconds before the next one.
void RunWebLinkActions(std::vector<WebLinkAction> actions, size_t from = 0)
{
    for (size_t at = from; at < actions.size(); ++at) {
        const WebLinkAction& action = actions[at];
        const OpenResult result =
            action.isUrl ? TheOpener().OpenUrl(action.url) : TheOpener().StartProgram(action.program, action.arguments);
        if (!result.ok)
            QO_TRACE("failed to open the web link: " + result.error);
        if (action.isUrl && at == 0 && actions.size() > 1) {
            QTimer::singleShot(
                2000, [actions = std::move(actions)]() mutable { RunWebLinkActions(std::move(actions), 1); });
            return;
        }
    }
}

}  // namespace

void ResultTableView::SetWebLinks(std::function<std::vector<WebLink>(const QString& display)> links)
{
    WebLinks() = std::move(links);
}

class ResultTableView::Grid : public QAbstractTableModel {
public:
    explicit Grid(const CQorinDocTab& document) { m_model.Attach(&document); }
    GridModel& Model() { return m_model; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_model.VisibleCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_model.ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_model.CellText(size_t(index.row()), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(
                (m_model.Column(index.column()).rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        const CTcpHPTPnl* table = m_model.Source()->GetTPnl();
        const ColumnDescriptor* column = table ? table->Column(section + 1) : nullptr;
        return column ? column->HEADER : QString();
    }
    void sort(int column, Qt::SortOrder order) override
    {
        beginResetModel();
        m_model.Sort({{column, order == Qt::AscendingOrder}});
        endResetModel();
    }

    QTableView view;

private:
    GridModel m_model;
};

ResultTableView::ResultTableView(const documents::DocumentPayload& payload, ViewHost& host)
    : m_document(payload.document), m_title(payload.title), m_number(NextObjectNumber()), m_host(host)
{
    m_grid = std::make_unique<Grid>(*m_document);
    QTableView& view = m_grid->view;
    view.setModel(m_grid.get());
    view.setSortingEnabled(true);
    view.sortByColumn(-1, Qt::AscendingOrder);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setAlternatingRowColors(true);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    view.horizontalHeader()->setStretchLastSection(true);
    view.resizeColumnsToContents();
    view.setWindowTitle(m_title);
    // The grid follows the theme even where its container kept an older palette.
    view.setPalette(QApplication::palette());
    QObject::connect(&ThemeNotifier::Instance(), &ThemeNotifier::themeChanged, &view,
        [&view] { view.setPalette(QApplication::palette()); });
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        &view, &QWidget::customContextMenuRequested, &view, [this](const QPoint& at) { ShowContextMenu(at); });
    QObject::connect(&view, &QAbstractItemView::doubleClicked, &view, [this](const QModelIndex& index) {
        if (index.isValid())
            ShowDetails(index.row());
    });
}

void ResultTableView::ShowDetails(int position)
{
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const CTcpHPSayLegend* legend = m_document->GetLegend();
    if (!table || !legend || position < 0 || size_t(position) >= m_grid->Model().VisibleCount())
        return;
    const CTcpHPResultLine* line = m_document->GetLines()[m_grid->Model().DocRow(size_t(position))];
    CRecordData record;
    const std::string_view row = line->View();
    if (!CRecordData::Create(
            record, QByteArrayView(row.data(), qsizetype(row.size())), *table, legend->m_mapLegend, true)) {
        CQoTools::MessageBoxError(QStringLiteral("Can't parse the data line."));
        return;
    }
    CRowDetails dialog(record, *table, *legend, &m_grid->view);
    dialog.exec();
}

bool ResultTableView::SelectedRecords(std::vector<CRecordData>& records) const
{
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const CTcpHPSayLegend* legend = m_document->GetLegend();
    QModelIndexList rows = m_grid->view.selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) {
        const CTcpHPResultLine* line = m_document->GetLines()[m_grid->Model().DocRow(size_t(index.row()))];
        const std::string_view row = line->View();
        CRecordData record;
        if (!table || !legend ||
            !CRecordData::Create(
                record, QByteArrayView(row.data(), qsizetype(row.size())), *table, legend->m_mapLegend, true)) {
            QO_TRACE("failed to create the Record Data from the source line");
            CQoTools::MessageBoxError(QStringLiteral("Can't parse the data line, the web link can't be opened."));
            return false;
        }
        records.push_back(std::move(record));
    }
    return true;
}

void ResultTableView::OpenWebLink(const WebLink& link)
{
    std::vector<CRecordData> records;
    if (!SelectedRecords(records) || records.empty())
        return;
    CWebLink web(std::move(records), link.link_base, link.link_parm);
    RunWebLinkActions(web.Plan());
}

void ResultTableView::ShowContextMenu(const QPoint& at)
{
    const QModelIndex index = m_grid->view.indexAt(at);
    QMenu menu(&m_grid->view);
    QAction* details = menu.addAction(QStringLiteral("&Details..."));
    details->setEnabled(index.isValid());
    const CTcpHPTPnl* table = m_document->GetTPnl();
    const std::vector<WebLink> links =
        WebLinks() && table ? WebLinks()(table->DSPL_NAME.toUpper()) : std::vector<WebLink>();
    std::vector<std::pair<QAction*, const WebLink*>> linkActions;
    if (!links.empty())
        menu.addSeparator();
    const bool selected = m_grid->view.selectionModel()->hasSelection();
    for (const WebLink& link : links) {
        QAction* action = menu.addAction(link.name);
        action->setEnabled(selected);
        linkActions.emplace_back(action, &link);
    }
    QAction* chosen = menu.exec(m_grid->view.viewport()->mapToGlobal(at));
    if (!chosen)
        return;
    if (chosen == details) {
        ShowDetails(index.row());
        return;
    }
    for (const auto& [action, link] : linkActions)
        if (action == chosen)
            OpenWebLink(*link);
}

ResultTableView::~ResultTableView() = default;

QWidget* ResultTableView::Widget() { return &m_grid->view; }

QIcon ResultTableView::Icon() const { return Icons::ApplicationImage(0); }

void ResultTableView::Activated()
{
    m_host.SetStatusPanes({QStringLiteral("Rows: %1").arg(m_document->GetLines().size())});
}

bool ResultTableView::HandlesCommand(const QString& id) const
{
    return id == QLatin1String("ID_TABLE_STATISTICS") || id == QLatin1String("ID_TABLE_SELECT_ALL") ||
        id == QLatin1String("ID_TABLE_COPY_TEXT") || id == QLatin1String("ID_EXPORT") ||
        id == QLatin1String("ID_FILE_SAVE") || id == QLatin1String("ID_FILE_SAVE_AS");
}

CommandState ResultTableView::CommandStatus(const QString&) const { return {true, false}; }

std::vector<ActiveTable::Column> ResultTableView::VisibleColumns() const
{
    const QHeaderView& header = *m_grid->view.horizontalHeader();
    std::vector<Column> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int index = header.logicalIndex(visual);
        if (!header.isSectionHidden(index))
            columns.push_back({m_grid->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString(), index});
    }
    return columns;
}

QStringList ResultTableView::SelectedColumnValues(int index) const
{
    std::set<QString> values;
    for (const QModelIndex& row : m_grid->view.selectionModel()->selectedRows()) {
        QString text = m_grid->Model().CellText(size_t(row.row()), index);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (!text.isEmpty())
            values.insert(text);
    }
    return QStringList(values.begin(), values.end());
}

void ResultTableView::RunCommand(const QString& id)
{
    if (id == QLatin1String("ID_FILE_SAVE") || id == QLatin1String("ID_FILE_SAVE_AS")) {
        QString path = id == QLatin1String("ID_FILE_SAVE") ? m_path : QString();
        if (path.isEmpty()) {
            FileChoice choice;
            choice.caption = QStringLiteral("Save As");
            choice.path = m_path.isEmpty()
                ? QString(m_title).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".dat")
                : m_path;
            choice.filters = {QStringLiteral("Result documents (*.dat)")};
            choice.defaultSuffix = QStringLiteral("dat");
            path = Prompter::Process().ChooseSaveFile(choice);
        }
        if (!path.isEmpty() && m_document->OnSaveDocument(path))
            m_path = path;
    } else if (id == QLatin1String("ID_EXPORT")) {
        std::vector<int> columns;
        for (const Column& column : VisibleColumns())
            columns.push_back(column.index + 1);
        const QFontMetrics metrics = m_grid->view.fontMetrics();
        TextMeasure measure;
        measure.width = [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
        measure.widestCharacter = metrics.maxWidth();
        ExportGrid(*m_document, columns, measure);
    } else if (id == QLatin1String("ID_TABLE_SELECT_ALL")) {
        m_grid->view.selectAll();
    } else if (id == QLatin1String("ID_TABLE_COPY_TEXT")) {
        QString text;
        for (const QModelIndex& row : m_grid->view.selectionModel()->selectedRows()) {
            QStringList cells;
            for (int c = 0; c < m_grid->columnCount(); ++c)
                cells << m_grid->Model().CellText(size_t(row.row()), c);
            text += cells.join('\t') + "\r\n";
        }
        CQoTools::CopyToClipboard(text);
    } else if (id == QLatin1String("ID_TABLE_STATISTICS")) {
        if (m_document->GetLines().empty()) {
            CQoTools::MessageBoxError(QStringLiteral("There are no data lines in the table."));
            return;
        }
        CStat dialog(*m_document, &m_grid->view);
        dialog.exec();
    }
}
