#pragma once
// The search dialog of the nets and the time bars ("Search for"), and the OK and Cancel buttons of their small
// dialogs.

#include "tables/search_columns.h"

#include <QDialog>

#include <utility>
#include <vector>

class QDialogButtonBox;
class QLineEdit;

// OK and Cancel wired to the dialog, OK with the focus.
QDialogButtonBox* OkCancel(QDialog* dialog);

// One entry per search field, with the layout of a date or time beside it; OK checks every entry against
// its column's type and format and keeps the dialog open on the first it refuses.
class CNetSearch : public QDialog {
    Q_OBJECT
public:
    CNetSearch(const QString& title, const std::vector<NetSearchColumn>& columns, QWidget* parent = nullptr);
    // Column and normalised value of every non-empty entry, after OK.
    const std::vector<std::pair<QString, QString>>& Values() const { return m_values; }
    QLineEdit* Edit(int row) const { return m_edits.at(row); }
    void accept() override;

private:
    std::vector<NetSearchColumn> m_columns;
    std::vector<QLineEdit*> m_edits;
    std::vector<std::pair<QString, QString>> m_values;
};
