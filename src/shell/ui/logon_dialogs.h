#pragma once
// The logon dialogs. One class lays out and checks all of them; the four kinds differ in which parts they
// show: the configuration list, the radio choice between typing and the security interface, the user id and
// password, "Create LGN" and "Change password". CLogon5 asks for the z/OS logon of a line command.

#include "shell/logon_files.h"
#include "shell/logon_procedure.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct LogonDialogSettings {
    QString folder;  // where .tcp, .lgn and .cmd files are
    int tcpcrypt = 1;
    bool allowCreateLgn = true;
    bool changePasswordAllowed = true;
};

class CLogonDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind {
        Logon,  // CLogon: list, radio choice, user id and password
        Logon2,  // CLogon2: list, user id and password
        Logon3,  // CLogon3: list only; user id and password from the security interface
        Logon3Card,  // CLogon3 in smart-card mode: the list only
        Logon4,  // CLogon4: user id and password for a given configuration
    };
    CLogonDialog(
        Kind kind, const LogonDialogSettings& settings, QWidget* parent = nullptr, const QString& configName = {});

    logon::Values Result() const { return m_result; }
    Kind DialogKind() const { return m_kind; }

    // For tests and the procedure: the parts by name.
    QComboBox* ConfigList() const { return m_config; }
    QLineEdit* UserEdit() const { return m_user; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QCheckBox* ChangePasswordBox() const { return m_change; }
    QPushButton* CreateLgnButton() const { return m_createLgn; }
    QRadioButton* EnterRadio() const { return m_enter; }
    QRadioButton* SecurityRadio() const { return m_security; }

    void accept() override;

private:
    void Restore();
    void UpdateFields();
    bool SelectedIsCard() const;
    void FocusCredentials();
    bool CheckCredentials();
    bool FromSecurityInterface();
    void OnCreateLgn();
    void Remember();

    Kind m_kind;
    LogonDialogSettings m_settings;
    QString m_fixedConfig;
    logon::Values m_result;
    QComboBox* m_config = nullptr;
    QRadioButton* m_enter = nullptr;
    QRadioButton* m_security = nullptr;
    QLabel* m_userLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_change = nullptr;
    QPushButton* m_createLgn = nullptr;
};

class CLogon5 : public QDialog {
    Q_OBJECT
public:
    explicit CLogon5(QWidget* parent);
    QString User() const;
    QString Password() const;
    QLineEdit* UserEdit() const { return m_user; }
    QLineEdit* PasswordEdit() const { return m_password; }
    void accept() override;

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};
