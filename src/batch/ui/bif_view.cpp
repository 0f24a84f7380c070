#include "batch/ui/bif_view.h"

#include "batch/script_run.h"
#include "batch/ui/bif_find_dialog.h"
#include "batch/ui/bif_highlighter.h"

#include "foundation/last_values.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "toolkit/icons.h"
#include "toolkit/printing.h"
#include "toolkit/result_data.h"

#include <QKeyEvent>

namespace {

// Every variable of the sets, as one list of names and values.
CBifParser::Variables Flattened(const BifVarSets& sets)
{
    CBifParser::Variables all;
    for (const auto& [set, variables] : sets)
        for (const auto& [name, value] : variables)
            all[name] = value;
    return all;
}

const QColor kWarningText(0, 0, 255), kWarningBack(234, 234, 255);
const QColor kErrorText(255, 0, 0), kErrorBack(255, 234, 225);

const QStringList& ViewCommands()
{
    static const QStringList ids {"ID_SCRIPT_PASTE", "ID_SCRIPT_CUT", "ID_SCRIPT_COPY", "ID_SCRIPT_SELECT_ALL",
        "ID_SCRIPT_UNDO", "ID_SCRIPT_REDO", "ID_SCRIPT_FIND", "ID_SCRIPT_REPLACE", "ID_SCRIPT_UNMARK",
        "ID_SCRIPT_VARIABLE_SET", "ID_SCRIPT_VARIABLE_MANAGER", "ID_SCRIPT_CHECK", "ID_SCRIPT_RUN", "ID_FILE_SAVE",
        "ID_FILE_SAVE_AS", "ID_PRINT", "ID_FILE_PRINT_PREVIEW"};
    return ids;
}

// Ctrl+F and Ctrl+H open the dialogs before the editor sees the keys; Ctrl+Y redoes, which the platform's
// own bindings leave to Ctrl+Shift+Z on some desktops.
class ViewKeys : public QObject {
public:
    explicit ViewKeys(CQorinBifView& view) : QObject(&view), m_view(view) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::ControlModifier)
            return false;
        if (key->key() == Qt::Key_Y) {
            if (m_view.Editor().IsRedoPossible())
                m_view.Editor().redo();
            return true;
        }
        if (m_view.Editor().document()->isEmpty())
            return false;
        if (key->key() == Qt::Key_F || key->key() == Qt::Key_H) {
            m_view.OpenFindDialog(key->key() == Qt::Key_H);
            return true;
        }
        return false;
    }

private:
    CQorinBifView& m_view;
};

}  // namespace

QString& CQorinBifView::LastFindText()
{
    static QString text;
    return text;
}

QString& CQorinBifView::LastReplaceText()
{
    static QString text;
    return text;
}

CBifEditCtrl::FindFlags& CQorinBifView::LastFlags()
{
    static CBifEditCtrl::FindFlags flags;
    return flags;
}

CQorinBifView::CQorinBifView(std::unique_ptr<CQorinDocBif> document, ViewHost& host, ScriptViewServices services)
    : m_document(std::move(document)),
      m_host(host),
      m_services(std::move(services)),
      m_number(NextObjectNumber()),
      m_editor(std::make_unique<CBifEditCtrl>())
{
    const QStringList keywords = CBifParser::GetKeywords();
    m_editor->SetIntelliSenseChars(CBifEditCtrl::GetIntelliSenseChars(keywords));
    m_editor->AddKeywords(keywords);
    m_editor->EnableIntelliSense(true);
    m_editor->installEventFilter(new ViewKeys(*this));
    // InitAll: the text, the caret at its start, an unmodified document, and the colours.
    m_editor->setPlainText(m_document->m_strText);
    m_editor->moveCursor(QTextCursor::Start);
    m_highlighter = new BifHighlighter(m_editor->document(), CBifParser::GetAllKeywords());
    m_editor->SetWordDelimiters(BifHighlighter::Delimiters());
    m_document->SetModifiedFlag(false);
    m_editor->document()->setModified(false);
    m_editor->setWindowTitle(Title());
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified != m_document->IsModified()) {
            m_document->SetModifiedFlag(modified);
            UpdateTitle();
        }
    });
    connect(m_editor.get(), &QPlainTextEdit::selectionChanged, this,
        [this] { m_host.Commands().Refresh(RefreshReason::Selection); });
    connect(m_editor.get(), &QPlainTextEdit::textChanged, this,
        [this] { m_host.Commands().Refresh(RefreshReason::Other); });
}

