#pragma once
// The window of a script document: the script editor over the whole view, coloured and with keyword
// completion, and the commands of the ribbon's Script category: clipboard and undo, find and replace,
// Unmark, the variable set and its manager, Check and Run. A check parses the editor's text; a run also
// executes it, with the user's own connection set aside and given back afterwards; both mark the lines whose
// statements had errors or warnings. What needs the program above comes in through ScriptViewServices.

#include "batch/bif_parser.h"
#include "batch/ui/bif_document.h"
#include "batch/ui/bif_edit_ctrl.h"
#include "batch/ui/bif_find_dialog.h"
#include "batch/ui/bif_var_set.h"
#include "batch/ui/window_script_host.h"
#include "toolkit/view_host.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <set>

class BifHighlighter;

struct ScriptViewServices {
    // The ribbon's variable-set list: its current item ("  <Not selected>  " for none) and its refill.
    std::function<QString()> currentVariableSet;
    std::function<void()> refreshVariableSets;
    // The user settings' variable sets, and their replacement (saved at once).
    std::function<BifVarSets()> variableSets;
    // The sets and the names (upper case) of the variables among them that hold passwords.
    std::function<void(const BifVarSets&, const std::set<QString>& secrets)> storeVariableSets;
    // The main window's output pane shown, with its log page cleared.
    std::function<void()> showOutput;
    // The user's logon, lent to a run and given back after it.
    std::function<ScriptLogon()> takeLogon;
    std::function<void(ScriptLogon)> giveLogon;
    WindowScriptServices host;
    // The main window, disabled while the find dialog is open; and F1.
    std::function<QWidget*()> mainWindow;
    std::function<void(const QString& topic)> help;
    QChar csvSeparator = QLatin1Char(';');
};

class CQorinBifView : public QObject, public DocumentView {
    Q_OBJECT
public:
    CQorinBifView(std::unique_ptr<CQorinDocBif> document, ViewHost& host, ScriptViewServices services);
    ~CQorinBifView() override;

    CBifEditCtrl& Editor() const { return *m_editor; }
    CQorinDocBif& Document() const { return *m_document; }
    bool MarkersShown() const { return m_markersShown; }

    // DocumentView.
    QWidget* Widget() override { return m_editor.get(); }
    int Kind() const override { return KindScript; }
    QString Title() const override { return m_document->m_strTitle; }
    QIcon Icon() const override;
    QString HelpTopic() const override { return QStringLiteral("hlp_ui_ribbon_script"); }
    QString RibbonCategory() const override { return QStringLiteral("&Script"); }
    int ObjectNumber() const override { return m_number; }
    bool QueryClose() override { return SaveModified(); }
    void Activated() override;
    bool HandlesCommand(const QString& id) const override;
    CommandState CommandStatus(const QString& id) const override;
    void RunCommand(const QString& id) override;

    // Parses the editor's text with the chosen set's variables and marks the lines; the parse result.
    bool CheckScript();
    // Parses and, when that succeeds, runs the text; the run's result.
    bool RunScript(const QString& variableSet = {});
    // With reset, markers shown starts again; errors win over warnings on a line.
    void MarkErrors(const CBifParser& parser, bool reset);
    void Unmark();

    // Find (replace false) or replace; an open dialog only takes the focus.
    void OpenFindDialog(bool replace);
    CBifEditFindDlg* FindDialog() const { return m_find; }
    // The selection without line breaks (tabs as blanks), else the word at the caret.
    QString GetFindText() const;
    bool FindOrReplace(const QString& text, bool replace, bool replaceAll, CBifEditCtrl::FindFlags flags);

    // Asks to save a modified script: false keeps it open.
    bool SaveModified();
    bool DoSave(QString path);
    void OpenVariableManager();
    void Print(bool preview);

    // Shared by all script views.
    static QString& LastFindText();
    static QString& LastReplaceText();
    static CBifEditCtrl::FindFlags& LastFlags();

private:
    CBifParser::Variables ChosenVariables(const QString& setName) const;
    void UpdateTitle();
    void OnFindRequest(int request);

    std::unique_ptr<CQorinDocBif> m_document;
    ViewHost& m_host;
    ScriptViewServices m_services;
    int m_number;
    std::unique_ptr<CBifEditCtrl> m_editor;
    BifHighlighter* m_highlighter;
    QPointer<CBifEditFindDlg> m_find;
    bool m_markersShown = false;
    bool m_lockMainWindow = true;
};
