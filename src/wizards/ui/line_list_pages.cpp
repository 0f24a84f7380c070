#include "wizards/ui/line_list_pages.h"

#include "toolkit/owner_drawn_combos.h"
#include "wizards/line_wizard_texts.h"
#include "wizards/ui/curve_attribute_panel.h"
#include "wizards/ui/line_page_controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace linewizard {

namespace {

// The grid beside its buttons, under the page's input group.
void PlaceList(WizardListPage& page, QGroupBox* input, QBoxLayout* list)
{
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(input);
    layout->addLayout(list, 1);
}

QStringList Numbers(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

}  // namespace

// Multiple curves.

CWizzChartPageLineMultiCurve::CWizzChartPageLineMultiCurve(QWidget* parent) : WizardListPage(parent) { }

QString CWizzChartPageLineMultiCurve::GetPageTitle() const { return Text(574); }

WizzData& CWizzChartPageLineMultiCurve::Data()
{
    m_data.record = m_model.Record();
    return m_data;
}

const ColumnDescriptor* CWizzChartPageLineMultiCurve::Grouping() const
{
    CWizzChartSheetLine& sheet = LineSheet(*this);
    const DataRecord* data = sheet.PathRecords().data;
    return data ? sheet.Model().Working().Column(data->group) : nullptr;
}

void CWizzChartPageLineMultiCurve::OnInitDialog()
{
    auto* input = new QGroupBox(QStringLiteral("Curve"), this);
    m_value = Named(new QLineEdit(input), CurvePanel::kValue);
    m_legend = Named(new QLineEdit(input), CurvePanel::kLegend);
    m_panel = new CurveAttributePanel(
        input, {{QStringLiteral("Field value"), m_value}, {QStringLiteral("Legend"), m_legend}});
    auto* column = new QVBoxLayout(input);
    column->addWidget(m_panel);
    CreateList({{Text(153), 130}, {Text(286), 130}, {Text(542), 120}}, true);
    PlaceList(*this, input, ListWithButtons());
    connect(Grid(), &QTreeWidget::itemSelectionChanged, this, &CWizzChartPageLineMultiCurve::OnNoSelection);
    m_model.Init(LineSheet(*this).Model().Edited(), Grouping());
    for (const CurveEntry& curve : m_model.Record().curves)
        AddRow(curve.id);
    ShowInput();
}

void CWizzChartPageLineMultiCurve::OnSetActive()
{
    CWizzChartPageBase::OnSetActive();
    const size_t before = m_model.Record().curves.size();
    m_model.OnSetActive(Grouping());
    if (m_model.Record().curves.size() != before)
        ClearRows();
    OnNoSelection();
}

void CWizzChartPageLineMultiCurve::ShowInput()
{
    m_value->setText(m_model.value);
    m_legend->setText(m_model.legend);
    m_panel->Show(m_model.panel);
}

void CWizzChartPageLineMultiCurve::OnNoSelection()
{
    if (SelectedId() != 0)
        return;
    m_model.panel = m_panel->Read();
    m_model.Select(0);
    m_panel->Show(m_model.panel);
}

bool CWizzChartPageLineMultiCurve::CheckInput(int skipId)
{
    if (skipId)
        m_model.Select(skipId);  // the row left out of the duplicate checks
    m_model.value = m_value->text();
    m_model.legend = m_legend->text();
    m_model.panel = m_panel->Read();
    return Passed(m_model.ReadCurve(Grouping(), skipId != 0, m_pending));
}

void CWizzChartPageLineMultiCurve::DeleteElement(int id)
{
    m_model.Select(id);
    m_model.Delete();
}

void CWizzChartPageLineMultiCurve::FillRow(QTreeWidgetItem& row, int id)
{
    for (const CurveEntry& curve : m_model.Record().curves)
        if (curve.id == id) {
            row.setText(0, curve.value);
            row.setText(1, curve.legend);
            SetColourCell(row, 2, curve.attributes.lncolor);
        }
}

void CWizzChartPageLineMultiCurve::LoadElement(int id)
{
    m_model.Select(id);
    ShowInput();
}

bool CWizzChartPageLineMultiCurve::ApplyPage() { return Passed(m_model.Apply()); }

// Constant lines.

CWizzChartPageLineConst::CWizzChartPageLineConst(QWidget* parent) : WizardListPage(parent) { }

QString CWizzChartPageLineConst::GetPageTitle() const { return Text(572); }

WizzData& CWizzChartPageLineConst::Data()
{
    m_data.record = m_model.Record();
    return m_data;
}

int CWizzChartPageLineConst::NextPageId() const
{
    LinePath path = LineSheet(*this).PathRecords();
    path.constants = &m_model.Record();
    return NextAfterConstants(path);
}

const ColumnDescriptor* CWizzChartPageLineConst::YColumn(int& numFormat) const
{
    CWizzChartSheetLine& sheet = LineSheet(*this);
    const DataRecord* data = sheet.PathRecords().data;
    numFormat = data ? data->num_format_y : 0;
    return data ? sheet.Model().Working().Column(data->y) : nullptr;
}

void CWizzChartPageLineConst::OnInitDialog()
{
    using M = ConstModel;
    auto* input = new QGroupBox(QStringLiteral("Constant line"), this);
    m_value = Named(new QLineEdit(input), M::kValue);
    m_lineType = Named(new CLineComboBox(input), M::kLineType);
    CQoTools::FillLineStyleCombo(*m_lineType, 1);
    m_color = Named(new CColorComboBox(input), M::kColor);
    CQoTools::FillColorCombo(*m_color, -2, false, true);
    m_legend = Named(new QLineEdit(input), M::kLegend);
    m_thickness = TextList(input, M::kThickness, Numbers(1, 9));
    m_thickness->setCurrentIndex(0);
    auto* grid = new QFormLayout(input);
    grid->addRow(QStringLiteral("Value"), m_value);
    grid->addRow(QStringLiteral("Legend"), m_legend);
    grid->addRow(QStringLiteral("Type"), m_lineType);
    grid->addRow(QStringLiteral("Line color"), m_color);
    grid->addRow(QStringLiteral("Line thickness"), m_thickness);
    connect(m_color, &QComboBox::activated, this, [this](int index) { OnColourActivated(m_color, index); });
    CreateList({{Text(153), 130}, {Text(286), 130}, {Text(542), 120}}, false);
    PlaceList(*this, input, ListWithButtons());
    int numFormat = 0;
    m_model.Init(LineSheet(*this).Model().Edited(), YColumn(numFormat));
    for (const ConstLine& line : m_model.Record().lines)
        AddRow(line.id);
}

void CWizzChartPageLineConst::OnSetActive()
{
    CWizzChartPageBase::OnSetActive();
    int numFormat = 0;
    const ColumnDescriptor* y = YColumn(numFormat);
    const size_t before = m_model.Record().lines.size();
    m_model.OnSetActive(y);
    if (m_model.Record().lines.size() != before)
        ClearRows();
    OnSelChanged();
}

bool CWizzChartPageLineConst::CheckInput(int skipId)
{
    if (skipId)
        m_model.Select(skipId);
    m_model.value = m_value->text();
    m_model.legend = m_legend->text();
    m_model.lineType = m_lineType->currentIndex() < 0 ? 0 : m_lineType->ValueAt(m_lineType->currentIndex());
    m_model.color = ColourOf(m_color);
    m_model.thickness = m_thickness->currentIndex();
    int numFormat = 0;
    const ColumnDescriptor* y = YColumn(numFormat);
    if (!Passed(m_model.Read(y, numFormat, LineSheet(*this).PathRecords(), skipId != 0, m_pending)))
        return false;
    m_value->setText(m_pending.value);  // its normal form
    return true;
}

void CWizzChartPageLineConst::DeleteElement(int id)
{
    m_model.Select(id);
    m_model.Delete();
}

void CWizzChartPageLineConst::FillRow(QTreeWidgetItem& row, int id)
{
    for (const ConstLine& line : m_model.Record().lines)
        if (line.id == id) {
            row.setText(0, line.value);
            row.setText(1, line.legend);
            SetColourCell(row, 2, line.color);
        }
}

void CWizzChartPageLineConst::LoadElement(int id)
{
    m_model.Select(id);
    m_value->setText(m_model.value);
    m_legend->setText(m_model.legend);
    ChooseColour(m_color, m_model.color);
    if (m_model.lineType)
        m_lineType->SelectLineStyle(m_model.lineType);
    else
        m_lineType->setCurrentIndex(-1);
    Choose(m_thickness, m_model.thickness);
}

// Interline areas.

CWizzChartPageLineIntersection::CWizzChartPageLineIntersection(QWidget* parent) : WizardListPage(parent) { }

QString CWizzChartPageLineIntersection::GetPageTitle() const { return Text(573); }

WizzData& CWizzChartPageLineIntersection::Data()
{
    m_data.record = m_model.Record();
    return m_data;
}

void CWizzChartPageLineIntersection::OnInitDialog()
{
    using M = IntersectionModel;
    auto* input = new QGroupBox(QStringLiteral("Interline area"), this);
    m_curveA = TextList(input, M::kCurveA, {});
    m_curveB = TextList(input, M::kCurveB, {});
    m_region = TextList(input, M::kRegion, {QStringLiteral("A above B"), QStringLiteral("B above A")});
    m_region->setCurrentIndex(0);
    m_fill = Named(new CColorComboBox(input), M::kFillColor);
    CQoTools::FillColorCombo(*m_fill, 0x00FFFF, false, false);
    m_opacity = Named(new QComboBox(input), M::kOpacity);
    CQoTools::FillPercentCombo(*m_opacity);
    auto* grid = new QFormLayout(input);
    grid->addRow(QStringLiteral("Curve A"), m_curveA);
    grid->addRow(QStringLiteral("Curve B"), m_curveB);
    grid->addRow(QStringLiteral("Region"), m_region);
    grid->addRow(QStringLiteral("Fill color"), m_fill);
    grid->addRow(QStringLiteral("Opacity"), m_opacity);
    connect(m_fill, &QComboBox::activated, this, [this](int index) { OnColourActivated(m_fill, index); });
    CreateList({{Text(551), 90}, {Text(552), 90}, {Text(553), 90}, {Text(554), 90}}, false);
    PlaceList(*this, input, ListWithButtons());
    m_model.Init(LineSheet(*this).Model().Edited());
    for (const Area& area : m_model.Record().areas)
        AddRow(area.id);
}

void CWizzChartPageLineIntersection::OnSetActive()
{
    CWizzChartPageBase::OnSetActive();
    m_model.OnSetActive(LineSheet(*this).PathRecords());
    for (QComboBox* list : {m_curveA, m_curveB}) {
        list->clear();
        for (const QString& curve : m_model.curves)
            list->addItem(curve);
        list->setCurrentIndex(-1);
    }
    // Rows of areas that are gone, from the last to the first.
    for (int at = Grid()->topLevelItemCount() - 1; at >= 0; --at) {
        const int id = RowIds()[size_t(at)];
        if (linewizard::RowOf(m_model.Record().areas, id) < 0)
            delete Grid()->takeTopLevelItem(at);
    }
    OnSelChanged();
}

void CWizzChartPageLineIntersection::ReadInput()
{
    m_model.curveA = m_curveA->currentIndex();
    m_model.curveB = m_curveB->currentIndex();
    m_model.region = m_region->currentIndex();
    m_model.fillColor = ColourOf(m_fill);
    m_model.opacity = m_opacity->currentIndex() < 0 ? 0 : m_opacity->currentData().toInt();
}

bool CWizzChartPageLineIntersection::CheckInput(int skipId)
{
    if (skipId)
        m_model.Select(skipId);
    ReadInput();
    return Passed(m_model.Read(skipId != 0, m_pending));
}

void CWizzChartPageLineIntersection::DeleteElement(int id)
{
    m_model.Select(id);
    m_model.Delete();
}

void CWizzChartPageLineIntersection::FillRow(QTreeWidgetItem& row, int id)
{
    for (const Area& area : m_model.Record().areas)
        if (area.id == id) {
            row.setText(0, area.a);
            row.setText(1, area.b);
            row.setText(2, m_region->itemText(area.region == 1 ? 0 : 1));
            row.setText(3, QString());
            row.setData(3, kColourRole, area.color);
        }
}

void CWizzChartPageLineIntersection::LoadElement(int id)
{
    m_model.Select(id);
    Choose(m_curveA, m_model.curveA);
    Choose(m_curveB, m_model.curveB);
    Choose(m_region, m_model.region);
    ChooseColour(m_fill, m_model.fillColor);
    m_opacity->setCurrentIndex(m_model.opacity ? m_model.opacity / 10 - 1 : -1);
}

}  // namespace linewizard
