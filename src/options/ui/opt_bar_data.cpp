// "Data settings": the conditions of the first data line's bars, each tied to its style, their order, the
// columns the table pane groups by and the format of the group titles. Handlers change the working copy at
// once; the title reaches it only in Check.

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "options/bar_options.h"
#include "options/ui/opt_bar_pages.h"
#include "toolkit/colour_names.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace baropt;

namespace {

enum ExpressionColumn { Expression, Style };
enum GroupingColumn { Group, Description, ColumnName };

QTableWidget* Grid(const QStringList& headers, QWidget* parent)
{
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSortingEnabled(false);
    return grid;
}

QTableWidgetItem* Cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

struct COptBarData::Controls {
    QTableWidget* expressions;
    QPushButton* restore;
    QPushButton* up;
    QPushButton* down;
    QTableWidget* grouping;
    QLabel* titleLabel;
    QLineEdit* title;
    QPushButton* autoFill;
    QLabel* note;
    QColor normal;

    std::vector<QWidget*> Lockable() const
    {
        return {restore, up, down, expressions, title, autoFill, titleLabel, note, grouping};
    }
};

COptBarData::COptBarData(OptContext& context, QWidget* parent)
    : COptBarPage(307, OptPage::BarData, QStringLiteral("barcharts.data"), context, parent),
      m_ui(std::make_unique<Controls>())
{
    Controls& ui = *m_ui;
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    ui.expressions =
        named(Grid({QStringLiteral("Expression"), QStringLiteral("Bar and curve styles")}, this), "expressions");
    ui.expressions->setColumnWidth(Expression, 450);
    ui.restore = named(new QPushButton(QStringLiteral("Restore Default"), this), "restore");
    ui.up = named(new QPushButton(QStringLiteral("Move Up"), this), "up");
    ui.down = named(new QPushButton(QStringLiteral("Move Down"), this), "down");
    ui.grouping =
        named(Grid({QStringLiteral("Group"), QStringLiteral("Description"), QStringLiteral("Column name")}, this),
            "grouping");
    ui.grouping->setColumnWidth(Group, 45);
    ui.grouping->setColumnWidth(Description, 300);
    ui.grouping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.titleLabel = new QLabel(QStringLiteral("Title format string"), this);
    ui.title = named(new QLineEdit(this), "title");
    ui.autoFill = named(new QPushButton(QStringLiteral("Auto Fill"), this), "autoFill");
    ui.note = new QLabel(QStringLiteral("Note: The title can contain any text and variables in $XXX. format, where "
                                        "XXX is a column name. Only variables matching selected columns are "
                                        "substituted."),
        this);
    ui.note->setWordWrap(true);
    ui.normal = ui.expressions->palette().color(QPalette::Text);

    auto* expressionBox = new QGroupBox(QStringLiteral("Expressions"), this);
    auto* expressionRow = new QHBoxLayout(expressionBox);
    expressionRow->addWidget(ui.expressions, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ui.restore, ui.up, ui.down})
        buttons->addWidget(button);
    buttons->addStretch();
    expressionRow->addLayout(buttons);

    auto* groupingBox = new QGroupBox(QStringLiteral("Grouping"), this);
    auto* groupingRow = new QHBoxLayout(groupingBox);
    groupingRow->addWidget(ui.grouping, 1);
    auto* titleColumn = new QVBoxLayout;
    titleColumn->addWidget(ui.titleLabel);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(ui.title, 1);
    titleRow->addWidget(ui.autoFill);
    titleColumn->addLayout(titleRow);
    titleColumn->addWidget(ui.note);
    titleColumn->addStretch();
    auto* titleBox = new QWidget(this);
    titleBox->setLayout(titleColumn);
    titleBox->setFixedWidth(titleBox->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    groupingRow->addWidget(titleBox);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(expressionBox, 1);
    layout->addWidget(groupingBox, 1);

    connect(ui.expressions, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Expression)
            ExpressionEdited();
    });
    connect(ui.expressions, &QTableWidget::itemSelectionChanged, this, &COptBarData::UpdateRowButtons);
    connect(ui.up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(ui.down, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
    connect(ui.restore, &QPushButton::clicked, this, &COptBarData::RestoreDefault);
    connect(ui.grouping, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Group)
            GroupingChanged();
    });
    connect(ui.autoFill, &QPushButton::clicked, this, &COptBarData::AutoFill);

    if (m_locked)
        for (QWidget* control : ui.Lockable())
            control->setEnabled(false);
    UpdateRowButtons();
}

