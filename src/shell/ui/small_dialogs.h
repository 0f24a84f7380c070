#pragma once
// The small dialogs of logon and start: a new password, the code page of the first start, the limit of a
// reload, and the notice that printing is under way with its Cancel.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

class CChangePassword : public QDialog {
    Q_OBJECT
public:
    CChangePassword(const QString& current, QWidget* parent = nullptr);
    QString NewPassword() const;
    QLineEdit* NewEdit() const { return m_new; }
    QLineEdit* RepeatEdit() const { return m_repeat; }
    void accept() override;

private:
    QString m_current;
    QLineEdit* m_new;
    QLineEdit* m_repeat;
};

class CFirstStart : public QDialog {
    Q_OBJECT
public:
    // tables: the library's table names in order; custom: the custom code pages; language: ISO 639 two letters.
    CFirstStart(
        const QStringList& tables, const QStringList& custom, const QString& language, QWidget* parent = nullptr);
    QString CodePage() const;
    QComboBox* List() const { return m_list; }
    void accept() override;
    // Checks and takes the choice: the index of the table, or -1 (the box has been shown).
    std::function<int(const QString&)> tableIndex;
    // Stores the choice (settings file, library table); false keeps the dialog open.
    std::function<bool(const QString& name, int index)> apply;

private:
    QComboBox* m_list;
};

class CReloadLimit : public QDialog {
    Q_OBJECT
public:
    explicit CReloadLimit(QWidget* parent = nullptr);
    int Limit() const { return m_limit; }
    QLineEdit* Edit() const { return m_edit; }
    void accept() override;

private:
    QLineEdit* m_edit;
    int m_limit = 0;
};

class CPrintAbort : public QDialog {
    Q_OBJECT
public:
    CPrintAbort(const QString& text, QWidget* parent);
    void reject() override;
};

class PrintSource;
// The print dialog, then the pages, with the print-abort dialog showing `text` over the disabled owner; a
// failure other than the user's Cancel is shown. True when every page was printed.
bool PrintWithAbort(PrintSource& source, const QString& text, QWidget* owner);
