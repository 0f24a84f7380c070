#pragma once
// The dialogs that file selections by name: one save dialog (a name, with the stored names to pick from)
// and one load dialog (the stored names, with Delete) for saved filters, SQLs of a display and the free SQL
// library. A store is in the user settings, and on disk, as soon as its button has done its work.

#include "selection/libraries.h"

#include <QDialog>

class QComboBox;
class QListWidget;

class CSaveNameDialog : public QDialog {
    Q_OBJECT
public:
    using Kind = SelectionLibrary::Kind;
    // With a preset name the value is stored under it without the dialog being shown. console: a dialog of the
    // SQL console, which has the console's help topic.
    CSaveNameDialog(
        Kind kind, const QString& displayName, const QString& preset, QWidget* parent, bool console = false);
    int exec() override;
    void accept() override;

    QString m_strName;  // the entered name after OK
    FilterContent m_filter;  // what a filter save stores
    QString m_strSql;  // what an SQL save stores

private:
    bool Store();

    Kind m_kind;
    QString m_displayName;
    QString m_preset;
    QComboBox* m_name = nullptr;
};

class CLoadListDialog : public QDialog {
    Q_OBJECT
public:
    using Kind = SelectionLibrary::Kind;
    CLoadListDialog(Kind kind, const QString& displayName, QWidget* parent, bool console = false);
    void accept() override;
    void OnDelete();

    QString m_strName;  // the chosen entry after OK
    QString m_strSql;  // its text (SQL kinds)
    const FilterContent* m_filter = nullptr;  // the stored filter (filters)

private:
    Kind m_kind;
    QString m_displayName;
    QListWidget* m_list = nullptr;
};

// The names the search dialog and the SQL console know them by.
class CSaveFilterAs : public CSaveNameDialog {
public:
    CSaveFilterAs(const QString& displayName, const QString& preset, QWidget* parent)
        : CSaveNameDialog(Kind::Filter, displayName, preset, parent)
    {
    }
};
class CSaveSqlAs : public CSaveNameDialog {
public:
    CSaveSqlAs(const QString& displayName, bool global, const QString& preset, QWidget* parent)
        : CSaveNameDialog(global ? Kind::FreeSql : Kind::Sql, displayName, preset, parent)
    {
    }
};
class CSaveFreeSqlAs : public CSaveNameDialog {
public:
    CSaveFreeSqlAs(const QString& preset, QWidget* parent)
        : CSaveNameDialog(Kind::FreeSql, {}, preset, parent, true) { }
};
class CLoadFilter : public CLoadListDialog {
public:
    CLoadFilter(const QString& displayName, QWidget* parent) : CLoadListDialog(Kind::Filter, displayName, parent) { }
};
class CLoadSql : public CLoadListDialog {
public:
    CLoadSql(const QString& displayName, QWidget* parent) : CLoadListDialog(Kind::Sql, displayName, parent) { }
};
class CLoadFreeSql : public CLoadListDialog {
public:
    explicit CLoadFreeSql(QWidget* parent) : CLoadListDialog(Kind::FreeSql, {}, parent, true) { }
};