COptBarData::~COptBarData() = default;

void COptBarData::ShowDisplay()
{
    Controls& ui = *m_ui;
    const QSignalBlocker blockExpressions(ui.expressions);
    const QSignalBlocker blockGrouping(ui.grouping);
    ui.expressions->setRowCount(0);
    ui.grouping->setRowCount(0);
    ui.title->clear();
    if (m_working.table) {
        if (const auto* bars = FirstBars(m_working)) {
            ui.expressions->setRowCount(int(bars->size()));
            for (int row = 0; row < int(bars->size()); ++row) {
                auto* expression = Cell((*bars)[row].expr.GetExpression(), true);
                expression->setData(Qt::UserRole, row);
                ui.expressions->setItem(row, Expression, expression);
                ui.expressions->setItem(row, Style, Cell((*bars)[row].bar_style, false));
            }
        }
        ui.grouping->setRowCount(int(m_working.column_names.size()));
        int row = 0;
        for (const auto& [position, column] : m_working.column_names) {
            auto* tick = Cell(QString(), false);
            tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
            tick->setCheckState(m_working.table->group_by.contains(column.db_name) ? Qt::Checked : Qt::Unchecked);
            tick->setData(Qt::UserRole, position);
            ui.grouping->setItem(row, Group, tick);
            ui.grouping->setItem(row, Description, Cell(column.dspl_name, false));
            ui.grouping->setItem(row, ColumnName, Cell(column.db_name, false));
            ++row;
        }
        ui.title->setText(m_working.table->tab_title_format);
    }
    const bool enable = m_working.table && !m_locked;
    for (QWidget* control : std::initializer_list<QWidget*> {ui.expressions, ui.grouping})
        control->setEnabled(enable);
    ui.expressions->clearSelection();
    ui.expressions->setCurrentItem(nullptr);
    FollowTicks();
    UpdateRowButtons();
}

std::vector<bool> COptBarData::Ticked() const
{
    std::vector<bool> ticked;
    for (int row = 0; row < m_ui->grouping->rowCount(); ++row)
        ticked.push_back(m_ui->grouping->item(row, Group)->checkState() == Qt::Checked);
    return ticked;
}

std::vector<int> COptBarData::RowData() const
{
    std::vector<int> data;
    for (int row = 0; row < m_ui->expressions->rowCount(); ++row)
        data.push_back(m_ui->expressions->item(row, Expression)->data(Qt::UserRole).toInt());
    return data;
}

// The title edit is enabled only while a column is ticked; a disabled one is empty.
void COptBarData::FollowTicks()
{
    const std::vector<bool> ticked = Ticked();
    const bool any = std::find(ticked.begin(), ticked.end(), true) != ticked.end();
    const bool enable = any && !m_locked;
    m_ui->title->setEnabled(enable);
    if (!enable)
        m_ui->title->clear();
}

void COptBarData::Colour(int row, int colour)
{
    const QColor text = colour < 0 ? m_ui->normal : FromColourValue(colour);
    for (int column : {Expression, Style})
        m_ui->expressions->item(row, column)->setForeground(text);
}

