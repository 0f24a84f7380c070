#pragma once
// The line wizard's page of vertical lines and bands, typed and shown in the locale's forms.

#include "wizards/line_vertical_model.h"
#include "wizards/ui/line_sheet.h"
#include "wizards/ui/list_page.h"

class CColorComboBox;
class CLineComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace linewizard {

class CWizzChartPageLineVertical : public WizardListPage {
    Q_OBJECT
public:
    explicit CWizzChartPageLineVertical(QWidget* parent = nullptr);
    int GetPageId() const override { return kVerticalPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Custom vertical objects"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_vertical"); }
    int HelpContext() const override { return 213; }
    WizzData& Data() override;
    int NextPageId() const override { return kOptionsPage; }
    void OnInitDialog() override;
    void OnSetActive() override;
    bool ApplyPage() override { return true; }

protected:
    bool CheckInput(int skipId) override;
    int AddElement() override { return m_model.Append(m_pending); }
    void UpdateElement(int id) override { m_model.Replace(id, m_pending); }
    void DeleteElement(int id) override;
    void FillRow(QTreeWidgetItem& row, int id) override;
    void LoadElement(int id) override;

private:
    XAxis Axis() const;
    void UpdateUnits();
    void ReadInput();
    void ShowInput();
    void OnTypeChanged();

    VerticalModel m_model;
    VerticalWizz m_data;
    VerticalObject m_pending;
    QComboBox* m_type = nullptr;
    QLineEdit* m_linePosition = nullptr;
    QLineEdit* m_lineFrequency = nullptr;
    QComboBox* m_thickness = nullptr;
    CColorComboBox* m_lineColor = nullptr;
    CLineComboBox* m_lineType = nullptr;
    QLineEdit* m_bandPosition = nullptr;
    QLineEdit* m_bandFrequency = nullptr;
    QLineEdit* m_width = nullptr;
    CColorComboBox* m_bandColor = nullptr;
    QComboBox* m_opacity = nullptr;
    QCheckBox* m_zero = nullptr;
    QLabel* m_units[5] = {};
};

}  // namespace linewizard
