#include "batch/ui/bif_find_dialog.h"

#include "toolkit/dialog_help.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CBifEditFindDlg::CBifEditFindDlg(
    bool replace, const QString& findText, const QString& replaceText, CBifEditCtrl::FindFlags flags, QWidget* parent)
    : QDialog(parent), m_replace(replace)
{
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_script"), 156);
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    setObjectName(QStringLiteral("script_find"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout;
    m_find = new QLineEdit(findText, this);
    m_find->setObjectName(QStringLiteral("find_what"));
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(m_find);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_find, 0, 1);
    if (replace) {
        m_replaceWith = new QLineEdit(replaceText, this);
        m_replaceWith->setObjectName(QStringLiteral("replace_with"));
        auto* label = new QLabel(tr("Re&place with:"), this);
        label->setBuddy(m_replaceWith);
        grid->addWidget(label, 1, 0);
        grid->addWidget(m_replaceWith, 1, 1);
    }
    m_wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_wholeWord->setChecked(flags.wholeWord);
    m_matchCase->setChecked(flags.matchCase);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_wholeWord);
    checks->addWidget(m_matchCase);
    options->addLayout(checks);
    if (!replace) {
        auto* direction = new QGroupBox(tr("Direction"), this);
        auto* row = new QHBoxLayout(direction);
        m_up = new QRadioButton(tr("&Up"), direction);
        auto* down = new QRadioButton(tr("&Down"), direction);
        (flags.down ? down : m_up)->setChecked(true);
        row->addWidget(m_up);
        row->addWidget(down);
        options->addWidget(direction);
    }
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(options);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    m_findNext = new QPushButton(tr("&Find Next"), this);
    m_findNext->setObjectName(QStringLiteral("find_next"));
    m_findNext->setDefault(true);
    buttons->addWidget(m_findNext);
    connect(m_findNext, &QPushButton::clicked, this, [this] { emit requested(Request::FindNext); });
    if (replace) {
        auto* one = new QPushButton(tr("&Replace"), this);
        one->setObjectName(QStringLiteral("replace_one"));
        auto* all = new QPushButton(tr("Replace &All"), this);
        all->setObjectName(QStringLiteral("replace_all"));
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, [this] { emit requested(Request::Replace); });
        connect(all, &QPushButton::clicked, this, [this] { emit requested(Request::ReplaceAll); });
    }
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(cancel);
    buttons->addStretch();
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    auto enable = [this] { m_findNext->setEnabled(!m_find->text().isEmpty()); };
    connect(m_find, &QLineEdit::textChanged, this, enable);
    enable();
    m_find->selectAll();
    setMinimumWidth(420);
}

QString CBifEditFindDlg::FindWhat() const { return m_find->text(); }

QString CBifEditFindDlg::ReplaceWith() const { return m_replaceWith ? m_replaceWith->text() : QString(); }

CBifEditCtrl::FindFlags CBifEditFindDlg::Flags() const
{
    CBifEditCtrl::FindFlags flags;
    flags.down = !m_up || !m_up->isChecked();
    flags.wholeWord = m_wholeWord->isChecked();
    flags.matchCase = m_matchCase->isChecked();
    return flags;
}
