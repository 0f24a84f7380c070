#pragma once
// The small dialogs of the net commands: the levels of a walk in the chart ("Search level"), the levels of a
// predecessor and successor net from the server ("Pred/Succ Netplan") and the node search ("Search for").

#include "netplan/net_owner.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

// Levels of a walk: "Not limited" or 1 and up; a disabled level stays 999999.
class CNetSearchLevel : public QDialog {
    Q_OBJECT
public:
    CNetSearchLevel(bool pred, bool succ, QWidget* parent = nullptr);
    int PredLevel() const;
    int SuccLevel() const;
    QSpinBox* PredEdit() const { return m_pred; }
    QSpinBox* SuccEdit() const { return m_succ; }

private:
    QSpinBox* m_pred;
    QSpinBox* m_succ;
};

// Levels of a dependency request, 0 to 999 each.
class CPredSuccNetplan : public QDialog {
    Q_OBJECT
public:
    explicit CPredSuccNetplan(QWidget* parent = nullptr);
    int PredLevel() const;
    int SuccLevel() const;
    QSpinBox* PredEdit() const { return m_pred; }
    QSpinBox* SuccEdit() const { return m_succ; }

private:
    QSpinBox* m_pred;
    QSpinBox* m_succ;
};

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
