#include "tables/ui/group_by_dialog.h"

#include "tables/cell_text.h"

#include "foundation/last_values.h"
#include "foundation/message_boxes.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace {

enum { kGroup, kHeader, kLegend, kStart, kLength, kCodes, kColumns };

QString Section(const CTcpHPTPnl& table) { return QStringLiteral("group_by\\") + table.DSPL_NAME; }

// The remembered text is read into a buffer of this many bytes; a longer one is ignored as a whole.
constexpr qsizetype kRememberedBytes = 2028;

QTableWidgetItem* TextItem(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

CGroupBy::CGroupBy(const CTcpHPSayLegend& legend, const CTcpHPTPnl& table, QWidget* parent)
    : QDialog(parent), m_legend(legend), m_table(table), m_grid(new QTableWidget(0, kColumns, this))
{
    setWindowTitle(QStringLiteral("Group By..."));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Group"), QStringLiteral("Column Header"), QStringLiteral("Column Legend"),
            QStringLiteral("Start"), QStringLiteral("Length"), QStringLiteral("Aggregate fncs")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(kHeader, QHeaderView::Stretch);
    header->setSectionResizeMode(kLegend, QHeaderView::Stretch);
    for (const auto& [column, width] : {std::pair {kGroup, 60}, {kStart, 60}, {kLength, 60}, {kCodes, 120}}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        m_grid->setColumnWidth(column, width);
    }
    auto* up = new QPushButton(QStringLiteral("Up"), this);
    auto* down = new QPushButton(QStringLiteral("Down"), this);
    connect(up, &QPushButton::clicked, this, &CGroupBy::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CGroupBy::OnMoveDown);
    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 1);
    top->addLayout(side);
    auto* codes =
        new QLabel(QStringLiteral("Aggregate functions: A - average, S - sum, X - maximum, I - minimum."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGroupBy::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGroupBy::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(codes);
    layout->addWidget(buttons);
    resize(760, 440);
    FillGrid();
}

void CGroupBy::AddRow(int column, bool ticked, const QString& start, const QString& length, const QString& codes)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    check->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    check->setData(Qt::UserRole, column);
    m_grid->setItem(row, kGroup, check);
    const ColumnDescriptor* descriptor = m_table.Column(column);
    auto legend = m_legend.m_mapLegend.find(column);
    m_grid->setItem(row, kHeader, TextItem(descriptor ? ConvertReceivedText(descriptor->HEADER) : QString(), false));
    m_grid->setItem(row, kLegend,
        TextItem(legend == m_legend.m_mapLegend.end() ? QString() : ConvertReceivedText(legend->second), false));
    m_grid->setItem(row, kStart, TextItem(start, true));
    m_grid->setItem(row, kLength, TextItem(length, true));
    auto* aggregate = TextItem(codes, true);
    aggregate->setTextAlignment(Qt::AlignCenter);
    m_grid->setItem(row, kCodes, aggregate);
}

void CGroupBy::FillGrid()
{
    GroupRequest remembered;
    if (m_table.DSPL_ID > 0) {
        const QString text = CQoTools::ReadLastValue(Section(m_table), QStringLiteral("rows"));
        if (text.toUtf8().size() < kRememberedBytes)
            remembered = ParseGroupByValue(text, int(m_legend.m_mapLegend.size()));
    }
    std::set<int> shown;
    for (const GroupColumn& group : remembered.columns) {
        if (!m_legend.m_mapLegend.count(group.column) || !shown.insert(group.column).second)
            continue;
        AddRow(group.column, true, group.HasPart() ? QString::number(group.start) : QString(),
            group.HasPart() ? QString::number(group.length) : QString(), QString());
    }
    for (const auto& [column, text] : m_legend.m_mapLegend) {
        if (shown.count(column))
            continue;
        QString codes;
        for (const AggregateRequest& aggregate : remembered.aggregates)
            if (aggregate.column == column) {
                codes = aggregate.codes;
                break;
            }
        AddRow(column, false, QString(), QString(), codes);
    }
}

std::vector<GroupByRow> CGroupBy::Rows() const
{
    std::vector<GroupByRow> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QTableWidgetItem* check = m_grid->item(row, kGroup);
        rows.push_back({check->data(Qt::UserRole).toInt(), check->checkState() == Qt::Checked,
            m_grid->item(row, kStart)->text(), m_grid->item(row, kLength)->text(), m_grid->item(row, kCodes)->text()});
    }
    return rows;
}

void CGroupBy::accept()
{
    m_request = {};
    const int refusal = CheckGroupByRows(Rows(), m_table, m_request);
    if (refusal) {
        CQoTools::MessageBoxError(GroupByRefusalText(refusal));
        return;
    }
    if (m_table.DSPL_ID > 0)
        CQoTools::WriteLastValue(Section(m_table), QStringLiteral("rows"), GroupByValueText(m_request));
    QDialog::accept();
}

void CGroupBy::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && help) {
        help(QStringLiteral("hlp_ui_ribbon_table_fnc"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void CGroupBy::Move(int step)
{
    const QList<QTableWidgetItem*> selected = m_grid->selectedItems();
    if (selected.isEmpty()) {
        CQoTools::InfoMessageBox(QStringLiteral("No item is selected."));
        return;
    }
    const int row = selected.front()->row(), other = row + step;
    if (other < 0 || other >= m_grid->rowCount())
        return;
    for (int column = 0; column < kColumns; ++column) {
        QTableWidgetItem* a = m_grid->takeItem(row, column);
        QTableWidgetItem* b = m_grid->takeItem(other, column);
        m_grid->setItem(row, column, b);
        m_grid->setItem(other, column, a);
    }
    m_grid->selectRow(other);
}