CQorinBifView::~CQorinBifView()
{
    if (m_find)
        m_find->close();
}

void CQorinBifView::UpdateTitle()
{
    m_editor->setWindowTitle(Title());
    m_host.Commands().Refresh(RefreshReason::Other);
}

QIcon CQorinBifView::Icon() const { return Icons::Get(QStringLiteral("file")); }

void CQorinBifView::Activated()
{
    m_host.ShowRibbonCategory(RibbonCategory());
    m_host.ClearLegend();
    m_host.SetStatusPanes({});
    m_editor->setFocus();
}

// Commands.

bool CQorinBifView::HandlesCommand(const QString& id) const { return ViewCommands().contains(id); }

CommandState CQorinBifView::CommandStatus(const QString& id) const
{
    const bool hasText = !m_editor->document()->isEmpty();
    if (id == QLatin1String("ID_SCRIPT_PASTE"))
        return {m_editor->IsPasteEnabled(), false};
    if (id == QLatin1String("ID_SCRIPT_CUT"))
        return {m_editor->IsCutEnabled(), false};
    if (id == QLatin1String("ID_SCRIPT_COPY"))
        return {m_editor->IsCopyEnabled(), false};
    if (id == QLatin1String("ID_SCRIPT_SELECT_ALL") || id == QLatin1String("ID_SCRIPT_FIND") ||
        id == QLatin1String("ID_SCRIPT_REPLACE"))
        return {hasText, false};
    if (id == QLatin1String("ID_SCRIPT_UNDO"))
        return {m_editor->IsUndoPossible(), false};
    if (id == QLatin1String("ID_SCRIPT_REDO"))
        return {m_editor->IsRedoPossible(), false};
    if (id == QLatin1String("ID_SCRIPT_UNMARK"))
        return {m_markersShown, false};
    if (id == QLatin1String("ID_FILE_SAVE"))
        return {m_document->IsModified(), false};
    return {true, false};
}

void CQorinBifView::RunCommand(const QString& id)
{
    if (id == QLatin1String("ID_SCRIPT_PASTE"))
        m_editor->paste();
    else if (id == QLatin1String("ID_SCRIPT_CUT"))
        m_editor->cut();
    else if (id == QLatin1String("ID_SCRIPT_COPY"))
        m_editor->copy();
    else if (id == QLatin1String("ID_SCRIPT_SELECT_ALL"))
        m_editor->selectAll();
    else if (id == QLatin1String("ID_SCRIPT_UNDO"))
        m_editor->undo();
    else if (id == QLatin1String("ID_SCRIPT_REDO"))
        m_editor->redo();
    else if (id == QLatin1String("ID_SCRIPT_FIND") || id == QLatin1String("ID_SCRIPT_REPLACE"))
        OpenFindDialog(id == QLatin1String("ID_SCRIPT_REPLACE"));
    else if (id == QLatin1String("ID_SCRIPT_UNMARK"))
        Unmark();
    else if (id == QLatin1String("ID_SCRIPT_VARIABLE_SET")) {
        QString chosen = m_services.currentVariableSet ? m_services.currentVariableSet() : QString();
        CQoTools::WriteLastValue(QStringLiteral("bif"), QStringLiteral("current_set"),
            chosen == CBifVarSet::NotSelected() ? QString() : chosen);
    } else if (id == QLatin1String("ID_SCRIPT_VARIABLE_MANAGER"))
        OpenVariableManager();
    else if (id == QLatin1String("ID_SCRIPT_CHECK"))
        CheckScript();
    else if (id == QLatin1String("ID_SCRIPT_RUN"))
        RunScript();
    else if (id == QLatin1String("ID_FILE_SAVE"))
        DoSave(m_document->m_strPath);
    else if (id == QLatin1String("ID_FILE_SAVE_AS"))
        DoSave(QString());
    else if (id == QLatin1String("ID_PRINT") || id == QLatin1String("ID_FILE_PRINT_PREVIEW"))
        Print(id == QLatin1String("ID_FILE_PRINT_PREVIEW"));
    m_host.Commands().Refresh(RefreshReason::Other);
}

