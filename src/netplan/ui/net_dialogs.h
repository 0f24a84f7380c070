#pragma once
// The small dialogs of the net commands: the levels of a walk in the chart ("Search level"), the levels of a
// predecessor and successor net from the server ("Pred/Succ Netplan") The node search ("Search for") is shared with the
// time bars.

#include "netplan/net_owner.h"
#include "tables/ui/net_search_dialog.h"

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
