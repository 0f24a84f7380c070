#include "wizards/ui/line_single_curve_page.h"

#include "wizards/line_wizard_texts.h"
#include "wizards/ui/curve_attribute_panel.h"
#include "wizards/ui/line_page_controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace linewizard {

CWizzChartPageLineSingleCurve::CWizzChartPageLineSingleCurve(QWidget* parent) : CWizzChartPageBase(parent)
{
    auto* group = new QGroupBox(QStringLiteral("Curve"), this);
    m_legend = Named(new QLineEdit(group), CurvePanel::kLegend);
    m_panel = new CurveAttributePanel(group, {{QStringLiteral("Legend"), m_legend}});
    auto* form = new QVBoxLayout(group);
    form->addWidget(m_panel);
    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addStretch();
}

QString CWizzChartPageLineSingleCurve::GetPageTitle() const { return Text(576); }

void CWizzChartPageLineSingleCurve::OnInitDialog()
{
    m_model.Init(LineSheet(*this).Model().Edited());
    m_legend->setText(m_model.legend);
    m_panel->Show(m_model.panel);
}

bool CWizzChartPageLineSingleCurve::ApplyPage()
{
    m_model.legend = m_legend->text();
    m_model.panel = m_panel->Read();
    if (!Passed(m_model.Apply(m_data.record)))
        return false;
    return true;
}

}  // namespace linewizard
