#include "tables/ui/table_layout_dialog.h"

#include "tables/cell_text.h"
#include "toolkit/dialog_help.h"

#include "foundation/message_boxes.h"
#include "foundation/texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum { kVisible, kSort, kHeader, kLegend, kColumns };

const QString kAscending = QStringLiteral("Ascending");
const QString kDescending = QStringLiteral("Descending");

}  // namespace

CTableLayout::CTableLayout(const CTcpHPSayLegend& legend, const CTcpHPTPnl& table, bool store,
    const TableLayout* current, TableLayoutStore* layouts, QWidget* parent)
    : QDialog(parent),
      m_legend(legend),
      m_table(table),
      m_store(store),
      m_current(current),
      m_layouts(layouts),
      m_grid(new QTableWidget(0, kColumns, this)),
      m_frozen(new QComboBox(this)),
      m_up(new QPushButton(QStringLiteral("Move Up"), this)),
      m_down(new QPushButton(QStringLiteral("Move Down"), this))
{
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_table_layout"), 145);
    setWindowTitle(QStringLiteral("Table Layout"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Visible"), QStringLiteral("Sort"),
        QStringLiteral("Column Header"), QStringLiteral("Column Legend")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(kVisible, QHeaderView::Fixed);
    header->setSectionResizeMode(kSort, QHeaderView::Fixed);
    header->setSectionResizeMode(kHeader, QHeaderView::Stretch);
    header->setSectionResizeMode(kLegend, QHeaderView::Stretch);
    m_grid->setColumnWidth(kVisible, 60);
    m_grid->setColumnWidth(kSort, 110);
    auto* selectAll = new QPushButton(QStringLiteral("Select All"), this);
    auto* toggle = new QPushButton(QStringLiteral("Toggle"), this);
    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    connect(selectAll, &QPushButton::clicked, this, &CTableLayout::OnSelectAll);
    connect(toggle, &QPushButton::clicked, this, &CTableLayout::OnToggle);
    connect(m_up, &QPushButton::clicked, this, &CTableLayout::OnMoveUp);
    connect(m_down, &QPushButton::clicked, this, &CTableLayout::OnMoveDown);
    connect(reset, &QPushButton::clicked, this, &CTableLayout::OnReset);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { UpdateMoveButtons(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTableLayout::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTableLayout::reject);
    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel(QStringLiteral("Frozen columns"), this), 0, 0);
    controls->addWidget(m_frozen, 0, 1);
    controls->addWidget(selectAll, 0, 3);
    controls->addWidget(toggle, 0, 4);
    controls->addWidget(m_up, 1, 3);
    controls->addWidget(m_down, 1, 4);
    controls->addWidget(reset, 1, 5);
    controls->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(controls);
    layout->addWidget(buttons);
    resize(720, 460);
    FillRows();
}

void CTableLayout::SetRow(int row, const TableLayoutColumn& column)
{
    auto* visible = new QTableWidgetItem;
    visible->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    visible->setCheckState(column.visible ? Qt::Checked : Qt::Unchecked);
    visible->setData(Qt::UserRole, column.id);
    m_grid->setItem(row, kVisible, visible);
    auto* sort = new QComboBox;
    sort->addItems({QString(), kAscending, kDescending});
    sort->setCurrentIndex(column.sort == QLatin1String("A") ? 1 : column.sort == QLatin1String("D") ? 2 : 0);
    m_grid->setCellWidget(row, kSort, sort);
    m_grid->setItem(row, kHeader, new QTableWidgetItem(ConvertReceivedText(column.header)));
    m_grid->setItem(row, kLegend, new QTableWidgetItem(ConvertReceivedText(column.legend)));
}

void CTableLayout::FillRows()
{
    const int count = int(m_legend.m_mapLegend.size());
    for (int number = 0; number <= count; ++number)
        m_frozen->addItem(QString::number(number), number);
    // The list picks its first entry by itself; a fixed-column count it lacks must leave none chosen.
    m_frozen->setCurrentIndex(-1);
    OnReset();
    ShowLayout();
    UpdateMoveButtons();
}

void CTableLayout::SelectFrozen(int count)
{
    const int index = m_frozen->findData(count);
    if (index >= 0)
        m_frozen->setCurrentIndex(index);
}

void CTableLayout::OnReset()
{
    const int count = int(m_legend.m_mapLegend.size());
    m_grid->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const ColumnDescriptor* descriptor = m_table.Column(row + 1);
        auto legend = m_legend.m_mapLegend.find(row + 1);
        SetRow(row,
            {row + 1, 1, QString(), descriptor ? descriptor->HEADER : QString(),
                legend == m_legend.m_mapLegend.end() ? QString() : legend->second});
    }
    if (m_frozen->currentIndex() < 0 || m_frozen->findData(m_table.FIX_COL) >= 0)
        m_frozen->setCurrentIndex(m_frozen->findData(m_table.FIX_COL));
}

void CTableLayout::ShowLayout()
{
    const TableLayout* layout = m_current ? m_current : m_layouts ? m_layouts->Find(m_table.DSPL_NAME) : nullptr;
    if (!layout || !layout->Matches(m_table) || int(layout->columns.size()) != m_grid->rowCount())
        return;
    for (int row = 0; row < int(layout->columns.size()); ++row)
        SetRow(row, layout->columns[size_t(row)]);
    SelectFrozen(layout->frozen);
}

void CTableLayout::UpdateMoveButtons()
{
    const int row = m_grid->currentRow();
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_grid->rowCount() - 1);
}

