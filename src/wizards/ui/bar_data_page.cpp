#include "wizards/ui/bar_pages.h"
#include "wizards/ui/bar_sheet.h"

#include "wizards/ui/page_controls.h"
#include "wizards/wizard_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pc = page_controls;

CWizzChartPageBarData::CWizzChartPageBarData(CWizzChartSheetBar& sheet) : m_sheet(sheet) { }

QString CWizzChartPageBarData::GetPageTitle() const { return WizardText::SelectDataFields(); }

void CWizzChartPageBarData::OnInitDialog()
{
    CWizzChartPageBase::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    m_size.Create(this, QStringLiteral("Bar size"), m_sheet.Layout());
    layout->addWidget(m_size.group);

    QGroupBox* bundles = pc::Group(this, QStringLiteral("Bar bundles"));
    auto* bundleGrid = new QGridLayout(bundles);
    m_bundle = pc::Combo(bundles, 1260);
    m_format = pc::Combo(bundles, 1265);
    m_assignment = pc::Combo(bundles, 1256);
    bundleGrid->addWidget(pc::Label(bundles, QStringLiteral("Field"), m_bundle), 0, 0);
    bundleGrid->addWidget(m_bundle, 0, 1);
    bundleGrid->addWidget(pc::Label(bundles, QStringLiteral("Format"), m_format), 1, 0);
    bundleGrid->addWidget(m_format, 1, 1);
    bundleGrid->addWidget(pc::Label(bundles, QStringLiteral("Assignment"), m_assignment), 2, 0);
    bundleGrid->addWidget(m_assignment, 2, 1);
    bundleGrid->setColumnStretch(1, 1);
    layout->addWidget(bundles);

    QGroupBox* series = pc::Group(this, QStringLiteral("Series"));
    auto* seriesGrid = new QGridLayout(series);
    m_single = pc::Radio(series, 1218, QStringLiteral("Single series (one bar in each bundle)"));
    m_more = pc::Radio(series, 1219, QStringLiteral("More series (more bars in each bundle) defined by "));
    m_series = pc::Combo(series, 1252);
    seriesGrid->addWidget(m_single, 0, 0, 1, 2);
    seriesGrid->addWidget(m_more, 1, 0);
    seriesGrid->addWidget(m_series, 1, 1);
    seriesGrid->setColumnStretch(1, 1);
    layout->addWidget(series);
    layout->addStretch(1);

    const CTcpHPTPnl& columns = m_sheet.Layout();
    pc::FillColumns(*m_bundle, wizard_columns::Columns(columns));
    pc::FillColumns(*m_series, wizard_columns::Columns(columns));
    int code = 1;
    for (const char* format : {"Integer", "YYYYMMDD", "YYYYMM", "HHMM", "HHMMSS"})
        m_format->addItem(QString::fromLatin1(format), code++);
    m_format->setCurrentIndex(-1);
    m_assignment->addItems({QStringLiteral("Automatic"), QStringLiteral("Manual")});
    m_assignment->setCurrentIndex(1);
    m_single->setChecked(true);

    const ChartBarDefinition* edited = m_sheet.Edited();
    if (edited && edited->data) {
        const auto& d = *edited->data;
        m_size.Load(d.sum);
        (pc::SelectHeader(*m_series, d.series) ? m_more : m_single)->setChecked(true);
        const bool bundleFound = pc::SelectHeader(*m_bundle, d.bundle);
        m_assignment->setCurrentIndex(d.assignment == 1 || d.assignment == 2 ? d.assignment - 1 : -1);
        const ColumnDescriptor* bundle = bundleFound ? columns.Column(pc::SelectedColumn(*m_bundle)) : nullptr;
        if (bar_wizard::NeedsBundleFormat(bundle))
            m_format->setCurrentIndex(
                d.bundle_num_format >= 1 && d.bundle_num_format <= 5 ? d.bundle_num_format - 1 : -1);
    }
    m_size.Update();
    UpdateSeries();
    ApplyFormatRule();
    connect(m_single, &QRadioButton::clicked, this, &CWizzChartPageBarData::UpdateSeries);
    connect(m_more, &QRadioButton::clicked, this, &CWizzChartPageBarData::UpdateSeries);
    connect(m_bundle, &QComboBox::currentIndexChanged, this, &CWizzChartPageBarData::OnBundleChanged);
}

void CWizzChartPageBarData::UpdateSeries()
{
    if (m_single->isChecked())
        m_series->setCurrentIndex(-1);
    m_series->setEnabled(!m_single->isChecked());
}

void CWizzChartPageBarData::ApplyFormatRule()
{
    m_format->setEnabled(bar_wizard::NeedsBundleFormat(m_sheet.Layout().Column(pc::SelectedColumn(*m_bundle))));
}

void CWizzChartPageBarData::OnBundleChanged()
{
    ApplyFormatRule();
    if (!m_format->isEnabled())
        m_format->setCurrentIndex(-1);
    else if (m_format->currentIndex() < 0)
        m_format->setCurrentIndex(0);
}

bool CWizzChartPageBarData::ApplyPage()
{
    bar_wizard::DataInput input;
    input.sumChosen = m_size.sumOf->isChecked();
    input.sumColumn = m_size.Column();
    input.bundleColumn = pc::SelectedColumn(*m_bundle);
    input.assignmentIndex = m_assignment->currentIndex();
    input.seriesChosen = m_more->isChecked();
    input.seriesColumn = pc::SelectedColumn(*m_series);
    input.formatEnabled = m_format->isEnabled();
    input.formatIndex = m_format->currentIndex();
    return Passed(bar_wizard::ApplyData(input, m_data));
}
