#pragma once
// The line wizard's data page: X and Y columns, how integers are read, the start time, one or more curves,
// and the virtual columns that the page offers like the display's own.

#include "wizards/line_data_model.h"
#include "wizards/ui/line_sheet.h"

#include "wizards/ui/wizard_page.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace linewizard {

class CWizzChartPageLineData : public CWizzChartPageBase {
    Q_OBJECT
public:
    explicit CWizzChartPageLineData(QWidget* parent = nullptr);
    int GetPageId() const override { return kDataPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Data definition"); }
    WizardButtons Buttons() const override { return WizardButtons::First; }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_line_data"); }
    int HelpContext() const override { return 208; }
    WizzData& Data() override { return m_data; }
    int NextPageId() const override { return NextAfterData(m_data.record); }
    void OnInitDialog() override;
    // Next: the record written and the sheet's working layout rebuilt, or the fault shown.
    bool ApplyPage() override;
    const DataRecord& Record() const { return m_data.record; }
    DataPageModel& Model() { return m_model; }

    void OnNew();
    void OnEdit();
    void OnDelete();

private:
    void ShowModel();
    void ReadModel();
    void FillGrid();
    void OnGridSelection();

    DataPageModel m_model;
    DataWizz m_data;
    QTreeWidget* m_grid = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QComboBox* m_x = nullptr;
    QComboBox* m_xFormat = nullptr;
    QComboBox* m_y = nullptr;
    QComboBox* m_yFormat = nullptr;
    QLineEdit* m_startTime = nullptr;
    QRadioButton* m_single = nullptr;
    QRadioButton* m_more = nullptr;
    QComboBox* m_group = nullptr;
};

}  // namespace linewizard
