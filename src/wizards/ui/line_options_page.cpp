#include "wizards/ui/line_options_page.h"

#include "toolkit/owner_drawn_combos.h"
#include "wizards/line_wizard_texts.h"
#include "wizards/ui/line_page_controls.h"
#include "wizards/ui/page_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pc = page_controls;

namespace linewizard {

namespace {

using M = OptionsModel;

// The eight check boxes in their places: id, text, the model's flag.
struct CheckBoxRow {
    int id;
    const char* text;
    bool M::*flag;
    int row, column;
};
const CheckBoxRow kChecks[] = {{M::kHMajor, "Show horizontal major grid lines", &M::hmajor, 0, 0},
    {M::kHMinor, "Show horizontal minor grid lines", &M::hminor, 1, 0},
    {M::kHInterlacing, "Show horizontal interlacing", &M::hinterlacing, 2, 0},
    {M::kVMajor, "Show vertical major grid lines", &M::vmajor, 0, 1},
    {M::kVMinor, "Show vertical minor grid lines", &M::vminor, 1, 1},
    {M::kVInterlacing, "Show vertical interlacing", &M::vinterlacing, 2, 1},
    {M::kShadow, "Display shadow", &M::shadow, 3, 0}, {M::kDataLabels, "Show data labels", &M::showdatalabels, 3, 1}};

}  // namespace

CWizzChartPageLineOptions::CWizzChartPageLineOptions(QWidget* parent) : CWizzChartPageBase(parent)
{
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    m_legend = Named(new QComboBox(options), M::kLegend);
    CQoTools::FillLegendPosCombo(*m_legend);
    m_rotation = TextList(options, M::kRotation, M::Rotations());
    m_fontSize = TextList(options, M::kFontSize, M::FontSizes());
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Legend position"), options), 0, 0);
    lists->addWidget(m_legend, 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("X-axis labels' rotation"), options), 1, 0);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(m_rotation);
    rotationRow->addWidget(new QLabel(QStringLiteral("deg."), options));
    rotationRow->addStretch();
    lists->addLayout(rotationRow, 1, 1);
    lists->addWidget(new QLabel(QStringLiteral("Base font size"), options), 2, 0);
    lists->addWidget(m_fontSize, 2, 1);
    auto* checks = new QGridLayout;
    for (const CheckBoxRow& c : kChecks) {
        auto* box = Named(new QCheckBox(QString::fromLatin1(c.text), options), c.id);
        m_checks[c.id] = box;
        checks->addWidget(box, c.row, c.column);
    }
    auto* optionsColumn = new QVBoxLayout(options);
    optionsColumn->addLayout(lists);
    optionsColumn->addLayout(checks);

    auto* description = new QGroupBox(QStringLiteral("Description"), this);
    m_xaxis = Named(new QLineEdit(description), M::kXAxis);
    m_yaxis = Named(new QLineEdit(description), M::kYAxis);
    m_title = Named(new QLineEdit(description), M::kTitle);
    auto* texts = new QFormLayout(description);
    texts->addRow(QStringLiteral("X-Axis"), m_xaxis);
    texts->addRow(QStringLiteral("Y-Axis"), m_yaxis);
    texts->addRow(QStringLiteral("Title"), m_title);

    auto* save = new QGroupBox(QStringLiteral("Save to library as"), this);
    m_name = Named(new QLineEdit(save), M::kName);
    auto* nameRow = new QFormLayout(save);
    nameRow->addRow(QStringLiteral("Name"), m_name);

    auto* page = new QVBoxLayout(this);
    page->addWidget(options);
    page->addWidget(description);
    page->addWidget(save);
    page->addStretch();
}

QString CWizzChartPageLineOptions::GetPageTitle() const { return Text(575); }

void CWizzChartPageLineOptions::OnInitDialog()
{
    LineSheetModel& sheet = LineSheet(*this).Model();
    m_model.Init(sheet.Edited(), LineSheet(*this).PathRecords().data, sheet.Working());
    ShowModel();
}

void CWizzChartPageLineOptions::ShowModel()
{
    Choose(m_legend, m_model.legend);
    m_rotation->setCurrentIndex(m_rotation->findText(m_model.rotation));
    m_fontSize->setCurrentIndex(m_fontSize->findText(m_model.fontSize));
    for (const CheckBoxRow& c : kChecks)
        m_checks.at(c.id)->setChecked(m_model.*c.flag);
    pc::SetText(*m_xaxis, m_model.xaxis);
    pc::SetText(*m_yaxis, m_model.yaxis);
    pc::SetText(*m_title, m_model.title);
    m_name->setText(m_model.name);
}

void CWizzChartPageLineOptions::ReadModel()
{
    m_model.legend = m_legend->currentIndex();
    m_model.rotation = m_rotation->currentText();
    m_model.fontSize = m_fontSize->currentText();
    for (const CheckBoxRow& c : kChecks)
        m_model.*c.flag = m_checks.at(c.id)->isChecked();
    m_model.xaxis = m_xaxis->text();
    m_model.yaxis = m_yaxis->text();
    m_model.title = m_title->text();
    m_model.name = m_name->text();
}

bool CWizzChartPageLineOptions::ApplyPage()
{
    ReadModel();
    CWizzChartSheetLine& sheet = LineSheet(*this);
    const WizardLibrary& library = sheet.Library();
    if (!library.charts)
        return false;
    const LineChartStore store {library.charts->line, chart_store::AskOverwrite, library.save};
    LineSheetModel& model = sheet.Model();
    if (!Passed(FinishLineChart(m_model, model.Edited(), sheet.PathRecords(), model.Working(), store, model.built)))
        return false;
    m_data.record = m_model.Record();
    return true;
}

}  // namespace linewizard
