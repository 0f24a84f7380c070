#pragma once
// The help launcher: F1 anywhere asks it for a topic, the Help command for the contents. It opens the help
// file of the configured form through the program's opener. A help that cannot be opened (no viewer, a viewer
// that ends with an error, no file) is traced and said in a box with the page to open by hand.

#include "shell/help_topics.h"

#include <QString>

class QWidget;

class CHelp {
public:
    CHelp(const QString& kind, const QString& file);
    void ShowTopic(const QString& topic, int context = 0);
    void ShowContents();
    QString Kind() const { return m_files.kind; }
    QString File() const { return m_files.file; }

    // The PDF at its start; HTML pages at the topic's page (the start page without one).
    void ShowPDF(const QString& topic);
    void ShowHTML(const QString& topic);

private:
    bool Open(const QString& topic);
    help::Files m_files;
};

// The program's launcher, set at start; without one F1 does nothing.
void SetHelp(CHelp* help);
// Sets the launcher and routes every window's F1 to it (null: none).
void UseHelp(CHelp* help);

// A launcher for a stretch of the run without the main frame (the first start, a batch window).
class ScopedHelp {
public:
    ScopedHelp(const QString& helpFormat, const QString& programFolder);
    ~ScopedHelp();
    ScopedHelp(const ScopedHelp&) = delete;
    ScopedHelp& operator=(const ScopedHelp&) = delete;

private:
    CHelp m_help;
};
CHelp* GetHelp();
void ShowHelpTopic(const QString& topic);
// F1 in the widget (and its children) shows the topic.
void AddHelpKey(QWidget* widget, const char* topic);
