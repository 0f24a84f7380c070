#pragma once
// The line wizard's last page: legend, grid lines, labels, font, titles, and the name the chart is kept
// under. Its Finish builds, stores and saves the chart.

#include "wizards/line_options_model.h"
#include "wizards/ui/line_sheet.h"

#include "wizards/ui/wizard_page.h"

#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace linewizard {

class CWizzChartPageLineOptions : public CWizzChartPageBase {
    Q_OBJECT
public:
    explicit CWizzChartPageLineOptions(QWidget* parent = nullptr);
    int GetPageId() const override { return kOptionsPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Options"); }
    WizardButtons Buttons() const override { return WizardButtons::Final; }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_options"); }
    int HelpContext() const override { return 211; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override;
    // Finish: the chart built from the records of the path, stored and saved; false keeps the wizard open.
    bool ApplyPage() override;

private:
    void ShowModel();
    void ReadModel();

    OptionsModel m_model;
    OptionsWizz m_data;
    QComboBox* m_legend = nullptr;
    QComboBox* m_rotation = nullptr;
    QComboBox* m_fontSize = nullptr;
    std::map<int, QCheckBox*> m_checks;
    QLineEdit* m_xaxis = nullptr;
    QLineEdit* m_yaxis = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_name = nullptr;
};

}  // namespace linewizard
