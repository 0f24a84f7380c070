#include "wizards/ui/bar_pages.h"
#include "wizards/ui/bar_sheet.h"

#include "wizards/element_list.h"
#include "wizards/ui/page_controls.h"
#include "wizards/wizard_texts.h"

#include "toolkit/owner_drawn_combos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pc = page_controls;
using bar_wizard::Bundle;
using bar_wizard::Series;

CWizzChartPageBarList::CWizzChartPageBarList(CWizzChartSheetBar& sheet, bool series) : m_sheet(sheet), m_series(series)
{
}

QString CWizzChartPageBarList::Caption() const
{
    return m_series ? QStringLiteral("Multiple series definition") : QStringLiteral("Definition of bundles");
}

const ColumnDescriptor* CWizzChartPageBarList::ValueColumn() const
{
    const bar_wizard::DataRecord* data = m_sheet.DataRecord();
    if (!data)
        return nullptr;
    const int number = m_series ? data->seriesColumn : data->bundleColumn;
    return number >= 0 ? m_sheet.Layout().Column(number) : nullptr;
}

void CWizzChartPageBarList::OnInitDialog()
{
    WizardListPage::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* properties =
        pc::Group(this, m_series ? QStringLiteral("Properties") : QStringLiteral("Bundle properties"));
    auto* grid = new QGridLayout(properties);
    m_value = pc::Edit(properties, 1231);
    m_legend = pc::Edit(properties, 1226);
    grid->addWidget(pc::Label(properties, QStringLiteral("Field value"), m_value), 0, 0);
    grid->addWidget(m_value, 0, 1);
    grid->addWidget(pc::Label(properties, QStringLiteral("Description"), m_legend), 1, 0);
    grid->addWidget(m_legend, 1, 1);
    if (m_series) {
        m_colour = pc::ColourList(properties, 1252);
        grid->addWidget(pc::Label(properties, WizardText::Color(), m_colour), 0, 2);
        grid->addWidget(m_colour, 0, 3);
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(properties);

    std::vector<ListColumn> columns = {{WizardText::Value(), 130}, {WizardText::Description(), 130}};
    if (m_series)
        columns.push_back({WizardText::Color(), 100});
    CreateList(columns, true);
    layout->addLayout(ListWithButtons(), 1);

    if (LoadEdited()) {
        const ColumnDescriptor* column = ValueColumn();
        RememberFormat(column ? column->FORMAT : 0);
    }
}

void CWizzChartPageBarList::OnSetActive()
{
    WizardListPage::OnSetActive();
    const ColumnDescriptor* column = ValueColumn();
    ApplyFormatRule(column ? column->FORMAT : 0);
}

bar_wizard::ElementInput CWizzChartPageBarList::Input() const
{
    bar_wizard::ElementInput input;
    input.value = m_value->text();
    input.legend = m_legend->text();
    if (m_colour)
        input.colourChosen = pc::SelectedColour(*m_colour, input.colour);
    return input;
}

void CWizzChartPageBarList::FillRow(QTreeWidgetItem& row, int id)
{
    QString value, legend;
    int colour = 0;
    if (!ElementOf(id, value, legend, colour))
        return;
    row.setText(0, value);
    row.setText(1, legend);
    if (m_series)
        SetColourCell(row, 2, colour);
}

void CWizzChartPageBarList::LoadElement(int id)
{
    QString value, legend;
    int colour = 0;
    if (!ElementOf(id, value, legend, colour))
        return;
    m_value->setText(value);
    m_legend->setText(legend);
    if (m_colour)
        m_colour->SelectColor(colour);
}

// The bundles.

CWizzChartPageBarBundle::CWizzChartPageBarBundle(CWizzChartSheetBar& sheet) : CWizzChartPageBarList(sheet, false) { }

QString CWizzChartPageBarBundle::GetPageTitle() const { return WizardText::DefineBundles(); }

int CWizzChartPageBarBundle::NextPageId() const { return bar_wizard::NextAfterBundles(m_sheet.DataRecord()); }

bool CWizzChartPageBarBundle::LoadEdited()
{
    const ChartBarDefinition* edited = m_sheet.Edited();
    if (!edited || !edited->bundle)
        return false;
    for (const auto& b : edited->bundle->bundles)
        AddRow(wizard_list::Append(m_data.bundles, Bundle {b.value, b.legend, 0}));
    return true;
}

bool CWizzChartPageBarBundle::ElementOf(int id, QString& value, QString& legend, int&) const
{
    const Bundle* b = wizard_list::Find(m_data.bundles, id);
    if (b) {
        value = b->value;
        legend = b->description;
    }
    return b != nullptr;
}

bool CWizzChartPageBarBundle::CheckInput(int skipId)
{
    return Passed(bar_wizard::CheckBundle(Input(), ValueColumn(), m_data.bundles, skipId, m_checked));
}

int CWizzChartPageBarBundle::AddElement() { return wizard_list::Append(m_data.bundles, m_checked); }
void CWizzChartPageBarBundle::UpdateElement(int id) { wizard_list::Replace(m_data.bundles, id, m_checked); }
void CWizzChartPageBarBundle::DeleteElement(int id) { wizard_list::Erase(m_data.bundles, id); }
void CWizzChartPageBarBundle::SwapElements(int first, int second)
{
    wizard_list::SwapAt(m_data.bundles, first, second);
}
bool CWizzChartPageBarBundle::ApplyPage() { return Passed(bar_wizard::ApplyBundles(m_data)); }

// The several series.

CWizzChartPageBarMultiSeries::CWizzChartPageBarMultiSeries(CWizzChartSheetBar& sheet)
    : CWizzChartPageBarList(sheet, true)
{
}

QString CWizzChartPageBarMultiSeries::GetPageTitle() const { return WizardText::DefineSeveralSeries(); }

bool CWizzChartPageBarMultiSeries::LoadEdited()
{
    const ChartBarDefinition* edited = m_sheet.Edited();
    if (!edited || !edited->multi_series)
        return false;
    for (const auto& s : edited->multi_series->series)
        AddRow(wizard_list::Append(m_data.series, Series {s.value, s.legend, s.color, 0}));
    return true;
}

bool CWizzChartPageBarMultiSeries::ElementOf(int id, QString& value, QString& legend, int& colour) const
{
    const Series* s = wizard_list::Find(m_data.series, id);
    if (s) {
        value = s->value;
        legend = s->legend;
        colour = s->colour;
    }
    return s != nullptr;
}

bool CWizzChartPageBarMultiSeries::CheckInput(int skipId)
{
    return Passed(bar_wizard::CheckSeries(Input(), ValueColumn(), m_data.series, skipId, m_checked));
}

int CWizzChartPageBarMultiSeries::AddElement() { return wizard_list::Append(m_data.series, m_checked); }
void CWizzChartPageBarMultiSeries::UpdateElement(int id) { wizard_list::Replace(m_data.series, id, m_checked); }
void CWizzChartPageBarMultiSeries::DeleteElement(int id) { wizard_list::Erase(m_data.series, id); }
void CWizzChartPageBarMultiSeries::SwapElements(int first, int second)
{
    wizard_list::SwapAt(m_data.series, first, second);
}
bool CWizzChartPageBarMultiSeries::ApplyPage() { return Passed(bar_wizard::ApplyMultiSeries(m_data)); }
