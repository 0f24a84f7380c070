#pragma once
// The line wizard's page of one curve over all rows: its legend and its look.

#include "wizards/line_curve_models.h"
#include "wizards/line_sheet_model.h"

#include <QWidget>

class QLineEdit;

namespace linewizard {

class CurveAttributePanel;

class CWizzChartPageLineSingleCurve : public QWidget {
    Q_OBJECT
public:
    explicit CWizzChartPageLineSingleCurve(LineSheetModel& sheet, QWidget* parent = nullptr);
    int GetPageId() const { return kSingleCurvePage; }
    QString GetPageTitle() const;
    void OnInitDialog();
    bool ApplyPage();
    const SingleCurveRecord& Record() const { return m_record; }

private:
    LineSheetModel& m_sheet;
    SingleCurveModel m_model;
    SingleCurveRecord m_record;
    QLineEdit* m_legend = nullptr;
    CurveAttributePanel* m_panel = nullptr;
};

}  // namespace linewizard
