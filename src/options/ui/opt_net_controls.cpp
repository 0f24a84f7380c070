#include "options/ui/opt_net_controls.h"

#include "netplan/ui/net_field_dialogs.h"
#include "toolkit/colour_names.h"
#include "toolkit/owner_drawn_combos.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

CLevelEdit::CLevelEdit(int low, int high, QWidget* parent) : QAbstractSpinBox(parent), m_low(low), m_high(high)
{
    setButtonSymbols(UpDownArrows);
    setCorrectionMode(CorrectToPreviousValue);
    const int digits = int(QString::number(high).size()) + 1;
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 40);
}

QString CLevelEdit::Text() const { return lineEdit()->text(); }
void CLevelEdit::SetText(const QString& text) { lineEdit()->setText(text); }

void CLevelEdit::stepBy(int steps)
{
    bool ok = false;
    const int value = Text().trimmed().toInt(&ok);
    SetText(QString::number(std::clamp(ok ? value + steps : m_low, m_low, m_high)));
}

QAbstractSpinBox::StepEnabled CLevelEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : StepUpEnabled | StepDownEnabled;
}

namespace netopt::ui {

void FillColours(CColorComboBox& list, int colour) { CQoTools::FillColorCombo(list, colour, false, false); }

int SelectedColour(const CColorComboBox& list)
{
    return list.currentIndex() < 0 ? -1 : list.ColorAt(list.currentIndex());
}

QPushButton* EllipsisButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return button;
}

QGroupBox* Group(const QString& title, QWidget* parent) { return new QGroupBox(title, parent); }

void EnableAll(const std::vector<QWidget*>& controls, bool enable, bool locked)
{
    for (QWidget* control : controls)
        control->setEnabled(enable && !locked);
}

}  // namespace netopt::ui
