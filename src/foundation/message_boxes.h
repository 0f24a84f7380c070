#pragma once
// The program's four kinds of message box, each with its caption and, but for questions, its log line
// (information 1006) written before the box is shown. They reach the user through the process's prompter,
// so an unattended run logs them and takes the default answer.

#include "foundation/prompter.h"

#include <QString>

#include <vector>

namespace CQoTools {

int InfoMessageBox(const QString& text, int style = MessageStyle::IconInformation);
// An information box with OK and the given buttons, each returning its own identifier.
int InfoMessageBoxButtons(const QString& text, const std::vector<PromptButton>& buttons);
void MessageBoxWarning(const QString& text);
void MessageBoxError(const QString& text, int style = MessageStyle::IconError);
int MessageBoxQuestion(const QString& text, int style = MessageStyle::IconQuestion + MessageStyle::YesNo);

}  // namespace CQoTools
