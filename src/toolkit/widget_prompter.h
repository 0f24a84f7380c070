#pragma once
// The Prompter of a run with windows: message boxes and file dialogs over the active window. Every box is
// also written to the log as a "GUI message" line unless the caller logged it already.

#include "foundation/prompter.h"

class QWidget;

class WidgetPrompter : public Prompter {
public:
    int Ask(const MessageBoxRequest& request) override;
    QStringList ChooseOpenFiles(const FileChoice& choice) override;
    QString ChooseSaveFile(const FileChoice& choice) override;
    QString ChooseFolder(const QString& caption, const QString& folder) override;

    // The standard text of a standard button identifier ("OK", "&Yes", ...).
    static QString ButtonText(int id);
};
