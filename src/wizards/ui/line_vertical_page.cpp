#include "wizards/ui/line_vertical_page.h"

#include "toolkit/owner_drawn_combos.h"
#include "wizards/line_wizard_texts.h"
#include "wizards/ui/line_page_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace linewizard {

namespace {

using M = VerticalModel;

}  // namespace

CWizzChartPageLineVertical::CWizzChartPageLineVertical(QWidget* parent) : WizardListPage(parent) { }

QString CWizzChartPageLineVertical::GetPageTitle() const { return Text(596); }

WizzData& CWizzChartPageLineVertical::Data()
{
    m_data.record = m_model.Record();
    return m_data;
}

XAxis CWizzChartPageLineVertical::Axis() const
{
    CWizzChartSheetLine& sheet = LineSheet(*this);
    const DataRecord* data = sheet.PathRecords().data;
    return data ? XAxisOf(*data, sheet.Model().Working()) : XAxis {};
}

void CWizzChartPageLineVertical::OnInitDialog()
{
    m_type = TextList(this, M::kType, {QStringLiteral("Line"), QStringLiteral("Band")});
    m_type->setCurrentIndex(0);
    auto* line = new QGroupBox(QStringLiteral("Line properties"), this);
    m_linePosition = Named(new QLineEdit(line), M::kLinePosition);
    m_lineFrequency = Named(new QLineEdit(line), M::kLineFrequency);
    QStringList numbers;
    for (int n = 1; n <= 9; ++n)
        numbers << QString::number(n);
    m_thickness = TextList(line, M::kThickness, numbers);
    m_lineColor = Named(new CColorComboBox(line), M::kLineColor);
    CQoTools::FillColorCombo(*m_lineColor, 0, false, false);
    m_lineColor->setCurrentIndex(-1);
    m_lineType = Named(new CLineComboBox(line), M::kLineType);
    const std::vector<int> styles {1, 2, 3};
    CQoTools::FillLineStyleCombo(*m_lineType, 0, &styles);
    auto* band = new QGroupBox(QStringLiteral("Band properties"), this);
    m_bandPosition = Named(new QLineEdit(band), M::kBandPosition);
    m_bandFrequency = Named(new QLineEdit(band), M::kBandFrequency);
    m_width = Named(new QLineEdit(band), M::kWidth);
    m_bandColor = Named(new CColorComboBox(band), M::kBandColor);
    CQoTools::FillColorCombo(*m_bandColor, 0, true, false);
    m_bandColor->setCurrentIndex(-1);
    m_opacity = Named(new QComboBox(band), M::kOpacity);
    CQoTools::FillPercentCombo(*m_opacity);
    m_opacity->setCurrentIndex(-1);
    m_zero = Named(new QCheckBox(QStringLiteral("Zero value"), band), M::kZero);
    // A timestamp fits its box.
    const int positionWidth =
        m_linePosition->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000,00:00:00")) + 16;
    m_linePosition->setMinimumWidth(positionWidth);
    m_bandPosition->setMinimumWidth(positionWidth);
    for (QLabel*& unit : m_units) {
        unit = new QLabel(this);
        QFont small = unit->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        unit->setFont(small);
    }
    auto row = [](QGridLayout* grid, int at, const char* label, QWidget* control, QLabel* unit = nullptr) {
        grid->addWidget(new QLabel(QString::fromLatin1(label)), at, 0);
        grid->addWidget(control, at, 1);
        if (unit)
            grid->addWidget(unit, at, 2);
    };
    auto* lineGrid = new QGridLayout(line);
    row(lineGrid, 0, "Position", m_linePosition, m_units[0]);
    row(lineGrid, 1, "Frequency", m_lineFrequency, m_units[1]);
    row(lineGrid, 2, "Thickness", m_thickness);
    row(lineGrid, 3, "Color", m_lineColor);
    row(lineGrid, 4, "Line type", m_lineType);
    lineGrid->setColumnStretch(1, 1);
    lineGrid->setRowStretch(5, 1);  // rows at the top, level with the band's
    auto* bandGrid = new QGridLayout(band);
    row(bandGrid, 0, "Position", m_bandPosition, m_units[2]);
    row(bandGrid, 1, "Frequency", m_bandFrequency, m_units[3]);
    row(bandGrid, 2, "Width", m_width, m_units[4]);
    row(bandGrid, 3, "Color", m_bandColor);
    row(bandGrid, 4, "Opacity", m_opacity);
    bandGrid->addWidget(m_zero, 5, 1);
    bandGrid->setColumnStretch(1, 1);
    bandGrid->setRowStretch(6, 1);

    CreateList({{Text(564), 90}, {Text(593), 90}, {Text(594), 90}, {Text(595), 90}}, false);
    // Date and time positions are longer than the columns' 90 pixels; they must not be cut.
    const QFontMetrics metrics = Grid()->fontMetrics();
    Grid()->setColumnWidth(1, std::max(90, metrics.horizontalAdvance(QStringLiteral("00.00.0000,00:00:00")) + 16));
    Grid()->setColumnWidth(2, std::max(90, metrics.horizontalAdvance(QStringLiteral("0000.00:00:00")) + 16));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Type"), this));
    typeRow->addWidget(m_type);
    typeRow->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addWidget(line);
    groups->addWidget(band);
    QBoxLayout* list = ListWithButtons();
    auto* page = new QVBoxLayout(this);
    page->addLayout(typeRow);
    page->addLayout(groups);
    page->addLayout(list, 1);

    connect(m_type, &QComboBox::activated, this, &CWizzChartPageLineVertical::OnTypeChanged);
    connect(m_lineColor, &QComboBox::activated, this, [this](int index) { OnColourActivated(m_lineColor, index); });
    connect(m_bandColor, &QComboBox::activated, this, [this](int index) { OnColourActivated(m_bandColor, index); });

    m_model.Init(LineSheet(*this).Model().Edited(), Axis(), ProgramPageLocale());
    for (const VerticalObject& object : m_model.Record().objects)
        AddRow(object.id);
    UpdateUnits();
    ShowInput();
}

void CWizzChartPageLineVertical::OnSetActive()
{
    CWizzChartPageBase::OnSetActive();
    const size_t before = m_model.Record().objects.size();
    m_model.OnSetActive(Axis());
    if (m_model.Record().objects.size() != before)
        ClearRows();
    UpdateUnits();
    OnSelChanged();
}

void CWizzChartPageLineVertical::UpdateUnits()
{
    const QString position = PositionUnits(m_model.Axis());
    const QString interval = IntervalUnits(m_model.Axis(), m_model.Locale());
    m_units[0]->setText(position);
    m_units[2]->setText(position);
    for (int at : {1, 3, 4})
        m_units[at]->setText(interval);
}

void CWizzChartPageLineVertical::ReadInput()
{
    m_model.type = m_type->currentIndex();
    m_model.linePosition = m_linePosition->text();
    m_model.lineFrequency = m_lineFrequency->text();
    m_model.thickness = m_thickness->currentIndex();
    m_model.lineColor = ColourOf(m_lineColor);
    m_model.lineType = m_lineType->currentIndex() < 0 ? 0 : m_lineType->ValueAt(m_lineType->currentIndex());
    m_model.bandPosition = m_bandPosition->text();
    m_model.bandFrequency = m_bandFrequency->text();
    m_model.width = m_width->text();
    m_model.bandColor = ColourOf(m_bandColor);
    m_model.opacity = m_opacity->currentIndex() < 0 ? 0 : m_opacity->currentData().toInt();
    m_model.zero = m_zero->isChecked();
}

void CWizzChartPageLineVertical::ShowInput()
{
    Choose(m_type, m_model.type);
    m_linePosition->setText(m_model.linePosition);
    m_lineFrequency->setText(m_model.lineFrequency);
    Choose(m_thickness, m_model.thickness);
    ChooseColour(m_lineColor, m_model.lineColor);
    if (m_model.lineType)
        m_lineType->SelectLineStyle(m_model.lineType);
    else
        m_lineType->setCurrentIndex(-1);
    m_bandPosition->setText(m_model.bandPosition);
    m_bandFrequency->setText(m_model.bandFrequency);
    m_width->setText(m_model.width);
    ChooseColour(m_bandColor, m_model.bandColor);
    m_opacity->setCurrentIndex(m_model.opacity ? m_model.opacity / 10 - 1 : -1);
    m_zero->setChecked(m_model.zero);
    const bool line = m_model.type == 0, band = m_model.type == 1;
    for (QWidget* control :
        std::initializer_list<QWidget*> {m_linePosition, m_lineFrequency, m_thickness, m_lineColor, m_lineType})
        control->setEnabled(line);
    for (QWidget* control :
        std::initializer_list<QWidget*> {m_bandPosition, m_bandFrequency, m_width, m_bandColor, m_opacity, m_zero})
        control->setEnabled(band);
}

void CWizzChartPageLineVertical::OnTypeChanged()
{
    ReadInput();
    m_model.OnTypeChanged();
    ShowInput();
}

bool CWizzChartPageLineVertical::CheckInput(int skipId)
{
    (void)skipId;  // objects may be equal: there is no duplicate check
    ReadInput();
    return Passed(m_model.Read(m_pending));
}

void CWizzChartPageLineVertical::DeleteElement(int id)
{
    m_model.Select(id);
    m_model.Delete();
}

void CWizzChartPageLineVertical::FillRow(QTreeWidgetItem& row, int id)
{
    for (const VerticalObject& object : m_model.Record().objects)
        if (object.id == id) {
            row.setText(0,
                object.type == 1       ? QStringLiteral("Line")
                    : object.type == 2 ? QStringLiteral("Band")
                                       : QString());
            row.setText(1, m_model.PositionText(object));
            row.setText(2, m_model.FrequencyText(object));
            if (object.color == -1) {
                row.setData(3, kColourRole, QVariant());
                row.setText(3, Text(337));
            } else {
                row.setText(3, QString());
                row.setData(3, kColourRole, object.color);
            }
        }
}

void CWizzChartPageLineVertical::LoadElement(int id)
{
    m_model.Select(id);
    ShowInput();
}

}  // namespace linewizard
