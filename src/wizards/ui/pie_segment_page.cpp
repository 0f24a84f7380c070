#include "wizards/ui/pie_pages.h"
#include "wizards/ui/pie_sheet.h"

#include "wizards/element_list.h"
#include "wizards/ui/page_controls.h"
#include "wizards/wizard_texts.h"

#include "toolkit/owner_drawn_combos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pc = page_controls;
using pie_wizard::Segment;

CWizzChartPagePieSegment::CWizzChartPagePieSegment(CWizzChartSheetPie& sheet) : m_sheet(sheet) { }

QString CWizzChartPagePieSegment::GetPageTitle() const { return WizardText::DefineSegments(); }

const ColumnDescriptor* CWizzChartPagePieSegment::SegmentColumn() const
{
    const auto* data = Earlier<pie_wizard::DataRecord>(pie_wizard::kDataPage);
    return data && data->segmentColumn >= 0 ? m_sheet.Layout().Column(data->segmentColumn) : nullptr;
}

void CWizzChartPagePieSegment::OnInitDialog()
{
    WizardListPage::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* properties = pc::Group(this, QStringLiteral("Segment properties"));
    auto* grid = new QGridLayout(properties);
    m_value = pc::Edit(properties, 1231);
    m_description = pc::Edit(properties, 1226);
    m_colour = pc::ColourList(properties, 1252);
    m_explosion = pc::Combo(properties, 1253);
    m_explosion->addItems({"0", "10", "20", "30", "40", "50"});
    m_explosion->setCurrentIndex(0);
    grid->addWidget(pc::Label(properties, QStringLiteral("Field value"), m_value), 0, 0);
    grid->addWidget(m_value, 0, 1);
    grid->addWidget(pc::Label(properties, QStringLiteral("Description"), m_description), 1, 0);
    grid->addWidget(m_description, 1, 1);
    grid->addWidget(pc::Label(properties, QStringLiteral("Color"), m_colour), 0, 2);
    grid->addWidget(m_colour, 0, 3);
    grid->addWidget(pc::Label(properties, QStringLiteral("Explosion level"), m_explosion), 1, 2);
    grid->addWidget(m_explosion, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(properties);

    CreateList({{WizardText::Value(), 130}, {WizardText::Description(), 130}, {WizardText::Color(), 100},
                   {QStringLiteral("Explosion"), 100, Qt::AlignRight}},
        true);
    layout->addLayout(ListWithButtons(), 1);

    const ChartPieDefinition* edited = m_sheet.Edited();
    if (edited && edited->segment) {
        for (const auto& s : edited->segment->segments)
            AddRow(wizard_list::Append(m_data.segments, Segment {s.value, s.legend, s.color, s.explosion, 0}));
        const ColumnDescriptor* column = SegmentColumn();
        RememberFormat(column ? column->FORMAT : 0);
    }
}

void CWizzChartPagePieSegment::OnSetActive()
{
    WizardListPage::OnSetActive();
    const ColumnDescriptor* column = SegmentColumn();
    ApplyFormatRule(column ? column->FORMAT : 0);
}

bool CWizzChartPagePieSegment::CheckInput(int skipId)
{
    pie_wizard::SegmentInput input;
    input.value = m_value->text();
    input.description = m_description->text();
    input.colourChosen = pc::SelectedColour(*m_colour, input.colour);
    input.explosionIndex = m_explosion->currentIndex();
    return Passed(pie_wizard::CheckSegment(input, SegmentColumn(), m_data.segments, skipId, m_checked));
}

int CWizzChartPagePieSegment::AddElement() { return wizard_list::Append(m_data.segments, m_checked); }

void CWizzChartPagePieSegment::UpdateElement(int id) { wizard_list::Replace(m_data.segments, id, m_checked); }

void CWizzChartPagePieSegment::DeleteElement(int id) { wizard_list::Erase(m_data.segments, id); }

void CWizzChartPagePieSegment::SwapElements(int first, int second)
{
    wizard_list::SwapAt(m_data.segments, first, second);
}

void CWizzChartPagePieSegment::FillRow(QTreeWidgetItem& row, int id)
{
    const Segment* s = wizard_list::Find(m_data.segments, id);
    if (!s)
        return;
    row.setText(0, s->value);
    row.setText(1, s->description);
    SetColourCell(row, 2, s->colour);
    row.setText(3, QString::number(s->explosion));
}

void CWizzChartPagePieSegment::LoadElement(int id)
{
    const Segment* s = wizard_list::Find(m_data.segments, id);
    if (!s)
        return;
    m_value->setText(s->value);
    m_description->setText(s->description);
    m_colour->SelectColor(s->colour);
    m_explosion->setCurrentIndex(s->explosion / 10);
}

bool CWizzChartPagePieSegment::ApplyPage() { return Passed(pie_wizard::ApplySegments(m_data)); }
