#include "wizards/ui/pie_pages.h"
#include "wizards/ui/pie_sheet.h"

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

CWizzChartPagePieData::CWizzChartPagePieData(CWizzChartSheetPie& sheet) : m_sheet(sheet) { }

QString CWizzChartPagePieData::GetPageTitle() const { return WizardText::SelectDataFields(); }

void CWizzChartPagePieData::OnInitDialog()
{
    CWizzChartPageBase::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* size = pc::Group(this, QStringLiteral("Segment size"));
    auto* sizeGrid = new QGridLayout(size);
    m_sumOf = pc::Radio(size, 1220, QStringLiteral("Sum of field values"));
    m_sum = pc::Combo(size, 1251);
    m_count = pc::Radio(size, 1221, QStringLiteral("Number of records"));
    sizeGrid->addWidget(m_sumOf, 0, 0);
    sizeGrid->addWidget(m_sum, 0, 1);
    sizeGrid->addWidget(m_count, 1, 0, 1, 2);
    sizeGrid->setColumnStretch(1, 1);
    layout->addWidget(size);

    QGroupBox* segmentation = pc::Group(this, QStringLiteral("Segmentation"));
    auto* segGrid = new QGridLayout(segmentation);
    m_segment = pc::Combo(segmentation, 1255);
    m_assignment = pc::Combo(segmentation, 1256);
    segGrid->addWidget(pc::Label(segmentation, QStringLiteral("Field"), m_segment), 0, 0);
    segGrid->addWidget(m_segment, 0, 1);
    segGrid->addWidget(pc::Label(segmentation, QStringLiteral("Assignment"), m_assignment), 1, 0);
    segGrid->addWidget(m_assignment, 1, 1);
    segGrid->setColumnStretch(1, 1);
    layout->addWidget(segmentation);
    layout->addStretch(1);

    const CTcpHPTPnl& columns = m_sheet.Layout();
    pc::FillColumns(*m_segment, wizard_columns::Columns(columns));
    pc::FillColumns(*m_sum, wizard_columns::Columns(columns, wizard_columns::IsSummable));
    m_assignment->addItems({QStringLiteral("Automatic"), QStringLiteral("Manual")});
    m_assignment->setCurrentIndex(1);
    m_count->setChecked(true);
    const ChartPieDefinition* edited = m_sheet.Edited();
    if (edited && edited->data) {
        const bool sumFound = pc::SelectHeader(*m_sum, edited->data->sum);
        pc::SelectHeader(*m_segment, edited->data->segment);
        (sumFound ? m_sumOf : m_count)->setChecked(true);
        const int assignment = edited->data->assignment - 1;
        m_assignment->setCurrentIndex(assignment >= 0 && assignment < 2 ? assignment : -1);
    }
    UpdateSum();
    connect(m_sumOf, &QRadioButton::clicked, this, &CWizzChartPagePieData::UpdateSum);
    connect(m_count, &QRadioButton::clicked, this, &CWizzChartPagePieData::UpdateSum);
}

void CWizzChartPagePieData::UpdateSum()
{
    if (m_count->isChecked())
        m_sum->setCurrentIndex(-1);
    m_sum->setEnabled(!m_count->isChecked());
}

bool CWizzChartPagePieData::ApplyPage()
{
    pie_wizard::DataInput input;
    input.sumChosen = m_sumOf->isChecked();
    input.sumColumn = pc::SelectedColumn(*m_sum);
    input.segmentColumn = pc::SelectedColumn(*m_segment);
    input.assignmentIndex = m_assignment->currentIndex();
    return Passed(pie_wizard::ApplyData(input, m_data));
}
