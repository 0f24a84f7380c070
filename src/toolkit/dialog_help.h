#pragma once
// F1 in the dialogs of the lower layers: the help opener that the main window registers (topic, context
// number).

#include <QString>

#include <functional>

class QWidget;

void SetDialogHelp(std::function<void(const QString& topic, int context)> opener);
// F1 on the dialog opens its topic.
// Opens the topic now (windows whose topic changes, such as the pages of a wizard).
void OpenDialogHelp(const QString& topic, int context);
void InstallHelp(QWidget* dialog, const QString& topic, int context);
