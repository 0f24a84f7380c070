#pragma once
// The five pages of the bar chart wizard: the data fields, the bundles and the several series (list pages),
// the single series and the options.

#include "wizards/bar_wizard.h"
#include "wizards/ui/list_page.h"
#include "wizards/ui/page_controls.h"

class CColorComboBox;
class CWizzChartSheetBar;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CWizzChartPageBarData : public CWizzChartPageBase {
    Q_OBJECT
public:
    using _WIZZ_DATA_BAR_DATA = bar_wizard::DataRecord;
    explicit CWizzChartPageBarData(CWizzChartSheetBar& sheet);
    int GetPageId() const override { return bar_wizard::kDataPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Data definition"); }
    WizardButtons Buttons() const override { return WizardButtons::First; }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_bar_data"); }
    int HelpContext() const override { return 202; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override;
    bool ApplyPage() override;
    int NextPageId() const override { return bar_wizard::NextAfterData(m_data); }

    void UpdateSeries();
    // The format list is for integer bundle fields only.
    void ApplyFormatRule();
    void OnBundleChanged();

private:
    CWizzChartSheetBar& m_sheet;
    _WIZZ_DATA_BAR_DATA m_data;
    page_controls::SumChoice m_size;
    QComboBox* m_bundle = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_assignment = nullptr;
    QRadioButton* m_single = nullptr;
    QRadioButton* m_more = nullptr;
    QComboBox* m_series = nullptr;
};

// The bundle and several-series pages: one design, the series with a colour.
class CWizzChartPageBarList : public WizardListPage {
    Q_OBJECT
public:
    CWizzChartPageBarList(CWizzChartSheetBar& sheet, bool series);
    QString Caption() const override;
    void OnInitDialog() override;
    void OnSetActive() override;

protected:
    void FillRow(QTreeWidgetItem& row, int id) override;
    void LoadElement(int id) override;
    bar_wizard::ElementInput Input() const;
    // The column the list's values belong to: the bundle or the series column of the data page's record.
    const ColumnDescriptor* ValueColumn() const;
    // Loads the list of the chart edited; false when it has none.
    virtual bool LoadEdited() = 0;
    // Value, legend and colour of the element of `id`; false when there is none.
    virtual bool ElementOf(int id, QString& value, QString& legend, int& colour) const = 0;

    CWizzChartSheetBar& m_sheet;
    const bool m_series;
    QLineEdit* m_value = nullptr;
    QLineEdit* m_legend = nullptr;
    CColorComboBox* m_colour = nullptr;
};

class CWizzChartPageBarBundle : public CWizzChartPageBarList {
    Q_OBJECT
public:
    using _WIZZ_DATA_BAR_BUNDLE = bar_wizard::BundleRecord;
    explicit CWizzChartPageBarBundle(CWizzChartSheetBar& sheet);
    int GetPageId() const override { return bar_wizard::kBundlePage; }
    QString GetPageTitle() const override;
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_bar_bundles"); }
    int HelpContext() const override { return 201; }
    WizzData& Data() override { return m_data; }
    const _WIZZ_DATA_BAR_BUNDLE& Record() const { return m_data; }
    bool ApplyPage() override;
    int NextPageId() const override;

protected:
    bool CheckInput(int skipId) override;
    int AddElement() override;
    void UpdateElement(int id) override;
    void DeleteElement(int id) override;
    void SwapElements(int first, int second) override;
    bool LoadEdited() override;
    void ClearElements() override { m_data.bundles.clear(); }
    bool ElementOf(int id, QString& value, QString& legend, int& colour) const override;

private:
    _WIZZ_DATA_BAR_BUNDLE m_data;
    bar_wizard::Bundle m_checked;
};

class CWizzChartPageBarMultiSeries : public CWizzChartPageBarList {
    Q_OBJECT
public:
    using _WIZZ_DATA_BAR_MULTI_SERIES = bar_wizard::MultiSeriesRecord;
    explicit CWizzChartPageBarMultiSeries(CWizzChartSheetBar& sheet);
    int GetPageId() const override { return bar_wizard::kMultiSeriesPage; }
    QString GetPageTitle() const override;
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_bar_multi"); }
    int HelpContext() const override { return 203; }
    WizzData& Data() override { return m_data; }
    const _WIZZ_DATA_BAR_MULTI_SERIES& Record() const { return m_data; }
    bool ApplyPage() override;
    int NextPageId() const override { return bar_wizard::kOptionsPage; }

protected:
    bool CheckInput(int skipId) override;
    int AddElement() override;
    void UpdateElement(int id) override;
    void DeleteElement(int id) override;
    void SwapElements(int first, int second) override;
    bool LoadEdited() override;
    void ClearElements() override { m_data.series.clear(); }
    bool ElementOf(int id, QString& value, QString& legend, int& colour) const override;

private:
    _WIZZ_DATA_BAR_MULTI_SERIES m_data;
    bar_wizard::Series m_checked;
};

class CWizzChartPageBarSingleSeries : public CWizzChartPageBase {
    Q_OBJECT
public:
    using _WIZZ_DATA_BAR_SINGLE_SERIES = bar_wizard::SingleSeriesRecord;
    explicit CWizzChartPageBarSingleSeries(CWizzChartSheetBar& sheet);
    int GetPageId() const override { return bar_wizard::kSingleSeriesPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Single series definition"); }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_bar_single"); }
    int HelpContext() const override { return 205; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override;
    bool ApplyPage() override;
    int NextPageId() const override { return bar_wizard::kOptionsPage; }

private:
    CWizzChartSheetBar& m_sheet;
    _WIZZ_DATA_BAR_SINGLE_SERIES m_data;
    CColorComboBox* m_colour = nullptr;
    QLineEdit* m_legend = nullptr;
};

class CWizzChartPageBarOptions : public CWizzChartPageBase {
    Q_OBJECT
public:
    using _WIZZ_DATA_BAR_OPTIONS = bar_wizard::OptionsRecord;
    explicit CWizzChartPageBarOptions(CWizzChartSheetBar& sheet);
    int GetPageId() const override { return bar_wizard::kOptionsPage; }
    QString GetPageTitle() const override;
    QString Caption() const override { return QStringLiteral("Options"); }
    WizardButtons Buttons() const override { return WizardButtons::Final; }
    QString HelpTopic() const override { return QStringLiteral("hlp_charts_bar_options"); }
    int HelpContext() const override { return 204; }
    WizzData& Data() override { return m_data; }
    void OnInitDialog() override;
    bool ApplyPage() override;

private:
    CWizzChartSheetBar& m_sheet;
    _WIZZ_DATA_BAR_OPTIONS m_data;
    QComboBox* m_legend = nullptr;
    QComboBox* m_style = nullptr;
    QComboBox* m_fontSize = nullptr;
    QCheckBox* m_others = nullptr;
    QCheckBox* m_style3d = nullptr;
    QCheckBox* m_labels = nullptr;
    QLineEdit* m_xaxis = nullptr;
    QLineEdit* m_yaxis = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_name = nullptr;
};
