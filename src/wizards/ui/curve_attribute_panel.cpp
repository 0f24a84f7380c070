#include "wizards/ui/curve_attribute_panel.h"

#include "toolkit/owner_drawn_combos.h"
#include "wizards/ui/line_page_controls.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace linewizard {

CurveAttributePanel::CurveAttributePanel(QWidget* parent, const std::vector<std::pair<QString, QWidget*>>& leading)
    : QWidget(parent)
{
    using P = CurvePanel;
    m_lineType = Named(new CLineComboBox(this), P::kLineType);
    CQoTools::FillLineStyleCombo(*m_lineType, 1);
    m_lineColor = Named(new CColorComboBox(this), P::kLineColor);
    CQoTools::FillColorCombo(*m_lineColor, -2, false, true);
    m_lineStyle = Named(new QComboBox(this), P::kLineStyle);
    CQoTools::FillCurveTypeCombo(*m_lineStyle);
    QStringList numbers;
    for (int n = 1; n <= P::kThicknesses; ++n)
        numbers << QString::number(n);
    m_thickness = TextList(this, P::kThickness, numbers);
    m_markColor = Named(new CColorComboBox(this), P::kMarkColor);
    CQoTools::FillColorCombo(*m_markColor, -2, false, true);
    m_markType = Named(new QComboBox(this), P::kMarkType);
    CQoTools::FillMarkerTypeCombo(*m_markType);
    QStringList sizes;
    for (int n = 0; n < P::kMarkSizes; ++n)
        sizes << QString::number(2 * n);
    m_markSize = TextList(this, P::kMarkSize, sizes);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QWidget*> left[] = {{"Line type", m_lineType}, {"Line color", m_lineColor},
        {"Line style", m_lineStyle}, {"Line thickness", m_thickness}};
    const std::pair<const char*, QWidget*> right[] = {
        {"Mark color", m_markColor}, {"Mark type", m_markType}, {"Mark size", m_markSize}};
    int row = 0;
    for (const auto& [label, control] : leading) {
        auto* text = new QLabel(label, this);
        text->setBuddy(control);
        grid->addWidget(text, row, 0);
        grid->addWidget(control, row++, 1, 1, 3);
    }
    const int first = row;
    for (const auto& [label, control] : left) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        text->setBuddy(control);
        grid->addWidget(text, row, 0);
        grid->addWidget(control, row++, 1);
    }
    row = first;
    for (const auto& [label, control] : right) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        text->setBuddy(control);
        grid->addWidget(text, row, 2);
        grid->addWidget(control, row++, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(m_lineColor, &QComboBox::activated, this, [this](int index) { OnColourActivated(m_lineColor, index); });
    connect(m_markColor, &QComboBox::activated, this, [this](int index) { OnColourActivated(m_markColor, index); });
    connect(m_markSize, &QComboBox::activated, this, &CurveAttributePanel::OnMarkSizeActivated);
    Show(CurvePanel());
}

void CurveAttributePanel::Show(const CurvePanel& p)
{
    if (p.lineType)
        m_lineType->SelectLineStyle(p.lineType);
    else
        m_lineType->setCurrentIndex(-1);
    ChooseColour(m_lineColor, p.lineColor);
    Choose(m_lineStyle, p.lineStyle);
    Choose(m_thickness, p.thickness);
    ChooseColour(m_markColor, p.markersEnabled ? p.markColor : std::nullopt);
    Choose(m_markType, p.markersEnabled ? p.markType : -1);
    Choose(m_markSize, p.markSize);
    m_markColor->setEnabled(p.markersEnabled);
    m_markType->setEnabled(p.markersEnabled);
}

CurvePanel CurveAttributePanel::Read() const
{
    CurvePanel p;
    p.lineType = m_lineType->currentIndex() < 0 ? 0 : m_lineType->ValueAt(m_lineType->currentIndex());
    p.lineColor = ColourOf(m_lineColor);
    p.lineStyle = m_lineStyle->currentIndex();
    p.thickness = m_thickness->currentIndex();
    p.markersEnabled = m_markColor->isEnabled();
    p.markColor = ColourOf(m_markColor);
    p.markType = m_markType->currentIndex();
    p.markSize = m_markSize->currentIndex();
    return p;
}

void CurveAttributePanel::OnMarkSizeActivated()
{
    CurvePanel p = Read();
    p.OnMarkSizeChanged();
    Show(p);
}

}  // namespace linewizard
