#pragma once
// The line wizard's list pages of curves, constant lines and interline areas, each over its widget-free model.

#include "wizards/line_curve_models.h"
#include "wizards/line_list_models.h"
#include "wizards/ui/line_sheet.h"
#include "wizards/ui/list_page.h"

class CColorComboBox;
class CLineComboBox;
class QComboBox;
class QLineEdit;

namespace linewizard {

class CurveAttributePanel;

class CWizzChartPageLineMultiCurve : public WizardListPage {
    Q_OBJECT
public:
    explicit CWizzChartPageLineMultiCurve(QWidget* parent = nullptr);
    int GetPageId() const override { return kMultiCurvePage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Multiple curves"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_multi"); }
    int HelpContext() const override { return 210; }
    WizzData& Data() override;
    int NextPageId() const override { return kConstPage; }
    void OnInitDialog() override;
    void OnSetActive() override;
    bool ApplyPage() override;

protected:
    bool CheckInput(int skipId) override;
    int AddElement() override { return m_model.Append(m_pending); }
    void UpdateElement(int id) override { m_model.Replace(id, m_pending); }
    void DeleteElement(int id) override;
    void SwapElements(int first, int second) override { m_model.Swap(first, second); }
    void FillRow(QTreeWidgetItem& row, int id) override;
    void LoadElement(int id) override;

private:
    const ColumnDescriptor* Grouping() const;
    void ShowInput();
    void OnNoSelection();

    MultiCurveModel m_model;
    MultiCurveWizz m_data;
    CurveEntry m_pending;
    QLineEdit* m_value = nullptr;
    QLineEdit* m_legend = nullptr;
    CurveAttributePanel* m_panel = nullptr;
};

class CWizzChartPageLineConst : public WizardListPage {
    Q_OBJECT
public:
    explicit CWizzChartPageLineConst(QWidget* parent = nullptr);
    int GetPageId() const override { return kConstPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Constants"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_const"); }
    int HelpContext() const override { return 207; }
    WizzData& Data() override;
    // The interline areas only when two lines can bound one; the history then holds this page's snapshot.
    int NextPageId() const override;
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
    const ColumnDescriptor* YColumn(int& numFormat) const;

    ConstModel m_model;
    mutable ConstWizz m_data;
    ConstLine m_pending;
    QLineEdit* m_value = nullptr;
    QLineEdit* m_legend = nullptr;
    CLineComboBox* m_lineType = nullptr;
    CColorComboBox* m_color = nullptr;
    QComboBox* m_thickness = nullptr;
};

class CWizzChartPageLineIntersection : public WizardListPage {
    Q_OBJECT
public:
    explicit CWizzChartPageLineIntersection(QWidget* parent = nullptr);
    int GetPageId() const override { return kIntersectionPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Interline areas"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_interline"); }
    int HelpContext() const override { return 209; }
    WizzData& Data() override;
    int NextPageId() const override { return kVerticalPage; }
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
    void ReadInput();

    IntersectionModel m_model;
    IntersectionWizz m_data;
    Area m_pending;
    QComboBox* m_curveA = nullptr;
    QComboBox* m_curveB = nullptr;
    QComboBox* m_region = nullptr;
    CColorComboBox* m_fill = nullptr;
    QComboBox* m_opacity = nullptr;
};

}  // namespace linewizard