void COptBarData::ExpressionEdited()
{
    auto* bars = FirstBars(m_working);
    if (!bars)
        return;
    const QSignalBlocker blocker(m_ui->expressions);
    const std::set<QString> columns = m_working.ColumnSet();
    for (int row = 0; row < m_ui->expressions->rowCount() && row < int(bars->size()); ++row) {
        const QString text = m_ui->expressions->item(row, Expression)->text();
        if (std::optional<CLogExpr> condition = ValidCondition(text, columns)) {
            (*bars)[row].expr = *condition;
            Colour(row, -1);
        } else {
            (*bars)[row].expr = CLogExpr();
            Colour(row, kInvalidColour);
        }
    }
}

void COptBarData::UpdateRowButtons()
{
    if (m_locked)
        return;
    const int count = m_ui->expressions->rowCount();
    const auto selected = m_ui->expressions->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.front().row();
    m_ui->restore->setEnabled(row >= 0);
    m_ui->up->setEnabled(row > 0);
    m_ui->down->setEnabled(row >= 0 && row < count - 1);
}

void COptBarData::MoveSelected(int step)
{
    QTableWidget& grid = *m_ui->expressions;
    const auto selected = grid.selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        CQoTools::InfoMessageBox(kNoItemSelected);
        return;
    }
    const int a = selected.front().row();
    const int b = a + step;
    if (!SwapBars(m_working, a, b))
        return;
    {
        const QSignalBlocker blocker(&grid);
        for (int column : {Expression, Style}) {
            QTableWidgetItem* first = grid.takeItem(a, column);
            QTableWidgetItem* second = grid.takeItem(b, column);
            grid.setItem(a, column, second);
            grid.setItem(b, column, first);
        }
    }
    grid.selectRow(b);
    UpdateRowButtons();
}

void COptBarData::RestoreDefault()
{
    const auto selected = m_ui->expressions->selectionModel()->selectedRows();
    auto* bars = FirstBars(m_working);
    if (selected.isEmpty() || !bars)
        return;
    const int row = selected.front().row();
    const CCfg::_DEF::_BARCHART* builtIn = m_context.cfg.FindBarchartDef(m_key, -1);
    if (!builtIn || row >= int(bars->size()))
        return;
    if (std::optional<CLogExpr> condition = DefaultCondition(*builtIn, (*bars)[row].bar_style)) {
        (*bars)[row].expr = *condition;
        const QSignalBlocker blocker(m_ui->expressions);
        m_ui->expressions->item(row, Expression)->setText(condition->GetExpression());
        Colour(row, -1);
    }
}

void COptBarData::GroupingChanged()
{
    if (m_locked || !m_working.table)
        return;
    m_working.table->group_by = GroupByOf(Ticked(), m_working.column_names);
    FollowTicks();
}

void COptBarData::AutoFill() { m_ui->title->setText(AutoFillTitle(Ticked(), m_working.column_names)); }

bool COptBarData::Check()
{
    // A locked page keeps what was loaded: its disabled title edit is no empty title.
    if (!m_locked) {
        if (const auto* bars = FirstBars(m_working))
            for (const auto& bar : *bars)
                if (bar.expr.GetExpression().isEmpty()) {
                    CQoTools::MessageBoxError(kInvalidExpressions);
                    return false;
                }
        const QString title = m_ui->title->text().trimmed();
        if (m_ui->title->isEnabled() && title.isEmpty()) {
            CQoTools::MessageBoxError(kNoTitle);
            m_ui->title->setFocus();
            return false;
        }
        if (m_working.table)
            m_working.table->tab_title_format = m_ui->title->isEnabled() ? title : QString();
    }
    CLog::Process().Trace(QString(), __FILE__, "COptBarData::Check", __LINE__);
    return true;
}

bool COptBarData::IsUnchanged() const { return DataUnchanged(m_working, m_snapshot, RowData()); }

void COptBarData::Write()
{
    WriteBarData(m_context.cfg, m_key, m_working);
    // The rows now stand in the order written.
    for (int row = 0; row < m_ui->expressions->rowCount(); ++row)
        m_ui->expressions->item(row, Expression)->setData(Qt::UserRole, row);
}
