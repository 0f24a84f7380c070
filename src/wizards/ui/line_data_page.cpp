#include "wizards/ui/line_data_page.h"

#include "wizards/line_wizard_texts.h"
#include "wizards/ui/line_page_controls.h"
#include "wizards/ui/virtual_column_dialog.h"
#include "wizards/virtual_column_check.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace linewizard {

namespace {

void FillEntries(QComboBox* list, const std::vector<ColumnEntry>& entries, int chosen)
{
    list->clear();
    for (const ColumnEntry& entry : entries)
        list->addItem(entry.header, entry.number);
    Choose(list, chosen);
}

QStringList FormatTexts(const std::vector<std::pair<QString, int>>& formats)
{
    QStringList texts;
    for (const auto& [text, code] : formats)
        texts << text;
    return texts;
}

}  // namespace

CWizzChartPageLineData::CWizzChartPageLineData(QWidget* parent) : CWizzChartPageBase(parent)
{
    using M = DataPageModel;
    auto* virtuals = new QGroupBox(QStringLiteral("Virtual columns"), this);
    m_grid = Named(new QTreeWidget(virtuals), 1234);
    m_grid->setRootIsDecorated(false);
    m_grid->setHeaderLabels({Text(152), Text(692), Text(694), Text(693)});
    m_grid->header()->setSectionsMovable(false);
    for (int column = 0; column < 4; ++column)
        m_grid->header()->resizeSection(column, 90);
    m_grid->setMinimumHeight(m_grid->fontMetrics().height() * 5);
    m_grid->setMinimumWidth(4 * 90 + 2 * m_grid->frameWidth() + 4);  // the four columns without scrolling
    m_new = Named(new QPushButton(QStringLiteral("New..."), virtuals), 1090);
    m_edit = Named(new QPushButton(QStringLiteral("Edit..."), virtuals), 1095);
    m_delete = Named(new QPushButton(QStringLiteral("Delete"), virtuals), 1083);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    auto* virtualRow = new QHBoxLayout(virtuals);
    virtualRow->addWidget(m_grid, 1);
    virtualRow->addLayout(buttons);

    auto* assignment = new QGroupBox(QStringLiteral("Data assignment"), this);
    m_x = TextList(assignment, M::kXList, {});
    m_xFormat = TextList(assignment, M::kXFormat, FormatTexts(M::XFormats()));
    m_y = TextList(assignment, M::kYList, {});
    m_yFormat = TextList(assignment, M::kYFormat, FormatTexts(M::YFormats()));
    m_startTime = Named(new QLineEdit(assignment), M::kStartTime);
    auto* grid = new QGridLayout(assignment);
    auto label = [assignment](const char* text, QWidget* buddy) {
        auto* made = new QLabel(QString::fromLatin1(text), assignment);
        made->setBuddy(buddy);
        return made;
    };
    grid->addWidget(label("X-Axis", m_x), 0, 0);
    grid->addWidget(m_x, 0, 1);
    grid->addWidget(label("X-Format", m_xFormat), 0, 2);
    grid->addWidget(m_xFormat, 0, 3);
    grid->addWidget(label("Y-Axis", m_y), 1, 0);
    grid->addWidget(m_y, 1, 1);
    grid->addWidget(label("Y-Format", m_yFormat), 1, 2);
    grid->addWidget(m_yFormat, 1, 3);
    grid->addWidget(label("Start time", m_startTime), 2, 0);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(m_startTime);
    timeRow->addWidget(new QLabel(QStringLiteral("HH:MM"), assignment));
    timeRow->addStretch();
    grid->addLayout(timeRow, 2, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);

    auto* curves = new QGroupBox(QStringLiteral("Curves in the chart"), this);
    m_single = Named(new QRadioButton(QStringLiteral("Single curve (all data in one line)"), curves), 1218);
    m_more = Named(new QRadioButton(QStringLiteral("More"), curves), 1219);
    m_group = TextList(curves, M::kGroupList, {});
    auto* curveGrid = new QGridLayout(curves);
    curveGrid->addWidget(m_single, 0, 0, 1, 2);
    curveGrid->addWidget(m_more, 1, 0);
    curveGrid->addWidget(m_group, 1, 1);
    curveGrid->addWidget(new QLabel(QStringLiteral("(Select the column that determines the curve)"), curves), 2, 1);
    curveGrid->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(virtuals, 1);
    page->addWidget(assignment);
    page->addWidget(curves);

    auto changed = [this](void (DataPageModel::*handler)()) {
        return [this, handler] {
            ReadModel();
            (m_model.*handler)();
            ShowModel();
        };
    };
    connect(m_x, &QComboBox::activated, this, changed(&DataPageModel::OnXChanged));
    connect(m_y, &QComboBox::activated, this, changed(&DataPageModel::OnYChanged));
    connect(m_yFormat, &QComboBox::activated, this, changed(&DataPageModel::OnYFormatChanged));
    connect(m_single, &QRadioButton::clicked, this, changed(&DataPageModel::OnCurvesChanged));
    connect(m_more, &QRadioButton::clicked, this, changed(&DataPageModel::OnCurvesChanged));
    connect(m_new, &QPushButton::clicked, this, &CWizzChartPageLineData::OnNew);
    connect(m_edit, &QPushButton::clicked, this, &CWizzChartPageLineData::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CWizzChartPageLineData::OnDelete);
    connect(m_grid, &QTreeWidget::itemSelectionChanged, this, &CWizzChartPageLineData::OnGridSelection);
}

