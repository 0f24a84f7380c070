#include "wizards/ui/bar_pages.h"
#include "wizards/ui/bar_sheet.h"

#include "wizards/ui/page_controls.h"
#include "wizards/wizard_columns.h"
#include "wizards/wizard_texts.h"

#include "toolkit/owner_drawn_combos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pc = page_controls;

namespace {
const QString kPositions[] = {QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Top"),
    QStringLiteral("Right"), QStringLiteral("Right-Top"), QStringLiteral("Bottom")};
const QString kStyles[] = {QStringLiteral("Cluster"), QStringLiteral("Stacked"), QStringLiteral("100% Stacked")};
}  // namespace

// The single series.

CWizzChartPageBarSingleSeries::CWizzChartPageBarSingleSeries(CWizzChartSheetBar& sheet) : m_sheet(sheet) { }

QString CWizzChartPageBarSingleSeries::GetPageTitle() const { return WizardText::DefineSeries(); }

void CWizzChartPageBarSingleSeries::OnInitDialog()
{
    CWizzChartPageBase::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* properties = pc::Group(this, QStringLiteral("Properties"));
    auto* grid = new QGridLayout(properties);
    m_colour = pc::ColourList(properties, 1252);
    m_legend = pc::Edit(properties, 1226);
    grid->addWidget(pc::Label(properties, WizardText::Color(), m_colour), 0, 0);
    grid->addWidget(m_colour, 0, 1);
    grid->addWidget(pc::Label(properties, QStringLiteral("Description"), m_legend), 1, 0);
    grid->addWidget(m_legend, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(properties);
    layout->addStretch(1);
    const ChartBarDefinition* edited = m_sheet.Edited();
    if (edited && edited->single_series) {
        m_legend->setText(edited->single_series->legend);
        m_colour->SelectColor(edited->single_series->color);
    }
}

bool CWizzChartPageBarSingleSeries::ApplyPage()
{
    bar_wizard::ElementInput input;
    input.legend = m_legend->text();
    input.colourChosen = pc::SelectedColour(*m_colour, input.colour);
    return Passed(bar_wizard::ApplySingleSeries(input, m_data));
}

// The options.

CWizzChartPageBarOptions::CWizzChartPageBarOptions(CWizzChartSheetBar& sheet) : m_sheet(sheet) { }

QString CWizzChartPageBarOptions::GetPageTitle() const { return WizardText::AdditionalOptions(); }

void CWizzChartPageBarOptions::OnInitDialog()
{
    CWizzChartPageBase::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* options = pc::Group(this, QStringLiteral("Options"));
    auto* grid = new QGridLayout(options);
    m_legend = pc::Combo(options, 1235);
    m_style = pc::Combo(options, 1236);
    m_fontSize = pc::FontSizeList(options, 1172);
    m_others = pc::Check(options, 1138, QStringLiteral("Show the summary bar for bundles which can't be displayed"));
    m_style3d = pc::Check(options, 1254, QStringLiteral("3D style"));
    m_labels = pc::Check(options, 1255, QStringLiteral("Show labels"));
    grid->addWidget(pc::Label(options, QStringLiteral("Legend position"), m_legend), 0, 0);
    grid->addWidget(m_legend, 0, 1);
    grid->addWidget(pc::Label(options, QStringLiteral("Bundle style"), m_style), 1, 0);
    grid->addWidget(m_style, 1, 1);
    grid->addWidget(pc::Label(options, QStringLiteral("Base font size"), m_fontSize), 2, 0);
    grid->addWidget(m_fontSize, 2, 1);
    grid->addWidget(m_style3d, 0, 2);
    grid->addWidget(m_labels, 1, 2);
    grid->addWidget(m_others, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(options);

    QGroupBox* description = pc::Group(this, QStringLiteral("Description"));
    auto* texts = new QGridLayout(description);
    m_xaxis = pc::Edit(description, 1082);
    m_yaxis = pc::Edit(description, 1083);
    m_title = pc::Edit(description, 1059);
    texts->addWidget(pc::Label(description, QStringLiteral("X-Axis"), m_xaxis), 0, 0);
    texts->addWidget(m_xaxis, 0, 1);
    texts->addWidget(pc::Label(description, QStringLiteral("Y-Axis"), m_yaxis), 1, 0);
    texts->addWidget(m_yaxis, 1, 1);
    texts->addWidget(pc::Label(description, QStringLiteral("Title"), m_title), 2, 0);
    texts->addWidget(m_title, 2, 1);
    layout->addWidget(description);

    QGroupBox* save = pc::Group(this, QStringLiteral("Save to library as"));
    auto* saveGrid = new QGridLayout(save);
    m_name = pc::Edit(save, 1081);
    saveGrid->addWidget(pc::Label(save, QStringLiteral("Name"), m_name), 0, 0);
    saveGrid->addWidget(m_name, 0, 1);
    layout->addWidget(save);
    layout->addStretch(1);

    CQoTools::FillLegendPosCombo(*m_legend);
    int code = 1;
    for (const QString& style : kStyles)
        m_style->addItem(style, code++);
    m_style->setCurrentIndex(0);

    const CTcpHPTPnl& columns = m_sheet.Layout();
    pc::SetText(*m_title, columns.HEADER);
    if (const bar_wizard::DataRecord* data = m_sheet.DataRecord()) {
        pc::SetText(*m_xaxis, wizard_columns::HeaderOf(columns, data->bundleColumn));
        pc::SetText(*m_yaxis, wizard_columns::HeaderOf(columns, data->sumColumn));
    }
    m_labels->setChecked(true);

    const ChartBarDefinition* edited = m_sheet.Edited();
    if (edited && edited->options) {
        const auto& o = *edited->options;
        m_style3d->setChecked(o.style3d);
        m_others->setChecked(o.others);
        m_labels->setChecked(o.labels);
        m_name->setText(o.name);
        pc::SetText(*m_xaxis, o.xaxis);
        pc::SetText(*m_yaxis, o.yaxis);
        pc::SetText(*m_title, o.title);
        pc::SelectText(*m_fontSize, QString::number(o.fontsize));
        m_legend->setCurrentIndex(o.legend >= 1 && o.legend <= 6 ? m_legend->findText(kPositions[o.legend - 1]) : -1);
        m_style->setCurrentIndex(o.bundle_style >= 1 && o.bundle_style <= 3 ? o.bundle_style - 1 : -1);
    } else {
        m_legend->setCurrentIndex(4);
        m_style->setCurrentIndex(0);
        m_fontSize->setCurrentIndex(3);
    }
}

bool CWizzChartPageBarOptions::ApplyPage()
{
    bar_wizard::OptionsInput input;
    auto& v = input.values;
    v.name = m_name->text();
    v.title = m_title->text();
    v.xaxis = m_xaxis->text();
    v.yaxis = m_yaxis->text();
    v.style3d = m_style3d->isChecked();
    v.labels = m_labels->isChecked();
    v.others = m_others->isChecked();
    input.legend = m_legend->currentIndex() < 0 ? -1 : m_legend->currentData().toInt();
    input.bundleStyle = m_style->currentIndex() < 0 ? -1 : m_style->currentData().toInt();
    input.fontSize = m_fontSize->currentText();
    const bar_wizard::Finish finish {
        m_sheet.Path(), m_sheet.Layout(), m_sheet.Edited(), m_sheet.Kind(), m_sheet.Library()};
    return Passed(bar_wizard::ApplyOptions(input, m_data, finish, m_sheet.Built()));
}
