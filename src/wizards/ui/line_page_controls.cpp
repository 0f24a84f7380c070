#include "wizards/ui/line_page_controls.h"

#include "foundation/message_boxes.h"
#include "toolkit/owner_drawn_combos.h"

#include <QWidget>

namespace linewizard {

QComboBox* TextList(QWidget* parent, int id, const QStringList& texts)
{
    auto* list = Named(new QComboBox(parent), id);
    list->addItems(texts);
    list->setCurrentIndex(-1);
    return list;
}

void Choose(QComboBox* list, int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); }

std::optional<int> ColourOf(const CColorComboBox* list)
{
    const int index = list->currentIndex();
    return index < 0 ? std::nullopt : std::optional<int>(list->ColorAt(index));
}

void ChooseColour(CColorComboBox* list, std::optional<int> colour)
{
    if (colour)
        list->SelectColor(*colour);
    else
        list->setCurrentIndex(-1);
}

void OnColourActivated(CColorComboBox* list, int index)
{
    ChooseCustomColourAt(*list, index, list->count() - 1, list->window());
}

void ShowFault(QWidget* page, const Fault& fault)
{
    if (!fault.text.isEmpty())
        CQoTools::MessageBoxError(fault.text);
    if (fault.control)
        if (auto* control = page->findChild<QWidget*>(QString::number(fault.control)))
            control->setFocus();
}

}  // namespace linewizard
