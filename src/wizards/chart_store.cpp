#include "wizards/chart_store.h"

#include "wizards/wizard_texts.h"

#include "foundation/message_boxes.h"

namespace chart_store {

QString OverwriteQuestion()
{
    return QStringLiteral("There already exists a chart with the same name. Do you want to overwrite it?");
}

bool AskOverwrite()
{
    return CQoTools::MessageBoxQuestion(OverwriteQuestion(), MessageStyle::IconQuestion + MessageStyle::YesNo) ==
        MessageButton::Yes;
}

WizardCheck CheckOptions(bool legendChosen, const QString& fontSize, bool editing, const QString& name)
{
    if (!legendChosen)
        return WizardFault {WizardText::NoLegendPosition(), 1235};
    if (fontSize.isEmpty())
        return WizardFault {WizardText::NoFontSize(), 1172};
    if (editing && name.isEmpty())
        return WizardFault {WizardText::EmptyEditedName(), 1081};
    return std::nullopt;
}

}  // namespace chart_store
