#pragma once
// The smart-card key dialog and its PIN dialog. The key dialog reads the card, asks for the PIN when the card
// wants one, discovers the keys and then takes one without asking (a script's key, the configured default,
// the remembered one or the only one) or lets the user choose from the list. The PIN lives only in the PIN
// dialog and is never logged or stored.

#include <QDialog>
#include <QString>

class QLineEdit;
class QTreeWidget;

namespace Tvl {
class OsslScardIf;
}

struct PkiSettings {
    int defaultKeyType = 0;  // pki_default_key_type
    QString defaultKeyName;  // pki_default_key_name
    bool rememberKey = false;  // pki_remember_key
    QString lastKeyName;  // the process's last chosen key ("pki_key" of "logon")
};

class CPin : public QDialog {
    Q_OBJECT
public:
    explicit CPin(QWidget* parent = nullptr);
    QString Pin() const;
    QLineEdit* Edit() const { return m_edit; }
    void accept() override;

private:
    QLineEdit* m_edit;
};

class CPki : public QDialog {
    Q_OBJECT
public:
    CPki(Tvl::OsslScardIf& card, const PkiSettings& settings, QWidget* parent = nullptr);

    // Set by a script that names its key.
    bool m_bScriptKey = false;
    int m_nScriptKeyType = 0;
    QString m_strScriptKeyName;
    // No window can show the key list: a choice that needs it fails.
    bool m_bNoList = false;

    // Runs the card steps; shows the list only when the user must choose.
    int exec() override;
    void accept() override;
    QString ChosenKeyName() const { return m_chosen; }
    QTreeWidget* KeyList() const { return m_list; }

    // How the PIN is asked; by default a CPin over this dialog. Empty result: cancelled.
    std::function<QString(QWidget*)> askPin;

private:
    int Prepare();  // QDialog::Accepted or Rejected when decided without the list; -1: show the list
    bool Apply(size_t number);

    Tvl::OsslScardIf& m_card;
    PkiSettings m_settings;
    QString m_chosen;
    QTreeWidget* m_list;
};