void CTableLayout::OnSelectAll()
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->item(row, kVisible)->setCheckState(Qt::Checked);
}

void CTableLayout::OnToggle()
{
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QTableWidgetItem* item = m_grid->item(row, kVisible);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void CTableLayout::Move(int step)
{
    const int row = m_grid->currentRow();
    if (row < 0 || m_grid->selectedItems().isEmpty()) {
        CQoTools::InfoMessageBox(QStringLiteral("No item is selected."));
        return;
    }
    const int other = row + step;
    if (other < 0 || other >= m_grid->rowCount())
        return;
    const TableLayout rows = BuildLayout();
    SetRow(row, rows.columns[size_t(other)]);
    SetRow(other, rows.columns[size_t(row)]);
    m_grid->selectRow(other);
    UpdateMoveButtons();
}

TableLayout CTableLayout::BuildLayout() const
{
    TableLayout layout;
    layout.frozen = m_frozen->currentData().toInt();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        TableLayoutColumn column;
        column.id = m_grid->item(row, kVisible)->data(Qt::UserRole).toInt();
        column.visible = m_grid->item(row, kVisible)->checkState() == Qt::Checked;
        const auto* sort = qobject_cast<const QComboBox*>(m_grid->cellWidget(row, kSort));
        const QString sortText = sort ? sort->currentText() : QString();
        column.sort = sortText == kAscending ? QStringLiteral("A")
            : sortText == kDescending        ? QStringLiteral("D")
                                             : QString();
        column.header = ReceivedFormOf(m_grid->item(row, kHeader)->text());
        column.legend = ReceivedFormOf(m_grid->item(row, kLegend)->text());
        layout.columns.push_back(column);
    }
    return layout;
}

void CTableLayout::accept()
{
    if (m_frozen->currentIndex() < 0) {
        CQoTools::MessageBoxError(QStringLiteral("Please select the number of frozen columns."));
        return;
    }
    TableLayout layout = BuildLayout();
    // A frozen count above the shown columns would never fit again; an empty header or legend would drop
    // the stored layout at the next start.
    int shown = 0;
    for (TableLayoutColumn& column : layout.columns) {
        shown += column.visible ? 1 : 0;
        const ColumnDescriptor* descriptor = m_table.Column(column.id);
        if (column.header.isEmpty() && descriptor)
            column.header = descriptor->HEADER;
        if (column.legend.isEmpty() && descriptor)
            column.legend = descriptor->HEADER;
    }
    layout.frozen = std::min(layout.frozen, shown);
    if (m_store && m_layouts) {
        m_layouts->Put(m_table.DSPL_NAME, layout);
        m_layouts->Save();
    }
    m_result = std::make_unique<TableLayout>(std::move(layout));
    QDialog::accept();
}
