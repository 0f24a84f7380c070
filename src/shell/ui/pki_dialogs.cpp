#include "shell/ui/pki_dialogs.h"

#include "foundation/basekit/crypt_aes_base.h"
#include "foundation/basekit/ossl_scard_if.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/text_file.h"
#include "toolkit/dialog_help.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

void Error(const char* text) { CQoTools::MessageBoxError(QString::fromLatin1(text)); }

QByteArray Narrow(const QString& text) { return CStdioFileEx::ToNarrow(text, -1); }

}  // namespace

CPin::CPin(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit)
{
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_home_connect"), 126);
    setWindowTitle(QStringLiteral("Please enter your PIN"));
    m_edit->setObjectName(QStringLiteral("pin"));
    m_edit->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&PIN:"), m_edit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPin::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPin::reject);
    layout->addWidget(buttons);
    setMinimumWidth(300);
    m_edit->setFocus();
}

QString CPin::Pin() const { return m_edit->text().trimmed(); }

void CPin::accept()
{
    if (Pin().isEmpty()) {
        Error("The PIN is required, please enter it.");
        m_edit->setFocus();
        return;
    }
    QDialog::accept();
}

CPki::CPki(Tvl::OsslScardIf& card, const PkiSettings& settings, QWidget* parent)
    : QDialog(parent), m_card(card), m_settings(settings), m_list(new QTreeWidget)
{
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_home_connect"), 126);
    setWindowTitle(QStringLiteral("Please select a key"));
    m_list->setObjectName(QStringLiteral("keys"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Key name")});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->resizeSection(0, 415);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPki::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPki::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    layout->addWidget(buttons);
    resize(460, 300);
    askPin = [](QWidget* parent) {
        CPin pin(parent);
        return pin.exec() == QDialog::Accepted ? pin.Pin() : QString();
    };
}

bool CPki::Apply(size_t number)
{
    const uint32_t rc = m_card.set_key(number);
    if (rc != 0) {
        QO_TRACE(QStringLiteral("PKI set_key failed, rc=%1").arg(rc));
        Error("Failet to set the key.");
        return false;
    }
    m_card.notify_config_done();
    const char* name = m_card.get_key_name(number);
    m_chosen = name ? CStdioFileEx::ToWide(QByteArray(name), -1) : QString();
    return true;
}

int CPki::Prepare()
{
    // A card that could not be read, or a PIN it refused, ends here: discovery would only fail later.
    auto failed = [](const char* trace, uint32_t rc) {
        CLog::Process().Trace(QLatin1String(trace) + QString::number(rc), __FILE__, "CPki::Prepare", __LINE__);
        Error("Failed to read keys from the card.");
        return Rejected;
    };
    if (const uint32_t rc = m_card.read_scard(); rc != 0)
        return failed("PKI read_scard failed, rc=", rc);
    if (m_card.is_pin_required()) {
        const QString pin = askPin ? askPin(isVisible() || !parentWidget() ? this : parentWidget()) : QString();
        if (pin.isEmpty())
            return Rejected;
        QByteArray bytes = Narrow(pin);
        const uint32_t rc = m_card.set_pin(bytes.constData());
        Tvl::wipe_bytes(bytes.data(), size_t(bytes.size()));
        if (rc != 0)
            return failed("PKI set_pin failed, rc=", rc);
    }
    size_t keys = 0;
    if (const uint32_t rc = m_card.discover_keys(&keys); rc != 0)
        return failed("PKI discovery failed, rc=", rc);
    if (keys == 0) {
        QO_TRACE("PKI discovery returned no key");
        Error("No key has been found on the card.");
        return Rejected;
    }
    if (m_bScriptKey && !m_strScriptKeyName.isEmpty()) {
        if (m_card.set_key(uint32_t(m_nScriptKeyType), Narrow(m_strScriptKeyName).constData()) == 0) {
            QO_TRACE("Using PKI key specified in BIF script");
            m_card.notify_config_done();
            m_chosen = m_strScriptKeyName;
            return Accepted;
        }
        QO_TRACE("The PKI key specified in BIF script is not accepted.");
        Error("The PKI key specified in BIF script was not accepted.");
        return Rejected;
    }
    if (!m_settings.defaultKeyName.isEmpty() &&
        m_card.set_key(uint32_t(m_settings.defaultKeyType), Narrow(m_settings.defaultKeyName).constData()) == 0) {
        QO_TRACE("Using the PKI default key");
        m_card.notify_config_done();
        return Accepted;
    }
    if (m_settings.rememberKey && !m_settings.lastKeyName.isEmpty()) {
        const QByteArray remembered = Narrow(m_settings.lastKeyName);
        for (size_t n = 0; n < keys; ++n) {
            const char* name = m_card.get_key_name(n);
            if (name && remembered == name)
                return Apply(n) ? Accepted : Rejected;
        }
    }
    if (keys == 1)
        return Apply(0) ? Accepted : Rejected;
    for (size_t n = 0; n < keys; ++n) {
        const char* name = m_card.get_key_name(n);
        auto* item = new QTreeWidgetItem(m_list, {name ? CStdioFileEx::ToWide(QByteArray(name), -1) : QString()});
        item->setData(0, Qt::UserRole, qulonglong(n));
    }
    return -1;
}

int CPki::exec()
{
    const int decided = Prepare();
    if (decided >= 0) {
        setResult(decided);
        return decided;
    }
    if (m_bNoList) {
        CLog::Process().Error(QStringLiteral("a smart-card key must be named when no window can ask for it"));
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void CPki::accept()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        CQoTools::InfoMessageBox(QStringLiteral("Please select a key."));
        return;
    }
    if (Apply(size_t(item->data(0, Qt::UserRole).toULongLong())))
        QDialog::accept();
    else
        QDialog::reject();
}
