// The script view: check and run mark the lines of statements with errors and warnings, a run uses the
// chosen variable set and gives the user's logon and limits back, find and replace share their last texts,
// and the modified mark follows the editor and the saves.
#include "support/view_host.h"

#include "batch/ui/bif_find_dialog.h"
#include "batch/ui/bif_view.h"
#include "conversation/settings.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

const QColor kErrorBack(255, 234, 225), kWarningBack(234, 234, 255);

struct View {
    explicit View(const QString& text, ScriptViewServices services = {})
    {
        auto document = std::make_unique<CQorinDocBif>();
        document->m_strText = text;
        document->m_strTitle = "x.bif";
        view = std::make_unique<CQorinBifView>(std::move(document), frame, std::move(services));
    }
    CBifEditCtrl& Editor() const { return view->Editor(); }
    QuietViewHost frame;
    std::unique_ptr<CQorinBifView> view;
};

}  // namespace

TEST(ScriptView, CheckMarksErrorsOverWarnings)
{
    // Line 2 is an unknown statement (a warning); line 3 a logon without its value (an error).
    View v("exit\nfrobnicate\nlogon\nexit");
    EXPECT_FALSE(v.view->CheckScript());
    EXPECT_TRUE(v.view->MarkersShown());
    EXPECT_FALSE(v.Editor().HasMarker(0));
    EXPECT_EQ(v.Editor().MarkerBackground(1), kWarningBack);
    EXPECT_EQ(v.Editor().MarkerBackground(2), kErrorBack);
    EXPECT_TRUE(v.view->CommandStatus("ID_SCRIPT_UNMARK").enabled);
    v.view->RunCommand("ID_SCRIPT_UNMARK");
    EXPECT_FALSE(v.view->MarkersShown());
    EXPECT_FALSE(v.Editor().HasMarker(2));
}

TEST(ScriptView, RunWithAVariableSetGivesTheUserLogonAndLimitsBack)
{
    ConversationConfig() = ConversationSettings();
    ConversationConfig().maxRows = 777;
    ScriptLogon given;
    bool taken = false;
    ScriptViewServices services;
    services.currentVariableSet = [] { return QStringLiteral("Prod"); };
    services.variableSets = [] { return BifVarSets {{"Prod", {{"ROWS", "5"}}}}; };
    services.takeLogon = [&] {
        taken = true;
        ScriptLogon logon;
        logon.displayNames[7] = "MINE";
        return logon;
    };
    services.giveLogon = [&](ScriptLogon logon) { given = std::move(logon); };
    // The set's ROWS reaches the statement; an SQL request without a logon fails on line 3 and ends the run.
    View v("max_data_rows = ^ROWS^\nset_title = 'T'\nsql = 'select JOB from JOBS'\nexit", services);
    EXPECT_FALSE(v.view->RunScript());
    EXPECT_TRUE(taken);
    EXPECT_EQ(given.displayNames, (std::map<int, QString> {{7, "MINE"}}));
    EXPECT_EQ(ConversationConfig().maxRows, 777);
    EXPECT_FALSE(v.Editor().HasMarker(0));
    EXPECT_EQ(v.Editor().MarkerBackground(2), kErrorBack);
}

TEST(ScriptView, AScriptThatFailsToParseRunsNothing)
{
    bool taken = false;
    ScriptViewServices services;
    services.takeLogon = [&] {
        taken = true;
        return ScriptLogon();
    };
    View v("scan = 'A'\nexit", services);
    EXPECT_FALSE(v.view->RunScript());
    EXPECT_FALSE(taken);
    EXPECT_TRUE(v.view->MarkersShown());
    // Nor does text that holds no statement at all: another code page's bytes would run as unknown lines.
    View ebcdic(QString::fromLatin1("\x93\x96\x87\x96\x95@~@}\xd7}\n\xc5\xe7\xc9\xe3"), services);
    EXPECT_FALSE(ebcdic.view->RunScript());
    EXPECT_FALSE(taken);
}

TEST(ScriptView, FindTextIsTheOneLineSelectionOrTheWordAtTheCaret)
{
    View v("logon = 'A;B;C'\nexit\nend-scan");
    QTextCursor cursor = v.Editor().textCursor();
    cursor.setPosition(2);
    v.Editor().setTextCursor(cursor);
    EXPECT_EQ(v.view->GetFindText(), "logon");
    cursor.setPosition(9);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    v.Editor().setTextCursor(cursor);
    EXPECT_EQ(v.view->GetFindText(), "A;B;C");
    cursor.setPosition(2);
    cursor.setPosition(18, QTextCursor::KeepAnchor);
    v.Editor().setTextCursor(cursor);
    EXPECT_EQ(v.view->GetFindText(), "exit");
    cursor.setPosition(26);  // a "-" does not end a script word
    v.Editor().setTextCursor(cursor);
    EXPECT_EQ(v.view->GetFindText(), "end-scan");
}

TEST(ScriptView, ReplaceDialogReplacesEveryMatchAndIsOpenedOnce)
{
    QWidget main;
    ScriptViewServices services;
    services.mainWindow = [&] { return &main; };
    View v("sql = 'a'\nSQL = 'b'\nexit", services);
    CQorinBifView::LastFlags() = {};
    v.view->OpenFindDialog(true);
    CBifEditFindDlg* dialog = v.view->FindDialog();
    ASSERT_NE(dialog, nullptr);
    v.view->OpenFindDialog(false);
    EXPECT_EQ(v.view->FindDialog(), dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->findChild<QLineEdit*>("find_what")->setText("sql");
    dialog->findChild<QLineEdit*>("replace_with")->setText("logon");
    dialog->findChild<QPushButton*>("replace_all")->click();
    EXPECT_EQ(v.Editor().toPlainText(), "logon = 'a'\nlogon = 'b'\nexit");
    EXPECT_EQ(CQorinBifView::LastReplaceText(), "logon");
    dialog->close();
}

// The dialog starts from the text at the caret as it is: an empty line gives an empty text, not the last one.
TEST(ScriptView, FindStartsFromTheCaretsTextEvenWhenItIsEmpty)
{
    QWidget main;
    ScriptViewServices services;
    services.mainWindow = [&] { return &main; };
    View v("exit\n\nexit", services);
    CQorinBifView::LastFindText() = "logon";
    QTextCursor cursor = v.Editor().textCursor();
    cursor.setPosition(5);
    v.Editor().setTextCursor(cursor);
    v.view->OpenFindDialog(false);
    ASSERT_NE(v.view->FindDialog(), nullptr);
    EXPECT_EQ(CQorinBifView::LastFindText(), "");
    EXPECT_EQ(v.view->FindDialog()->findChild<QLineEdit*>("find_what")->text(), "");
    v.view->FindDialog()->close();
}

TEST(ScriptView, ModifiedMarkFollowsEditsAndSaves)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.path()) + "/s.bif";
    View v("exit");
    EXPECT_EQ(v.view->Title(), "x.bif");
    v.Editor().appendPlainText(QStringLiteral("// ") + QChar(0xe9));
    EXPECT_EQ(v.view->Title(), "x.bif *");
    EXPECT_TRUE(v.view->CommandStatus("ID_FILE_SAVE").enabled);
    ASSERT_TRUE(v.view->DoSave(path));
    EXPECT_EQ(v.view->Title(), "x.bif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("exit\r\n// \xe9"));
    CQorinDocBif loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.m_strText, v.Editor().toPlainText());
}

TEST(ScriptView, ClosingAModifiedScriptAsks)
{
    View v("exit");
    v.Editor().appendPlainText("exit");
    ScriptedPrompter prompter {MessageButton::Cancel, MessageButton::No};
    EXPECT_FALSE(v.view->QueryClose());
    EXPECT_TRUE(v.view->QueryClose());
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, "The script has been modified. Do you want to save it?");
}
