#pragma once
// Base of the option pages and the page protocol the options dialog drives them by: each page keeps a working
// copy of what it edits and a snapshot of what was last loaded or written. Check validates and completes the
// working copy (reporting an error itself), IsUnchanged compares it with the snapshot, CommitOriginal makes the
// snapshot equal to it, Write copies it into the configuration and saves the user's settings file.

#include "options/opt_general.h"
#include "options/opt_help.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

class CCfg;

// What the pages need of the program; the application fills it.
struct OptContext {
    CCfg& cfg;
    // Opens the help at a page's topic.
    std::function<void(const OptHelpTopic&)> help;
    // The main window's font, for the tree.
    QFont font;
    // A page has written its settings and saved them: the program refreshes the copies it keeps of them.
    // After the basic page this also switches the communication library's translation table.
    std::function<void(OptPage page)> written = {};
};

class COptPageBase : public QWidget {
    Q_OBJECT
public:
    COptPageBase(int templateId, OptPage kind, OptContext& context, QWidget* parent = nullptr);
    ~COptPageBase() override;

    virtual bool Check() = 0;
    virtual bool IsUnchanged() const = 0;
    virtual void CommitOriginal() = 0;
    virtual void Write() = 0;

    int TemplateId() const { return m_templateId; }
    OptPage Kind() const { return m_kind; }

protected:
    // For Check: without a fault true; else the fault's message box, the focus on its control, and false.
    bool Passes(const std::optional<OptFault>& fault);
    // Enter and Esc inside a page act on the options dialog: its OK and its Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    // F1 inside the page opens the page's own topic.
    bool event(QEvent* event) override;

    OptContext& m_context;

private:
    int m_templateId;
    OptPage m_kind;
};