// Check and run.

CBifParser::Variables CQorinBifView::ChosenVariables(const QString& setName) const
{
    QString name = setName;
    if (name.isEmpty() && m_services.currentVariableSet)
        name = m_services.currentVariableSet();
    if (name.isEmpty() || name == CBifVarSet::NotSelected() || !m_services.variableSets)
        return {};
    const BifVarSets sets = m_services.variableSets();
    auto found = sets.find(name);
    return found == sets.end() ? CBifParser::Variables() : CBifParser::Variables(found->second);
}

bool CQorinBifView::CheckScript()
{
    if (m_services.showOutput)
        m_services.showOutput();
    Unmark();
    CBifParser parser(m_editor->toPlainText(), ChosenVariables({}), 0, nullptr);
    const bool ok = parser.StripComments() && parser.Parse();
    MarkErrors(parser, true);
    return ok;
}

bool CQorinBifView::RunScript(const QString& variableSet)
{
    if (m_services.showOutput)
        m_services.showOutput();
    Unmark();
    WindowScriptHost host(m_editor.get(), m_services.host);
    CBifParser parser(m_editor->toPlainText(), ChosenVariables(variableSet), 0, &host);
    if (!parser.StripComments() || HoldsNoStatement(parser) || !parser.Parse()) {
        MarkErrors(parser, true);
        return false;
    }
    MarkErrors(parser, true);
    // The run sets the user's logon aside and gives it back; here it is lent to the run's host for that.
    if (m_services.takeLogon)
        host.Logon() = m_services.takeLogon();
    const bool ok = ExecuteScript(parser, m_services.csvSeparator);
    if (m_services.giveLogon)
        m_services.giveLogon(std::move(host.Logon()));
    MarkErrors(parser, false);
    return ok;
}

void CQorinBifView::MarkErrors(const CBifParser& parser, bool reset)
{
    if (reset)
        m_markersShown = false;
    for (const auto& entry : parser.m_vecStatements) {
        const CBifCmd* statement = entry.second.get();
        const int line = statement->m_nLine;
        if (statement->m_nWarnings > 0) {
            m_editor->SetLineMarker(line, kWarningText, kWarningBack);
            m_markersShown = true;
        }
        if (statement->m_nErrors > 0) {
            m_editor->RemoveLineMarker(line);
            m_editor->SetLineMarker(line, kErrorText, kErrorBack);
            m_markersShown = true;
        }
    }
    m_host.Commands().Refresh(RefreshReason::Other);
}

void CQorinBifView::Unmark()
{
    m_editor->RemoveAllMarkers();
    m_markersShown = false;
    m_host.Commands().Refresh(RefreshReason::Other);
}

// Find and replace.

QString CQorinBifView::GetFindText() const
{
    const QTextCursor cursor = m_editor->textCursor();
    const QString selected = cursor.selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && !selected.contains(QLatin1Char('\n')))
        return QString(selected).replace(QLatin1Char('\t'), QLatin1Char(' '));
    return m_editor->WordAtCaret();
}

void CQorinBifView::OpenFindDialog(bool replace)
{
    if (m_find) {
        m_find->activateWindow();
        m_find->raise();
        m_find->setFocus();
        return;
    }
    LastFindText() = GetFindText();
    QWidget* main = m_services.mainWindow ? m_services.mainWindow() : m_editor->window();
    m_find = new CBifEditFindDlg(replace, LastFindText(), LastReplaceText(), LastFlags(), main);
    // While it is open the main window takes no input.
    if (m_lockMainWindow)
        m_find->setWindowModality(Qt::WindowModal);
    connect(m_find, &CBifEditFindDlg::requested, this,
        [this](CBifEditFindDlg::Request request) { OnFindRequest(int(request)); });
    connect(m_find, &QObject::destroyed, this, [this] {
        if (m_editor)
            m_editor->setFocus();
    });
    m_find->show();
}

void CQorinBifView::OnFindRequest(int request)
{
    if (!m_find)
        return;
    LastFindText() = m_find->FindWhat();
    LastReplaceText() = m_find->ReplaceWith();
    LastFlags() = m_find->Flags();
    const auto kind = CBifEditFindDlg::Request(request);
    FindOrReplace(LastFindText(), kind == CBifEditFindDlg::Request::Replace,
        kind == CBifEditFindDlg::Request::ReplaceAll, LastFlags());
    m_find->activateWindow();
}

bool CQorinBifView::FindOrReplace(const QString& text, bool replace, bool replaceAll, CBifEditCtrl::FindFlags flags)
{
    if (replaceAll)
        return m_editor->ReplaceAll(text, LastReplaceText(), flags) > 0;
    if (replace)
        return m_editor->ReplaceText(text, LastReplaceText(), flags);
    return m_editor->FindText(text, flags);
}

// Printing: the script's lines in the editor's font, with the title and page numbers.

void CQorinBifView::Print(bool preview)
{
    TextPrintSource source(
        CQorinDocBif::PlainTitle(Title()), m_editor->toPlainText().split(QLatin1Char('\n')), m_editor->font());
    if (preview) {
        ShowPrintPreview(source, m_editor.get());
        return;
    }
    const PrintOutcome outcome = PrintWithDialog(source, m_editor.get());
    if (!outcome.ok && !outcome.error.isEmpty())
        CQoTools::MessageBoxError(outcome.error);
}

// Saving.

bool CQorinBifView::SaveModified()
{
    if (!m_document->IsModified())
        return true;
    const int answer = CQoTools::InfoMessageBox(QStringLiteral("The script has been modified. Do you want to save it?"),
        MessageStyle::YesNoCancel + MessageStyle::IconQuestion);
    if (answer == MessageButton::Cancel)
        return false;
    if (answer == MessageButton::Yes)
        return DoSave(m_document->m_strPath);
    return true;
}

bool CQorinBifView::DoSave(QString path)
{
    if (path.isEmpty()) {
        FileChoice choice;
        choice.caption = QStringLiteral("Save As");
        choice.path =
            m_document->m_strPath.isEmpty() ? CQorinDocBif::PlainTitle(m_document->m_strTitle) : m_document->m_strPath;
        choice.filters = {QStringLiteral("Script (*.bif)")};
        choice.defaultSuffix = QStringLiteral("bif");
        path = Prompter::Process().ChooseSaveFile(choice);
        if (path.isEmpty())
            return false;
    }
    QString error;
    if (!m_document->Save(path, m_editor->toPlainText(), error)) {
        CQoTools::MessageBoxError(QStringLiteral("Failed to save the document. Please check the file name.\n") + error);
        return false;
    }
    m_editor->document()->setModified(false);
    m_document->SetModifiedFlag(false);
    UpdateTitle();
    return true;
}

// Variable sets.

void CQorinBifView::OpenVariableManager()
{
    QString current = m_services.currentVariableSet ? m_services.currentVariableSet() : QString();
    if (current == CBifVarSet::NotSelected())
        current.clear();
    const BifVarSets saved = m_services.variableSets ? m_services.variableSets() : BifVarSets();
    CBifVarSet dialog(
        current, saved, saved,
        [this](const BifVarSets& sets) {
            if (m_services.storeVariableSets)
                m_services.storeVariableSets(sets, PasswordVariables(m_editor->toPlainText(), Flattened(sets)));
            if (m_services.refreshVariableSets)
                m_services.refreshVariableSets();
        },
        m_editor.get());
    dialog.help = m_services.help;
    // The script's logon passwords, and every variable of the sets whose name says password.
    dialog.SetSecretNames(PasswordVariables(m_editor->toPlainText(), Flattened(saved)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString chosen = m_services.currentVariableSet ? m_services.currentVariableSet() : QString();
    CQoTools::WriteLastValue(
        QStringLiteral("bif"), QStringLiteral("current_set"), chosen == CBifVarSet::NotSelected() ? QString() : chosen);
}
