#include "wizards/ui/list_page.h"

#include "wizards/wizard_texts.h"

#include "toolkit/colour_names.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

constexpr int kIdRole = Qt::UserRole;

// Draws a cell with a colour value as a framed swatch.
class ColourCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant colour = index.data(WizardListPage::kColourRole);
        QStyledItemDelegate::paint(painter, option, index);
        if (!colour.isValid())
            return;
        const QRect swatch = option.rect.adjusted(4, 3, -4, -3);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->setBrush(FromColourValue(colour.toInt()));
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

void WizardListPage::CreateList(const std::vector<ListColumn>& columns, bool upDown)
{
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QString::number(IDC_GRID));
    m_grid->setRootIsDecorated(false);
    m_grid->setUniformRowHeights(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSortingEnabled(false);
    m_grid->setItemDelegate(new ColourCellDelegate(m_grid));
    m_grid->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const ListColumn& column : columns)
        headers << column.header;
    m_grid->setHeaderLabels(headers);
    m_grid->header()->setSectionsMovable(false);
    m_grid->header()->setStretchLastSection(true);
    int total = 0;
    for (int at = 0; at < static_cast<int>(columns.size()); ++at) {
        m_grid->setColumnWidth(at, columns[at].width);
        m_grid->headerItem()->setTextAlignment(at, columns[at].alignment | Qt::AlignVCenter);
        total += columns[at].width;
    }
    // Room for every column without scrolling sideways.
    m_grid->setMinimumWidth(
        total + 2 * m_grid->frameWidth() + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid));
    connect(m_grid, &QTreeWidget::itemSelectionChanged, this, &WizardListPage::OnSelChanged);

    auto button = [this](const QString& text, ControlId id, void (WizardListPage::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_add = button(WizardText::Add(), IDC_ADD, &WizardListPage::OnAdd);
    m_update = button(WizardText::Update(), IDC_UPDATE, &WizardListPage::OnUpdate);
    m_delete = button(WizardText::Delete(), IDC_DELETE, &WizardListPage::OnDelete);
    if (upDown) {
        m_up = button(WizardText::Up(), IDC_UP, &WizardListPage::OnUp);
        m_down = button(WizardText::Down(), IDC_DOWN, &WizardListPage::OnDown);
    }
    m_alignments.clear();
    for (const ListColumn& column : columns)
        m_alignments.push_back(column.alignment);
    OnSelChanged();
}

QBoxLayout* WizardListPage::ListWithButtons()
{
    auto* list = new QHBoxLayout;
    list->addWidget(m_grid, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_update, m_delete, m_up, m_down})
        if (button)
            buttons->addWidget(button);
    buttons->addStretch(1);
    list->addLayout(buttons);
    return list;
}

QPushButton* WizardListPage::ListButton(ControlId id) const
{
    switch (id) {
    case IDC_ADD:
        return m_add;
    case IDC_UPDATE:
        return m_update;
    case IDC_DELETE:
        return m_delete;
    case IDC_UP:
        return m_up;
    case IDC_DOWN:
        return m_down;
    case IDC_GRID:
        break;
    }
    return nullptr;
}

int WizardListPage::SelectedId() const
{
    const QList<QTreeWidgetItem*> selected = m_grid ? m_grid->selectedItems() : QList<QTreeWidgetItem*>();
    return selected.isEmpty() ? 0 : selected.front()->data(0, kIdRole).toInt();
}

std::vector<int> WizardListPage::RowIds() const
{
    std::vector<int> ids;
    for (int at = 0; m_grid && at < m_grid->topLevelItemCount(); ++at)
        ids.push_back(m_grid->topLevelItem(at)->data(0, kIdRole).toInt());
    return ids;
}

QTreeWidgetItem* WizardListPage::AddRow(int id)
{
    auto* row = new QTreeWidgetItem(m_grid);
    row->setData(0, kIdRole, id);
    for (int at = 0; at < static_cast<int>(m_alignments.size()); ++at)
        row->setTextAlignment(at, m_alignments[at] | Qt::AlignVCenter);
    FillRow(*row, id);
    return row;
}

QTreeWidgetItem* WizardListPage::RowOf(int id) const
{
    for (int at = 0; m_grid && at < m_grid->topLevelItemCount(); ++at)
        if (m_grid->topLevelItem(at)->data(0, kIdRole).toInt() == id)
            return m_grid->topLevelItem(at);
    return nullptr;
}

void WizardListPage::ClearRows()
{
    if (m_grid)
        m_grid->clear();
    OnSelChanged();
}

void WizardListPage::ApplyFormatRule(int formatKey)
{
    if (formatKey != m_formatKey) {
        ClearElements();
        ClearRows();
    }
    m_formatKey = formatKey;
    OnSelChanged();
}

void WizardListPage::SetColourCell(QTreeWidgetItem& row, int column, int colour)
{
    if (colour == kColourAutomatic) {
        row.setData(column, kColourRole, QVariant());
        row.setText(column, WizardText::Automatic());
    } else {
        row.setText(column, QString());
        row.setData(column, kColourRole, colour);
        row.setToolTip(column, CGridColorItemEx::FormatItem(colour));
    }
}

void WizardListPage::OnAdd()
{
    if (!CheckInput(0))
        return;
    const int id = AddElement();
    AddRow(id);
    OnSelChanged();
}

void WizardListPage::OnUpdate()
{
    const int id = SelectedId();
    if (id == 0 || !CheckInput(id))
        return;
    UpdateElement(id);
    if (QTreeWidgetItem* row = RowOf(id))
        FillRow(*row, id);
}

void WizardListPage::OnDelete()
{
    const int id = SelectedId();
    if (id == 0)
        return;
    DeleteElement(id);
    delete RowOf(id);
    OnSelChanged();
}

void WizardListPage::OnUp() { Move(-1); }

void WizardListPage::OnDown() { Move(1); }

void WizardListPage::Move(int by)
{
    QTreeWidgetItem* row = RowOf(SelectedId());
    if (!row)
        return;
    const int from = m_grid->indexOfTopLevelItem(row);
    const int to = from + by;
    if (to < 0 || to >= m_grid->topLevelItemCount())
        return;
    SwapElements(from, to);
    const QSignalBlocker block(m_grid);
    m_grid->takeTopLevelItem(from);
    m_grid->insertTopLevelItem(to, row);
    m_grid->setCurrentItem(row);
    row->setSelected(true);
    OnSelChanged();
}

void WizardListPage::OnSelChanged()
{
    QTreeWidgetItem* row = RowOf(SelectedId());
    const bool selected = row != nullptr;
    m_update->setEnabled(selected);
    m_delete->setEnabled(selected);
    if (m_up) {
        const int at = selected ? m_grid->indexOfTopLevelItem(row) : -1;
        m_up->setEnabled(selected && at > 0);
        m_down->setEnabled(selected && at + 1 < m_grid->topLevelItemCount());
    }
    if (selected)
        LoadElement(SelectedId());
}
