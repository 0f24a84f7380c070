#include "shell/ui/logon_dialogs.h"

#include "foundation/last_values.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "shell/ui/help.h"
#include "shell/ui/small_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("logon");

QString Title(CLogonDialog::Kind kind)
{
    return kind == CLogonDialog::Kind::Logon4 ? QStringLiteral("Please enter your user id and password")
                                              : QStringLiteral("Logon");
}

void Error(const char* text) { CQoTools::MessageBoxError(QString::fromLatin1(text)); }

}  // namespace

CLogonDialog::CLogonDialog(Kind kind, const LogonDialogSettings& settings, QWidget* parent, const QString& configName)
    : QDialog(parent), m_kind(kind), m_settings(settings), m_fixedConfig(configName)
{
    setWindowTitle(Title(kind));
    setObjectName(QStringLiteral("logon"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addLayout(form);

    const bool list = kind != Kind::Logon4;
    const bool credentials = kind == Kind::Logon || kind == Kind::Logon2 || kind == Kind::Logon4;
    if (list) {
        m_config = new QComboBox;
        m_config->setObjectName(QStringLiteral("configuration"));
        m_config->setMinimumContentsLength(24);
        for (const logon::TcpConfiguration& entry : logon::ListTcpConfigurations(settings.folder, settings.tcpcrypt))
            m_config->addItem(entry.name, entry.smartCard);
        form->addRow(QStringLiteral("&Configuration:"), m_config);
        connect(m_config, &QComboBox::currentIndexChanged, this, [this] { UpdateFields(); });
    } else {
        auto* name = new QLabel(configName);
        name->setObjectName(QStringLiteral("configuration"));
        form->addRow(QStringLiteral("Configuration:"), name);
    }
    if (kind == Kind::Logon) {
        m_enter = new QRadioButton(QStringLiteral("&Enter login information"));
        m_security = new QRadioButton(QStringLiteral("Use the &security interface"));
        auto* radios = new QVBoxLayout;
        radios->addWidget(m_enter);
        radios->addWidget(m_security);
        form->addRow(QString(), radios);
        connect(m_enter, &QRadioButton::clicked, this, [this] { UpdateFields(); });
        connect(m_security, &QRadioButton::clicked, this, [this] { UpdateFields(); });
    }
    if (credentials) {
        m_user = new QLineEdit;
        m_user->setObjectName(QStringLiteral("user"));
        m_password = new QLineEdit;
        m_password->setObjectName(QStringLiteral("password"));
        m_password->setEchoMode(QLineEdit::Password);
        m_userLabel = new QLabel(QStringLiteral("&User Id:"));
        m_userLabel->setBuddy(m_user);
        m_passwordLabel = new QLabel(QStringLiteral("&Password:"));
        m_passwordLabel->setBuddy(m_password);
        form->addRow(m_userLabel, m_user);
        form->addRow(m_passwordLabel, m_password);
        m_change = new QCheckBox(QStringLiteral("C&hange password"));
        m_change->setObjectName(QStringLiteral("change_password"));
        m_change->setVisible(settings.changePasswordAllowed);
        form->addRow(QString(), m_change);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (credentials) {
        m_createLgn = buttons->addButton(QStringLiteral("Create &LGN"), QDialogButtonBox::ActionRole);
        m_createLgn->setObjectName(QStringLiteral("create_lgn"));
        connect(m_createLgn, &QPushButton::clicked, this, &CLogonDialog::OnCreateLgn);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &CLogonDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLogonDialog::reject);
    layout->addWidget(buttons);
    AddHelpKey(this, "hlp_ui_ribbon_home_connect");
    setMinimumWidth(420);
    Restore();
}

void CLogonDialog::Restore()
{
    bool dropped = false;
    if (m_config) {
        const QString remembered = CQoTools::ReadLastText(kSection, QStringLiteral("tcp"));
        int at = m_config->findText(remembered, Qt::MatchExactly);
        // Before anything is remembered the only configuration there is is the one to use.
        if (remembered.isEmpty() && m_config->count() == 1)
            at = 0;
        dropped = at < 0;
        m_config->setCurrentIndex(at);
    }
    if (m_user)
        m_user->setText(CQoTools::ReadLastText(kSection, QStringLiteral("user")));
    if (m_kind == Kind::Logon) {
        const int radio = int(CQoTools::ReadLastValueInt(kSection, QStringLiteral("radio")));
        (radio == 1 ? m_security : m_enter)->setChecked(true);
    }
    UpdateFields();
    if (m_kind == Kind::Logon2 && dropped)
        m_config->setFocus();
    else if (m_user)
        FocusCredentials();
    else if (m_config)
        m_config->setFocus();
    if (m_kind == Kind::Logon4 && m_createLgn)
        m_createLgn->setEnabled(!m_fixedConfig.isEmpty() && m_settings.allowCreateLgn);
}

bool CLogonDialog::SelectedIsCard() const
{
    return m_config && m_config->currentIndex() >= 0 && m_config->currentData().toBool();
}

void CLogonDialog::FocusCredentials()
{
    if (!m_user)
        return;
    (m_user->text().trimmed().isEmpty() ? m_user : m_password)->setFocus();
}

void CLogonDialog::UpdateFields()
{
    if (!m_user)
        return;
    const bool card = SelectedIsCard();
    bool typed = !card;
    if (m_kind == Kind::Logon) {
        m_enter->setEnabled(!card);
        m_security->setEnabled(!card);
        typed = !card && m_enter->isChecked();
    }
    for (QWidget* part : std::initializer_list<QWidget*> {m_user, m_password, m_change, m_createLgn})
        part->setEnabled(typed);
    m_userLabel->setEnabled(m_kind == Kind::Logon ? !card : typed);
    m_passwordLabel->setEnabled(m_kind == Kind::Logon ? !card : typed);
    if (!typed) {
        m_user->clear();
        m_password->clear();
        m_change->setChecked(false);
    } else if (m_kind == Kind::Logon) {
        FocusCredentials();
    }
    if (!m_settings.allowCreateLgn)
        m_createLgn->setEnabled(false);
}

bool CLogonDialog::CheckCredentials()
{
    m_result.user = m_user->text().trimmed();
    m_result.password = m_password->text().trimmed();
    if (m_result.user.isEmpty() || m_result.password.isEmpty()) {
        Error("The user name or password is not specified.");
        FocusCredentials();
        return false;
    }
    m_result.newPassword.clear();
    if (m_settings.changePasswordAllowed && m_change->isChecked()) {
        CChangePassword change(m_result.password, this);
        if (change.exec() != QDialog::Accepted)
            return false;
        m_result.newPassword = change.NewPassword();
    }
    return true;
}

bool CLogonDialog::FromSecurityInterface()
{
    QString user;
    QString password;
    switch (logon::SecurityInterfaceLogon(m_settings.folder, m_result.config, user, password)) {
    case logon::SecurityResult::FileMismatch:
        Error("The TCP configuration file doesn't match the file name in the logon file.");
        return false;
    case logon::SecurityResult::Nothing:
        Error("Unable to log on using the security interface. Please check that valid .lgn or .cmd logon file "
              "exists.");
        return false;
    case logon::SecurityResult::Ok:
        break;
    }
    m_result.user = user;
    m_result.password = password;
    return true;
}

void CLogonDialog::accept()
{
    m_result = {};
    m_result.config = m_config ? m_config->currentText() : m_fixedConfig;
    if (m_config && (m_config->currentIndex() < 0 || m_result.config.isEmpty())) {
        Error("Please select a TCP configuration file.");
        m_config->setFocus();
        return;
    }
    m_result.smartCard = SelectedIsCard();
    const bool securityInterface = (m_kind == Kind::Logon && m_security->isChecked()) || m_kind == Kind::Logon3;
    if (!m_result.smartCard) {
        if (securityInterface) {
            if (!FromSecurityInterface())
                return;
            if (m_user) {
                m_user->setText(m_result.user);
                m_password->setText(m_result.password);
            }
        } else if (m_user && !CheckCredentials()) {
            return;
        }
    }
    Remember();
    QDialog::accept();
}

void CLogonDialog::Remember()
{
    CQoTools::WriteLastValue(kSection, QStringLiteral("tcp"), m_result.config);
    QString user;
    int radio = 0;
    switch (m_kind) {
    case Kind::Logon:
        radio = m_result.smartCard ? -1 : m_security->isChecked() ? 1 : 0;
        user = radio == 0 ? m_result.user : QString();
        break;
    case Kind::Logon2:
    case Kind::Logon4:
        user = m_result.smartCard ? QString() : m_result.user;
        break;
    default:
        break;
    }
    // CLogon3 forgets the user id only once it took one from the security interface.
    const bool keepsUser = m_kind == Kind::Logon3Card || (m_kind == Kind::Logon3 && m_result.smartCard);
    if (!keepsUser)
        CQoTools::WriteLastValue(kSection, QStringLiteral("user"), user);
    CQoTools::WriteLastValueInt(kSection, QStringLiteral("radio"), uint32_t(radio));
}

void CLogonDialog::OnCreateLgn()
{
    const QString config = m_config ? m_config->currentText() : m_fixedConfig;
    if (config.isEmpty() || (m_config && m_config->currentIndex() < 0)) {
        Error("Please select a TCP configuration file.");
        return;
    }
    const QString user = m_user->text();
    const QString password = m_password->text();
    if (user.trimmed().isEmpty() || password.trimmed().isEmpty()) {
        Error("The user name or password is not specified.");
        FocusCredentials();
        return;
    }
    FileChoice choice;
    choice.caption = QStringLiteral("Create logon file");
    // The name the security interface looks for.
    choice.path = QDir(m_settings.folder).filePath("logon_" + config.toLower() + ".lgn");
    choice.filters = {QStringLiteral("LGN - Logon file (*.lgn)")};
    choice.defaultSuffix = QStringLiteral("lgn");
    choice.confirmOverwrite = true;
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return;
    if (logon::WriteLogonFile(path, config, user, password) != logon::WriteResult::Ok)
        Error("Failed to create the logon file.");
}

CLogon5::CLogon5(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Please enter your z/OS user id and password"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_user = new QLineEdit;
    m_user->setObjectName(QStringLiteral("user"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&User Id:"), m_user);
    form->addRow(QStringLiteral("&Password:"), m_password);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLogon5::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLogon5::reject);
    layout->addWidget(buttons);
    AddHelpKey(this, "hlp_ui_ribbon_home_connect");
    setMinimumWidth(380);
    m_user->setText(CQoTools::ReadLastText(QStringLiteral("zos_logon"), QStringLiteral("user")));
    (m_user->text().isEmpty() ? m_user : m_password)->setFocus();
}

QString CLogon5::User() const { return m_user->text().trimmed(); }
QString CLogon5::Password() const { return m_password->text().trimmed(); }

void CLogon5::accept()
{
    if (User().isEmpty() || Password().isEmpty()) {
        Error("The user name or password is not specified.");
        (User().isEmpty() ? m_user : m_password)->setFocus();
        return;
    }
    CQoTools::WriteLastValue(QStringLiteral("zos_logon"), QStringLiteral("user"), User());
    QDialog::accept();
}
