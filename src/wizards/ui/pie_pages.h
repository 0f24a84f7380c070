#pragma once
// The three pages of the pie chart wizard: the data fields, the segments (a list page) and the options.

#include "wizards/pie_wizard.h"
#include "wizards/ui/list_page.h"
#include "wizards/ui/page_controls.h"

class CColorComboBox;
class CWizzChartSheetPie;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CWizzChartPagePieData : public CWizzChartPageBase {
    Q_OBJECT
public:
    using _WIZZ_DATA_PIE_DATA = pie_wizard::DataRecord;
    explicit CWizzChartPagePieData(CWizzChartSheetPie& sheet);
    int GetPageId() const override { return pie_wizard::kDataPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Data definition"); }
    WizardButtons Buttons() const override { return WizardButtons::First; }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_pie_data"); }
    int HelpContext() const override { return 215; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override;
    bool ApplyPage() override;
    int NextPageId() const override { return pie_wizard::NextAfterData(m_data); }

private:
    CWizzChartSheetPie& m_sheet;
    _WIZZ_DATA_PIE_DATA m_data;
    page_controls::SumChoice m_size;
    QComboBox* m_segment = nullptr;
    QComboBox* m_assignment = nullptr;
};

class CWizzChartPagePieSegment : public WizardListPage {
    Q_OBJECT
public:
    using _WIZZ_DATA_PIE_SEGMENT = pie_wizard::SegmentRecord;
    explicit CWizzChartPagePieSegment(CWizzChartSheetPie& sheet);
    int GetPageId() const override { return pie_wizard::kSegmentPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Segment definition"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_pie_segment"); }
    int HelpContext() const override { return 217; }
    WizzData& Data() override { return m_data; }
    const _WIZZ_DATA_PIE_SEGMENT& Record() const { return m_data; }
    void OnInitDialog() override;
    void OnSetActive() override;
    bool ApplyPage() override;
    int NextPageId() const override { return pie_wizard::kOptionsPage; }

protected:
    bool CheckInput(int skipId) override;
    int AddElement() override;
    void UpdateElement(int id) override;
    void DeleteElement(int id) override;
    void SwapElements(int first, int second) override;
    void FillRow(QTreeWidgetItem& row, int id) override;
    void LoadElement(int id) override;
    void ClearElements() override { m_data.segments.clear(); }

private:
    // The segment column of the data page's record on the path.
    const ColumnDescriptor* SegmentColumn() const;

    CWizzChartSheetPie& m_sheet;
    _WIZZ_DATA_PIE_SEGMENT m_data;
    pie_wizard::Segment m_checked;
    QLineEdit* m_value = nullptr;
    QLineEdit* m_description = nullptr;
    CColorComboBox* m_colour = nullptr;
    QComboBox* m_explosion = nullptr;
};

class CWizzChartPagePieOptions : public CWizzChartPageBase {
    Q_OBJECT
public:
    using _WIZZ_DATA_PIE_OPTIONS = pie_wizard::OptionsRecord;
    explicit CWizzChartPagePieOptions(CWizzChartSheetPie& sheet);
    int GetPageId() const override { return pie_wizard::kOptionsPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Options"); }
    WizardButtons Buttons() const override { return WizardButtons::Final; }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_pie_options"); }
    int HelpContext() const override { return 216; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override;
    bool ApplyPage() override;

private:
    CWizzChartSheetPie& m_sheet;
    _WIZZ_DATA_PIE_OPTIONS m_data;
    QComboBox* m_legend = nullptr;
    QComboBox* m_fontSize = nullptr;
    QCheckBox* m_style3d = nullptr;
    QCheckBox* m_doughnut = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_label[4] = {};
    QCheckBox* m_legendShows[4] = {};
};
