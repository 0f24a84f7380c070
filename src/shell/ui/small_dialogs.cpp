#include "shell/ui/small_dialogs.h"

#include "foundation/message_boxes.h"
#include "shell/dialog_rules.h"
#include "shell/ui/help.h"
#include "toolkit/printing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDialogButtonBox* OkCancel(
    QDialog* dialog, QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    auto* box = new QDialogButtonBox(buttons);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

}  // namespace

CChangePassword::CChangePassword(const QString& current, QWidget* parent)
    : QDialog(parent), m_current(current), m_new(new QLineEdit), m_repeat(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Change password"));
    m_new->setObjectName(QStringLiteral("new_password"));
    m_repeat->setObjectName(QStringLiteral("repeat_password"));
    m_new->setEchoMode(QLineEdit::Password);
    m_repeat->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&New password:"), m_new);
    form->addRow(QStringLiteral("&Repeat the password:"), m_repeat);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    AddHelpKey(this, "hlp_ui_ribbon_home_connect");
    setMinimumWidth(360);
    m_new->setFocus();
}

QString CChangePassword::NewPassword() const { return m_new->text(); }

void CChangePassword::accept()
{
    if (auto problem = rules::CheckNewPassword(m_current, m_new->text(), m_repeat->text())) {
        CQoTools::MessageBoxError(problem->message);
        (problem->focusRepeat ? m_repeat : m_new)->setFocus();
        return;
    }
    QDialog::accept();
}

CFirstStart::CFirstStart(const QStringList& tables, const QStringList& custom, const QString& language, QWidget* parent)
    : QDialog(parent), m_list(new QComboBox)
{
    setWindowTitle(QStringLiteral("Initial settings"));
    m_list->setObjectName(QStringLiteral("codepage"));
    m_list->addItems(rules::FirstStartCodePages(tables, custom));
    m_list->setCurrentIndex(m_list->findText(rules::FirstStartPreselection(language), Qt::MatchExactly));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Choose the code page in which the server sends its texts:"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Code page:"), m_list);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this, QDialogButtonBox::Ok));
    setMinimumWidth(420);
}

QString CFirstStart::CodePage() const { return m_list->currentText(); }

void CFirstStart::accept()
{
    const QString name = m_list->currentIndex() < 0 ? QString() : m_list->currentText();
    const int index = tableIndex ? tableIndex(name) : (name.isEmpty() ? -1 : m_list->currentIndex());
    if (index < 0) {
        CQoTools::MessageBoxError(QStringLiteral("The codepage is not selected."));
        m_list->setFocus();
        return;
    }
    if (apply && !apply(name, index))
        return;
    QDialog::accept();
}

CReloadLimit::CReloadLimit(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Enter new limit"));
    m_edit->setObjectName(QStringLiteral("limit"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Number of lines:"), m_edit);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    AddHelpKey(this, "hlp_ui_ribbon_home_opt_gen_basic");
    setMinimumWidth(300);
    m_edit->setFocus();
}

void CReloadLimit::accept()
{
    if (auto limit = rules::ParseReloadLimit(m_edit->text())) {
        m_limit = *limit;
        QDialog::accept();
        return;
    }
    CQoTools::InfoMessageBox(QStringLiteral("Wrong value of the limit has been entered. Please fix it."));
    m_edit->setFocus();
}

CPrintAbort::CPrintAbort(const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printing"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    layout->addWidget(OkCancel(this, QDialogButtonBox::Cancel));
    setMinimumWidth(280);
}

void CPrintAbort::reject()
{
    PrintAbortFlag() = true;
    QDialog::reject();
}

namespace {

// Lets the abort dialog's Cancel through between pages.
class AbortablePages : public PrintSource {
public:
    explicit AbortablePages(PrintSource& inner) : m_inner(inner) { }
    QString Title() const override { return m_inner.Title(); }
    int Paginate(QPainter& painter, const QRect& page) override { return m_inner.Paginate(painter, page); }
    void PaintPage(QPainter& painter, int page, const QRect& area) override
    {
        QCoreApplication::processEvents();
        m_inner.PaintPage(painter, page, area);
    }

private:
    PrintSource& m_inner;
};

}  // namespace

bool PrintWithAbort(PrintSource& source, const QString& text, QWidget* owner)
{
    QPrinter* printer = ChoosePrinter(owner);
    if (!printer)
        return false;
    CPrintAbort abort(text, owner);
    PrintAbortFlag() = false;
    abort.show();
    if (owner)
        owner->setEnabled(false);
    abort.setEnabled(true);
    AbortablePages pages(source);
    const PrintOutcome outcome = PrintTo(pages, *printer);
    if (owner)
        owner->setEnabled(true);
    abort.hide();
    if (!outcome.ok && !PrintAbortFlag() && !outcome.error.isEmpty())
        CQoTools::MessageBoxError(outcome.error);
    return outcome.ok;
}
