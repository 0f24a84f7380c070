#include "foundation/prompter.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"

#include <atomic>

namespace {

std::atomic<Prompter*> g_prompter = nullptr;

std::vector<int> StandardButtons(int set)
{
    using namespace MessageButton;
    switch (set) {
    case MessageStyle::OkCancel:
        return {Ok, Cancel};
    case MessageStyle::AbortRetryIgnore:
        return {Abort, Retry, Ignore};
    case MessageStyle::YesNoCancel:
        return {Yes, No, Cancel};
    case MessageStyle::YesNo:
        return {Yes, No};
    case MessageStyle::RetryCancel:
        return {Retry, Cancel};
    default:
        return {Ok};
    }
}

MessageIcon IconOf(int style)
{
    switch (style & 0xF0) {
    case MessageStyle::IconError:
        return MessageIcon::Error;
    case MessageStyle::IconQuestion:
        return MessageIcon::Question;
    case MessageStyle::IconWarning:
        return MessageIcon::Warning;
    case MessageStyle::IconInformation:
        return MessageIcon::Information;
    default:
        return MessageIcon::None;
    }
}

}  // namespace

MessageBoxRequest MessageBoxRequest::FromStyle(
    const QString& caption, const QString& text, int style, const std::vector<PromptButton>& custom)
{
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = IconOf(style);
    for (int id : StandardButtons(style & 0x0F))
        request.buttons.push_back({id, {}});
    request.buttons.insert(request.buttons.end(), custom.begin(), custom.end());
    const size_t index = (style & 0xF00) >> 8;
    request.defaultButton = request.buttons[index < request.buttons.size() ? index : 0].id;
    return request;
}

Prompter& Prompter::Process()
{
    static LoggingPrompter unattended;
    Prompter* prompter = g_prompter.load();
    return prompter ? *prompter : unattended;
}

void Prompter::SetProcess(Prompter* prompter) { g_prompter = prompter; }

int LoggingPrompter::Ask(const MessageBoxRequest& request)
{
    if (!request.logged)
        LogMessage(1006, {request.text});
    return request.defaultButton;
}

QStringList LoggingPrompter::ChooseOpenFiles(const FileChoice& choice)
{
    LogMessage(1006, {choice.caption});
    return {};
}

QString LoggingPrompter::ChooseSaveFile(const FileChoice& choice)
{
    LogMessage(1006, {choice.caption});
    return {};
}

QString LoggingPrompter::ChooseFolder(const QString& caption, const QString&)
{
    LogMessage(1006, {caption});
    return {};
}
