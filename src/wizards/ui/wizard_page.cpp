#include "wizards/ui/wizard_page.h"

#include "wizards/ui/wizard_sheet.h"

#include "foundation/message_boxes.h"

CWizzChartPageBase::CWizzChartPageBase(QWidget* parent) : QWidget(parent) { }

void CWizzChartPageBase::OnInitDialog() { }

void CWizzChartPageBase::OnSetActive()
{
    if (m_sheet)
        m_sheet->SetWizButtons(Buttons());
}

void CWizzChartPageBase::InitOnce()
{
    if (m_initialised)
        return;
    m_initialised = true;
    OnInitDialog();
}

void CWizzChartPageBase::OnWizardNext()
{
    if (!m_sheet || !ApplyPage())
        return;
    if (m_sheet->Path().Next(Data(), NextPageId()))
        m_sheet->SetActivePage(m_sheet->Path().Current());
}

void CWizzChartPageBase::OnWizardBack()
{
    if (m_sheet && m_sheet->Path().Back())
        m_sheet->SetActivePage(m_sheet->Path().Current());
}

bool CWizzChartPageBase::OnWizardFinish()
{
    if (!m_sheet || !ApplyPage())
        return false;
    m_sheet->Path().Finish(Data());
    m_sheet->done(kWizardFinished);
    return true;
}

bool CWizzChartPageBase::Fault(const QString& text, QWidget* control)
{
    CQoTools::MessageBoxError(text);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CWizzChartPageBase::Passed(const WizardCheck& check)
{
    if (!check)
        return true;
    if (check->text.isEmpty())
        return false;
    return Fault(check->text, check->control ? Control(check->control) : nullptr);
}

QWidget* CWizzChartPageBase::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }
