#pragma once
// The line wizard's data page: X and Y columns, how integers are read, the start time, one or more curves,
// and the virtual columns that the page offers like the display's own.

#include "wizards/line_data_model.h"
#include "wizards/line_sheet_model.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace linewizard {

class CWizzChartPageLineData : public QWidget {
    Q_OBJECT
public:
    explicit CWizzChartPageLineData(LineSheetModel& sheet, QWidget* parent = nullptr);
    int GetPageId() const { return kDataPage; }
    QString GetPageTitle() const;
    void OnInitDialog();
    // Next: the record written and the sheet's working layout rebuilt, or the fault shown.
    bool ApplyPage();
    const DataRecord& Record() const { return m_record; }
    DataPageModel& Model() { return m_model; }

    void OnNew();
    void OnEdit();
    void OnDelete();

private:
    void ShowModel();
    void ReadModel();
    void FillGrid();
    void OnGridSelection();

    LineSheetModel& m_sheet;
    DataPageModel m_model;
    DataRecord m_record;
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
