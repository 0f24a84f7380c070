#include "netplan/ui/net_dialogs.h"

#include "foundation/date_input.h"
#include "foundation/format_types.h"
#include "foundation/message_boxes.h"
#include "toolkit/dialog_help.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kUnlimited = 999999;
const QString kNotLimited = QStringLiteral("Not limited");  // 221

QSpinBox* LevelBox(int maximum, const QString& special, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setSpecialValueText(special);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(kNotLimited) + 40);
    return box;
}

}  // namespace

CNetSearchLevel::CNetSearchLevel(bool pred, bool succ, QWidget* parent) : QDialog(parent)
{
    InstallHelp(this, QStringLiteral("hlp_displays_netplans"), 105);
    setWindowTitle(QStringLiteral("Search level"));
    // 0 reads "Not limited": the arrow up from it gives 1, the arrow down from 1 gives it again.
    m_pred = LevelBox(kUnlimited - 1, kNotLimited, this);
    m_succ = LevelBox(kUnlimited - 1, kNotLimited, this);
    m_pred->setEnabled(pred);
    m_succ->setEnabled(succ);
    if (!pred)
        m_pred->setSpecialValueText(QStringLiteral(" "));
    if (!succ)
        m_succ->setSpecialValueText(QStringLiteral(" "));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Predecessor level"), m_pred);
    form->addRow(QStringLiteral("Successor level"), m_succ);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
}

int CNetSearchLevel::PredLevel() const
{
    return m_pred->isEnabled() && m_pred->value() > 0 ? m_pred->value() : kUnlimited;
}
int CNetSearchLevel::SuccLevel() const
{
    return m_succ->isEnabled() && m_succ->value() > 0 ? m_succ->value() : kUnlimited;
}

CPredSuccNetplan::CPredSuccNetplan(QWidget* parent) : QDialog(parent)
{
    InstallHelp(this, QStringLiteral("hlp_displays_netplans"), 105);
    setWindowTitle(QStringLiteral("Pred/Succ Netplan"));
    m_pred = LevelBox(999, QString(), this);
    m_succ = LevelBox(999, QString(), this);
    auto row = [this](QSpinBox* box) {
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(new QLabel(QStringLiteral("(0 - 999)"), this));
        return line;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Predecessor level"), row(m_pred));
    form->addRow(QStringLiteral("Successor level"), row(m_succ));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
}

int CPredSuccNetplan::PredLevel() const { return m_pred->value(); }
int CPredSuccNetplan::SuccLevel() const { return m_succ->value(); }
