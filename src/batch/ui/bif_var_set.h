#pragma once
// The variable manager: named sets of script variables, each a list of names with values. The user creates,
// renames, deletes and fills sets on a working copy; OK keeps the sets that have a variable and, when that
// differs from what was there, hands them to the store (which saves the settings and refills the ribbon's
// list). CBifVarSetName asks for a set's name and refuses empty, reserved and taken names.

#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <set>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

using BifVarSets = std::map<QString, std::map<QString, QString>>;

class CBifVarSetName : public QDialog {
    Q_OBJECT
public:
    CBifVarSetName(const QString& nameOnEntry, const BifVarSets& sets, QWidget* parent = nullptr);
    void accept() override;
    QString m_strName;  // after OK: the accepted, trimmed name
    // F1.
    std::function<void(const QString& topic)> help;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit;
    QString m_strOld;
    const BifVarSets& m_sets;
};

class CBifVarSet;

// The value column: a secret's value shows as dots and is typed unseen; the grid's text stays the value.
class CBifVarValueDelegate : public QStyledItemDelegate {
public:
    explicit CBifVarValueDelegate(const CBifVarSet& owner) : m_owner(owner) { }
    // The text the cell shows for its value.
    QString ShownText(const QModelIndex& index, const QString& text) const;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const CBifVarSet& m_owner;
};

class CBifVarSet : public QDialog {
    Q_OBJECT
public:
    // The grid offers at least this many rows and grows to hold a larger set.
    static constexpr int MinRows = 50;
    // The item of the ribbon's list that stands for no set.
    static QString NotSelected() { return QStringLiteral("  <Not selected>  "); }

    CBifVarSet(const QString& preselected, BifVarSets sets, const BifVarSets& saved,
        std::function<void(const BifVarSets&)> store, QWidget* parent = nullptr);

    void accept() override;
    // Names (any case) of variables that a logon uses as its password: their values show masked and are
    // typed in a password field.
    void SetSecretNames(const std::set<QString>& names);
    bool IsSecret(int row) const;
    const QString& CurrentName() const { return m_strCurrent; }
    const BifVarSets& WorkingCopy() const { return m_sets; }
    QTableWidget* Grid() const { return m_grid; }
    QComboBox* SetList() const { return m_combo; }
    // F1.
    std::function<void(const QString& topic)> help;

    void OnNew();
    void OnRename();
    void OnDelete();
    void OnSelChangeSet();
    // Tests answer the name dialog through this; by default it runs modally.
    std::function<bool(CBifVarSetName& dialog)> runNameDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowSet(const QString& name);
    void ClearGrid();
    void StoreGrid();
    void EnableControls();
    void SetRows(int rows);
    // Inserts a set name where the list's case-blind order puts it; its index.
    int AddSorted(const QString& name);
    bool AskName(const QString& nameOnEntry, QString& name);

    QString m_strCurrent;
    BifVarSets m_sets;
    const BifVarSets& m_saved;
    std::function<void(const BifVarSets&)> m_store;
    QComboBox* m_combo;
    QTableWidget* m_grid;
    QPushButton* m_rename;
    QPushButton* m_delete;

private:
    std::set<QString> m_secret;  // upper case
};
