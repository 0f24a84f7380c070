#include "charts/ui/chart_lists.h"

#include "toolkit/dialog_help.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The columns keep their widths' shares of the grid as it grows or shrinks (the grids size their columns to
// fit), never narrower than given.
class ColumnShares : public QObject {
public:
    ColumnShares(QTreeWidget& grid, std::vector<int> widths) : QObject(&grid), m_grid(grid), m_widths(std::move(widths))
    {
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            int total = 0;
            for (int width : m_widths)
                total += width;
            const int room = std::max(total, m_grid.viewport()->width());
            int used = 0;
            for (size_t at = 0; at + 1 < m_widths.size(); ++at) {
                const int width = int(double(m_widths[at]) * room / total);
                m_grid.setColumnWidth(int(at), width);
                used += width;
            }
            if (!m_widths.empty())
                m_grid.setColumnWidth(int(m_widths.size() - 1), room - used);
        }
        return false;
    }

private:
    QTreeWidget& m_grid;
    std::vector<int> m_widths;
};

void SetUpGrid(QTreeWidget& grid, const QStringList& headers, const std::vector<int>& widths)
{
    grid.setRootIsDecorated(false);
    grid.setUniformRowHeights(true);
    grid.setSortingEnabled(false);
    grid.setHeaderLabels(headers);
    grid.setColumnCount(int(headers.size()));
    for (size_t at = 0; at < widths.size(); ++at)
        grid.setColumnWidth(int(at), widths[at]);
    grid.header()->setStretchLastSection(false);
    grid.setAllColumnsShowFocus(true);
    new ColumnShares(grid, widths);
}

// The grid wide enough that, at its columns' shares, no text is cut, up to most of the screen's width.
void FitToContents(QTreeWidget& grid, const std::vector<int>& widths)
{
    const QFontMetrics metrics(grid.font());
    const int padding = metrics.averageCharWidth() * 3;
    double scale = 1;
    int total = 0;
    for (size_t at = 0; at < widths.size(); ++at) {
        int widest = metrics.horizontalAdvance(grid.headerItem()->text(int(at)));
        for (int row = 0; row < grid.topLevelItemCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.topLevelItem(row)->text(int(at))));
        scale = std::max(scale, double(widest + padding) / widths[at]);
        total += widths[at];
    }
    const QScreen* screen = grid.screen();
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : 1200;
    const int frame = grid.frameWidth() * 2 + grid.verticalScrollBar()->sizeHint().width();
    grid.setMinimumWidth(std::min(int(total * scale), most) + frame);
}

const std::vector<int> kRowWidths {300, 130};  // Name, Type
const std::vector<int> kReportWidths {200, 100, 100};  // Display, Name, Type
const std::vector<int> kLeftOutWidths {200, 100, 100, 300};  // and Reason

}  // namespace

void InstallChartHelp(QWidget* dialog) { InstallHelp(dialog, QStringLiteral("hlp_ui_ribbon_table_chart"), 228); }

ChartRowGrid::ChartRowGrid(QWidget* parent) : QTreeWidget(parent)
{
    SetUpGrid(*this, {QStringLiteral("Name"), QStringLiteral("Type")}, kRowWidths);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setMinimumHeight(220);
    FitToContents(*this, kRowWidths);
    connect(
        this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { emit chosen(RowOf(*item)); });
}

void ChartRowGrid::Fill(const std::vector<ChartExchange::ChartRow>& rows)
{
    clear();
    for (const ChartExchange::ChartRow& row : rows)
        addTopLevelItem(new QTreeWidgetItem({row.name, ChartExchange::KindText(row.kind)}));
    FitToContents(*this, kRowWidths);
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

ChartExchange::ChartRow ChartRowGrid::RowOf(const QTreeWidgetItem& item)
{
    // The kind comes from the Type text, as the row shows it.
    return {ChartExchange::KindOfText(item.text(1)), item.text(0)};
}

std::optional<ChartExchange::ChartRow> ChartRowGrid::Current() const
{
    const QTreeWidgetItem* item = currentItem();
    if (!item)
        return std::nullopt;
    return RowOf(*item);
}

std::vector<ChartExchange::ChartRow> ChartRowGrid::Selected() const
{
    std::vector<ChartExchange::ChartRow> rows;
    for (int at = 0; at < topLevelItemCount(); ++at)
        if (topLevelItem(at)->isSelected())
            rows.push_back(RowOf(*topLevelItem(at)));
    return rows;
}

CChartSelect::CChartSelect(const std::vector<ChartExchange::ChartRow>& rows, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select a chart"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new ChartRowGrid(this);
    m_grid->Fill(rows);
    if (m_grid->topLevelItemCount() > 0)
        m_grid->topLevelItem(0)->setSelected(true);
    layout->addWidget(m_grid);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* table = buttons->addButton(QStringLiteral("Table"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChartSelect::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table, &QPushButton::clicked, this, &CChartSelect::OnTable);
    connect(m_grid, &ChartRowGrid::chosen, this, &CChartSelect::ChooseRow);
    InstallChartHelp(this);
    m_grid->setFocus();
}

void CChartSelect::ChooseRow(const ChartExchange::ChartRow& row)
{
    m_chosen = row;
    accept();
}

void CChartSelect::OnOK()
{
    if (const std::optional<ChartExchange::ChartRow> row = m_grid->Current())
        ChooseRow(*row);
}

void CChartSelect::OnTable()
{
    m_chosen = {};
    accept();
}

CChartLibraryImportMsg::CChartLibraryImportMsg(
    const ImportedChartList& imported, QWidget* parent, const ImportedChartList& leftOut)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Information"));
    auto* layout = new QVBoxLayout(this);
    const QStringList headers {QStringLiteral("Display"), QStringLiteral("Name"), QStringLiteral("Type")};
    m_grid = new QTreeWidget(this);
    SetUpGrid(*m_grid, headers, kReportWidths);
    m_grid->setMinimumHeight(200);
    for (const ImportedChart& chart : imported)
        m_grid->addTopLevelItem(new QTreeWidgetItem({chart.display, chart.name, chart.kind}));
    FitToContents(*m_grid, kReportWidths);
    if (!imported.empty() || leftOut.empty()) {
        layout->addWidget(new QLabel(QStringLiteral("The following chart definitions have been imported"), this));
        layout->addWidget(m_grid);
    } else {
        m_grid->hide();
    }
    m_leftOut = new QTreeWidget(this);
    SetUpGrid(*m_leftOut, headers + QStringList {QStringLiteral("Reason")}, kLeftOutWidths);
    for (const ImportedChart& chart : leftOut)
        m_leftOut->addTopLevelItem(new QTreeWidgetItem({chart.display, chart.name, chart.kind, chart.reason}));
    FitToContents(*m_leftOut, kLeftOutWidths);
    if (leftOut.empty()) {
        m_leftOut->hide();
    } else {
        layout->addWidget(
            new QLabel(QStringLiteral("The following chart definitions have been left out of the import"), this));
        layout->addWidget(m_leftOut);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    InstallChartHelp(this);
}
