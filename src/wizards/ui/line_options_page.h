#pragma once
// The line wizard's last page: legend, grid lines, labels, font, titles, and the name the chart is kept
// under. Its Finish builds, stores and saves the chart.

#include "wizards/line_options_model.h"
#include "wizards/line_sheet_model.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace linewizard {

class CWizzChartPageLineOptions : public QWidget {
    Q_OBJECT
public:
    explicit CWizzChartPageLineOptions(LineSheetModel& sheet, QWidget* parent = nullptr);
    int GetPageId() const { return kOptionsPage; }
    QString GetPageTitle() const;
    void OnInitDialog(const DataRecord* data);
    // Finish over the records of the path; false keeps the wizard open.
    bool Finish(const LinePath& path, const LineChartStore& store);

private:
    void ShowModel();
    void ReadModel();

    LineSheetModel& m_sheet;
    OptionsModel m_model;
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
