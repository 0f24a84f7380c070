#include "wizards/chart_store.h"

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

}  // namespace chart_store
