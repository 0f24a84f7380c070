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
    m_size.Create(this, QStringLiteral("Segment size"), m_sheet.Layout());
    layout->addWidget(m_size.group);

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
    m_assignment->addItems({QStringLiteral("Automatic"), QStringLiteral("Manual")});
    m_assignment->setCurrentIndex(1);
    const ChartPieDefinition* edited = m_sheet.Edited();
    if (edited && edited->data) {
        m_size.Load(edited->data->sum);
        pc::SelectHeader(*m_segment, edited->data->segment);
        const int assignment = edited->data->assignment - 1;
        m_assignment->setCurrentIndex(assignment >= 0 && assignment < 2 ? assignment : -1);
    }
    m_size.Update();
}

bool CWizzChartPagePieData::ApplyPage()
{
    pie_wizard::DataInput input;
    input.sumChosen = m_size.sumOf->isChecked();
    input.sumColumn = m_size.Column();
    input.segmentColumn = pc::SelectedColumn(*m_segment);
    input.assignmentIndex = m_assignment->currentIndex();
    return Passed(pie_wizard::ApplyData(input, m_data));
}
