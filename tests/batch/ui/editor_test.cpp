// The script editor: completion by the letter typed at a line's start, markers, find and replace, and the
// right Shift + Delete cut.
#include "batch/bif_parser.h"
#include "batch/ui/bif_edit_ctrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Editor {
    Editor()
    {
        const QStringList keywords = CBifParser::GetKeywords();
        edit.SetIntelliSenseChars(CBifEditCtrl::GetIntelliSenseChars(keywords));
        edit.AddKeywords(keywords);
        edit.EnableIntelliSense(true);
        edit.resize(400, 300);
        edit.show();
        edit.setFocus();
    }
    CBifEditCtrl edit;
};

}  // namespace

TEST(ScriptEditor, TriggerCharactersAreTheKeywordsFirstLettersInBothCases)
{
    EXPECT_EQ(CBifEditCtrl::GetIntelliSenseChars(CBifParser::GetKeywords()), "ACEGHILMOPSTUVaceghilmopstuv");
}

TEST(ScriptEditor, OffersKeywordsOnlyForTheFirstLetterOfALineInItsCase)
{
    const QStringList lower = {
        "line_chart", "link", "lncmd_exec", "lncmd_exec_scan", "load_pred", "load_succ", "logon", "loop_condition"};
    QStringList upper;
    for (const QString& keyword : lower)
        upper << keyword.toUpper();
    struct Case {
        const char* before;
        const char* typed;
        QStringList offered;
    } cases[] = {{"", "l", lower}, {"   ", "l", lower}, {"", "L", upper}, {"sql ", "l", {}}, {"", "b", {}}};
    for (const Case& c : cases) {
        Editor editor;
        editor.edit.setPlainText(QString::fromLatin1(c.before));
        editor.edit.moveCursor(QTextCursor::End);
        QTest::keyClicks(&editor.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor.edit.FillIntelliSenseList(), c.offered) << c.before << c.typed;
        EXPECT_EQ(editor.edit.Completer()->popup()->isVisible(), !c.offered.isEmpty()) << c.before << c.typed;
    }
}

TEST(ScriptEditor, ChoosingAnEntryReplacesTheTypedLetters)
{
    Editor editor;
    editor.edit.setPlainText("exit");
    editor.edit.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&editor.edit, "lo");
    ASSERT_TRUE(editor.edit.Completer()->popup()->isVisible());
    QTest::keyClick(editor.edit.Completer()->popup(), Qt::Key_Return);
    EXPECT_EQ(editor.edit.toPlainText(), "load_predexit");
}

TEST(ScriptEditor, FindsAndReplaces)
{
    Editor editor;
    editor.edit.setPlainText("scan = 'A'\nSCAN = 'B'\nrescan\nend-scan");
    editor.edit.moveCursor(QTextCursor::Start);
    CBifEditCtrl::FindFlags whole {true, true, false};
    EXPECT_TRUE(editor.edit.FindText("scan", whole));
    EXPECT_EQ(editor.edit.textCursor().blockNumber(), 0);
    EXPECT_TRUE(editor.edit.ReplaceText("scan", "loop", whole));
    EXPECT_EQ(editor.edit.textCursor().blockNumber(), 1);
    EXPECT_EQ(editor.edit.ReplaceAll("scan", "x", {true, false, true}), 2);
    EXPECT_EQ(editor.edit.toPlainText(), "loop = 'A'\nSCAN = 'B'\nrex\nend-x");
    editor.edit.undo();
    EXPECT_EQ(editor.edit.toPlainText(), "loop = 'A'\nSCAN = 'B'\nrescan\nend-scan");
    EXPECT_FALSE(editor.edit.FindText("nothing", {}));
}

TEST(ScriptEditor, MarkersStayOnTheirLinesUntilRemoved)
{
    Editor editor;
    editor.edit.setPlainText("a\nb\nc");
    editor.edit.SetLineMarker(1, Qt::blue, QColor(234, 234, 255));
    editor.edit.SetLineMarker(1, Qt::red, QColor(255, 234, 225));
    EXPECT_EQ(editor.edit.MarkerBackground(1), QColor(255, 234, 225));
    EXPECT_EQ(editor.edit.extraSelections().size(), 2);
    editor.edit.RemoveAllMarkers();
    EXPECT_FALSE(editor.edit.HasMarker(1));
    EXPECT_TRUE(editor.edit.extraSelections().isEmpty());
}

TEST(ScriptEditor, RightShiftDeleteCutsTheSelection)
{
    Editor editor;
    editor.edit.setPlainText("exit");
    editor.edit.selectAll();
    QApplication::clipboard()->clear();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 62, 0xffe2, 0);
    QApplication::sendEvent(&editor.edit, &shift);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier, 119, 0xffff, 0);
    QApplication::sendEvent(&editor.edit, &del);
    EXPECT_EQ(editor.edit.toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "exit");
    // Without a selection the key goes on to the editor's own handling.
    editor.edit.setPlainText("ab");
    editor.edit.moveCursor(QTextCursor::Start);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 119, 0xffff, 0);
    QApplication::sendEvent(&editor.edit, &again);
    EXPECT_EQ(editor.edit.toPlainText(), "b");
}
