#pragma once
// The small things every page of the line wizard does with its controls: name them by their control ids (so
// that tests find them and the focus can be put on them), fill and read lists with "no selection", and show a
// refused input with its message and the focus on its control.

#include "wizards/line_wizard_records.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <optional>

class CColorComboBox;
class QWidget;

namespace linewizard {

template <class W> W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// A plain list of texts, nothing selected; an index of -1 selects nothing.
QComboBox* TextList(QWidget* parent, int id, const QStringList& texts);
void Choose(QComboBox* list, int index);

// The colour of the chosen entry, none without a choice; a colour not listed lands in "Custom...".
std::optional<int> ColourOf(const CColorComboBox* list);
void ChooseColour(CColorComboBox* list, std::optional<int> colour);
// After the user picked an entry: "Custom..." (the last) opens the colour dialog.
void OnColourActivated(CColorComboBox* list, int index);

// The message box and the focus for a refused input; an empty text shows no box.
void ShowFault(QWidget* page, const Fault& fault);

}  // namespace linewizard
