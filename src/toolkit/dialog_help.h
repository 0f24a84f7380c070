#pragma once
// F1 everywhere: windows declare their help topic (topic name, context number) and one application-wide key
// handler opens the nearest declared topic through the opener that the main window registers. F1 where no
// topic applies opens the contents.

#include <QString>

#include <functional>

class QWidget;

struct HelpTopic {
    QString topic;  // empty: the contents
    int context = 0;  // the compiled help's context number
};

void SetDialogHelp(std::function<void(const QString& topic, int context)> opener);
// Opens the topic now (an empty topic: the contents).
void OpenDialogHelp(const QString& topic, int context);
// F1 in the widget and its children opens the topic, unless a child declares its own.
void InstallHelp(QWidget* widget, const QString& topic, int context);
// The same for a widget whose topic follows its state (the active view, the page shown).
void InstallHelp(QWidget* widget, std::function<HelpTopic()> current);
// Installs the F1 handling once for the application: the nearest declared topic from the focus widget up to
// its window; else what the window answers itself; else the contents.
void InstallHelpKey();
