#pragma once
// The line wizard's page of one curve over all rows: its legend and its look.

#include "wizards/line_curve_models.h"
#include "wizards/ui/line_sheet.h"

#include "wizards/ui/wizard_page.h"

class QLineEdit;

namespace linewizard {

class CurveAttributePanel;

class CWizzChartPageLineSingleCurve : public CWizzChartPageBase {
    Q_OBJECT
public:
    explicit CWizzChartPageLineSingleCurve(QWidget* parent = nullptr);
    int GetPageId() const override { return kSingleCurvePage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Single curve"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_single"); }
    int HelpContext() const override { return 212; }
    WizzData& Data() override { return m_data; }
    int NextPageId() const override { return kConstPage; }
    void OnInitDialog() override;
    bool ApplyPage() override;

private:
    SingleCurveModel m_model;
    SingleCurveWizz m_data;
    QLineEdit* m_legend = nullptr;
    CurveAttributePanel* m_panel = nullptr;
};

}  // namespace linewizard