QString CWizzChartPageLineData::GetPageTitle() const { return Text(571); }

void CWizzChartPageLineData::OnInitDialog()
{
    m_model.Init(LineSheet(*this).Model().Display(), LineSheet(*this).Model().Edited());
    FillGrid();
    ShowModel();
    OnGridSelection();
    m_x->setFocus();
}

void CWizzChartPageLineData::FillGrid()
{
    m_grid->clear();
    for (const VirtualColumnRecord& column : m_model.VirtualColumns()) {
        const ColumnDescriptor* base = LineSheet(*this).Model().Display().Column(column.baseColumn);
        auto* row = new QTreeWidgetItem(m_grid,
            {column.name, base ? base->HEADER : column.baseName, column.fnc.Format(),
                VirtualFormatName(column.format)});
        row->setData(0, Qt::UserRole, kVirtualEntry);
    }
}

void CWizzChartPageLineData::ShowModel()
{
    FillEntries(m_x, m_model.xList, m_model.x);
    FillEntries(m_y, m_model.yList, m_model.y);
    FillEntries(m_group, m_model.groupList, m_model.group);
    Choose(m_xFormat, m_model.xFormat);
    Choose(m_yFormat, m_model.yFormat);
    m_xFormat->setEnabled(m_model.xFormatEnabled);
    m_yFormat->setEnabled(m_model.yFormatEnabled);
    m_startTime->setText(m_model.startTime);
    m_startTime->setEnabled(m_model.startTimeEnabled);
    m_single->setChecked(m_model.curves == 0);
    m_more->setChecked(m_model.curves == 1);
    m_group->setEnabled(m_model.groupEnabled);
}

void CWizzChartPageLineData::ReadModel()
{
    m_model.x = m_x->currentIndex();
    m_model.y = m_y->currentIndex();
    m_model.group = m_group->currentIndex();
    m_model.xFormat = m_xFormat->currentIndex();
    m_model.yFormat = m_yFormat->currentIndex();
    m_model.startTime = m_startTime->text();
    m_model.curves = m_more->isChecked() ? 1 : 0;
}

void CWizzChartPageLineData::OnGridSelection()
{
    const bool selected = !m_grid->selectedItems().isEmpty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void CWizzChartPageLineData::OnNew()
{
    ReadModel();
    CVirtualColumn dialog(LineSheet(*this).Model().Display(), m_model.VirtualColumns(), nullptr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_model.AddVirtual(dialog.Result());
    FillGrid();
    ShowModel();
}

void CWizzChartPageLineData::OnEdit()
{
    const QList<QTreeWidgetItem*> rows = m_grid->selectedItems();
    if (rows.isEmpty())
        return;
    const QString name = rows.front()->text(0);
    const VirtualColumnRecord* column = m_model.FindVirtual(name);
    if (!column)
        return;
    ReadModel();
    CVirtualColumn dialog(LineSheet(*this).Model().Display(), m_model.VirtualColumns(), column, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_model.EditVirtual(name, dialog.Result());
    FillGrid();
    ShowModel();
}

void CWizzChartPageLineData::OnDelete()
{
    const QList<QTreeWidgetItem*> rows = m_grid->selectedItems();
    if (rows.isEmpty())
        return;
    ReadModel();
    m_model.DeleteVirtual(rows.front()->text(0));
    FillGrid();
    ShowModel();
    OnGridSelection();
}

bool CWizzChartPageLineData::ApplyPage()
{
    ReadModel();
    if (!Passed(m_model.Apply(m_data.record)))
        return false;
    LineSheet(*this).Model().ApplyVirtualColumns(m_data.record.virtual_columns);
    return true;
}

}  // namespace linewizard
