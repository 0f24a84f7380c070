#pragma once
// The find and replace dialog of the script view: modeless to the code, but while it is open the main
// window takes no input. Every request (find next, replace, replace all) goes to the view by a signal.

#include "batch/ui/bif_edit_ctrl.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CBifEditFindDlg : public QDialog {
    Q_OBJECT
public:
    enum class Request { FindNext, Replace, ReplaceAll };
    CBifEditFindDlg(bool replace, const QString& findText, const QString& replaceText, CBifEditCtrl::FindFlags flags,
        QWidget* parent);

    QString FindWhat() const;
    QString ReplaceWith() const;
    CBifEditCtrl::FindFlags Flags() const;
    bool IsReplace() const { return m_replace; }

signals:
    void requested(CBifEditFindDlg::Request request);

private:
    bool m_replace;
    QLineEdit* m_find;
    QLineEdit* m_replaceWith = nullptr;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QRadioButton* m_up = nullptr;
    QPushButton* m_findNext;
};
