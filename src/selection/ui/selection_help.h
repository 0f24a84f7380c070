#pragma once
// F1 in the selection dialogs: the help opener that the main window registers (topic, context number).

#include <QString>

#include <functional>

class QWidget;

void SetSelectionHelp(std::function<void(const QString& topic, int context)> opener);
// F1 on the dialog opens its topic.
void InstallHelp(QWidget* dialog, const QString& topic, int context);
