#pragma once
// "Search criteria": the conditions of a result's criteria selection, one grid line a row; and "Create
// shortcut", which asks the name of a new shortcut.

#include "conversation/search_request.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

class CShowCriteria : public QDialog {
    Q_OBJECT
public:
    // The request must outlive the dialog.
    CShowCriteria(const CSearchRequest& request, QWidget* parent);
    QTableWidget* Grid() const { return m_grid; }

private:
    QTableWidget* m_grid = nullptr;
};

class CCreateShortcut : public QDialog {
    Q_OBJECT
public:
    explicit CCreateShortcut(QWidget* parent);
    void accept() override;
    QString m_strName;

private:
    QLineEdit* m_edit = nullptr;
};
