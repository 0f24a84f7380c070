#include "foundation/message_boxes.h"

#include "foundation/catalogue.h"
#include "foundation/string_table.h"

namespace CQoTools {

namespace {

int Show(StringId caption, const QString& text, int style, bool log, const std::vector<PromptButton>& custom = {})
{
    MessageBoxRequest request = MessageBoxRequest::FromStyle(LoadResString(caption), text, style, custom);
    if (log)
        LogMessage(1006, {text});
    request.logged = true;  // written above, or a question, which is never logged
    return Prompter::Process().Ask(request);
}

}  // namespace

int InfoMessageBox(const QString& text, int style) { return Show(StringId::Information, text, style, true); }

int InfoMessageBoxButtons(const QString& text, const std::vector<PromptButton>& buttons)
{
    return Show(StringId::Information, text, MessageStyle::IconInformation, true, buttons);
}

void MessageBoxWarning(const QString& text) { Show(StringId::Warning, text, MessageStyle::IconWarning, true); }
void MessageBoxError(const QString& text, int style) { Show(StringId::Error, text, style, true); }
int MessageBoxQuestion(const QString& text, int style) { return Show(StringId::Question, text, style, false); }

}  // namespace CQoTools
