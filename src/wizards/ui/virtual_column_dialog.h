#pragma once
// "Virtual column": one virtual column of a line chart defined or changed: its name, the column it is based
// on, the function that cuts its text and the format its values are read in.

#include "config/chart_records.h"
#include "conversation/answers.h"

#include <QDialog>

#include <list>

class QComboBox;
class QLineEdit;

namespace linewizard {

class CVirtualColumn : public QDialog {
    Q_OBJECT
public:
    // The layout's columns are the possible bases; `edited` is the column to change, or none.
    CVirtualColumn(const CTcpHPTPnl& layout, const std::list<VirtualColumnRecord>& columns,
        const VirtualColumnRecord* edited, QWidget* parent = nullptr);
    // After Accepted: the column made.
    const VirtualColumnRecord& Result() const { return m_result; }
    void OnClickedOK();

private:
    const CTcpHPTPnl& m_layout;
    const std::list<VirtualColumnRecord>& m_columns;
    const VirtualColumnRecord* m_edited;
    VirtualColumnRecord m_result;
    QLineEdit* m_name = nullptr;
    QComboBox* m_base = nullptr;
    QLineEdit* m_function = nullptr;
    QComboBox* m_format = nullptr;
};

}  // namespace linewizard
