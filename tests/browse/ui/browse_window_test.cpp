#include "browse/ui/browse_window.h"

#include "browse/highlighter_jcl.h"
#include "browse/ui/browse_edit_ctrl.h"
#include "config/user_records.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "toolkit/caption_bar.h"
#include "toolkit/printing.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

struct Answer {
    CTcpHPSayBrowseDsn dsn;
    ResultRows rows;
    explicit Answer(const QStringList& lines, int startLine = 1)
    {
        dsn.m_strDsn = QStringLiteral("USER.JCL");
        dsn.m_strMember = QStringLiteral("JOBA");
        dsn.m_nStartLine = startLine;
        for (int at = 0; at < lines.size(); ++at)
            rows.push_back(CTcpHPResultLine::FromString(
                QStringLiteral("%1   ").arg(at + 1, 8, 10, QLatin1Char('0')).toLatin1() + lines[at].toLatin1())
                               .release());
    }
    ~Answer() { DeleteRows(rows); }
};

QStringList Numbered(int count, const QString& text)
{
    QStringList lines;
    for (int n = 0; n < count; ++n)
        lines << text.arg(n);
    return lines;
}

// An open window that the test owns while it lives; closing deletes it.
struct Window {
    QPointer<CBrowse2> window;
    Window(const Answer& answer, const QString& language = QStringLiteral("JCL"), bool cut = false,
        BrowseServices services = {})
    {
        if (services.colours.empty())
            services.colours = DefaultHighlightColors();
        window = new CBrowse2(answer.dsn, nullptr, answer.rows, cut, language, std::move(services));
        window->resize(700, 500);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    ~Window() { delete window; }
    CBrowse2EditCtrl* editor() const { return window->Editor(); }
};

TEST(BrowseWindow, OpensAtTheStartLineAndTypingChangesNothing)
{
    const Answer answer(Numbered(100, QStringLiteral("//S%1 EXEC PGM=X")), 99);
    BrowseServices services;
    services.fontPoints = 28;  // the configured text font size, as large as it is
    Window w(answer, QStringLiteral("JCL"), false, std::move(services));
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Browse: USER.JCL(JOBA)"));
    EXPECT_EQ(w.editor()->font().pointSize(), 28);
    EXPECT_EQ(w.editor()->FirstVisibleLine(), 98);
    ASSERT_TRUE(w.editor()->Highlighter());
    const QString before = w.editor()->BrowseText();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    w.editor()->setFocus();
    QTest::keyClicks(w.editor(), QStringLiteral("abc"));
    QTest::keyClick(w.editor(), Qt::Key_Delete);
    QTest::keyClick(w.editor(), Qt::Key_Backspace);
    QTest::keyClick(w.editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.editor(), Qt::Key_Return);
    QTest::keyClick(w.editor(), Qt::Key_Escape);
    EXPECT_EQ(w.editor()->BrowseText(), before);
    EXPECT_EQ(w.editor()->toPlainText(), before);
    EXPECT_TRUE(w.window->isVisible()) << "Enter or Esc in the editor closed the window";
}

TEST(BrowseWindow, SearchStepsFromMatchLineToMatchLine)
{
    QStringList lines = Numbered(100, QStringLiteral("LINE %1"));
    lines[0] = lines[10] = lines[98] = QStringLiteral("A NEEDLE HERE");
    const Answer answer(lines, 50);
    Window w(answer, QStringLiteral("PLI"));
    EXPECT_FALSE(w.editor()->Highlighter());
    w.window->SearchField()->setFocus();
    QTest::keyClicks(w.window->SearchField(), QStringLiteral("needle "));
    EXPECT_TRUE(w.window->SearchButton()->isEnabled());
    QTest::keyClick(w.window->SearchField(), Qt::Key_Return);
    ASSERT_TRUE(w.window->isVisible()) << "Enter in the search field closed the window";
    EXPECT_EQ(w.editor()->Matches().lines, (std::vector<int> {0, 10, 98}));
    // The first match line after line 0 comes to the top.
    EXPECT_EQ(w.editor()->FirstVisibleLine(), 10);
    EXPECT_FALSE(w.window->SearchButton()->isEnabled()) << "the same text again needs Enter";
    for (const int expected : {98, 98}) {
        QTest::keyClick(w.editor(), Qt::Key_F3);
        EXPECT_EQ(w.editor()->FirstVisibleLine(), expected);
    }
    w.window->findChild<QPushButton*>(QStringLiteral("previous"))->click();
    EXPECT_EQ(w.editor()->FirstVisibleLine(), 10);
    // Marked characters keep their offsets.
    const int first = w.editor()->Matches().ranges.front().first;
    EXPECT_EQ(w.editor()->BrowseText().mid(first, 6), QStringLiteral("NEEDLE"));
    EXPECT_TRUE(w.editor()->IsMarked(first + 5));
    EXPECT_FALSE(w.editor()->IsMarked(first + 6));
}

TEST(BrowseWindow, SearchWithoutMatchSaysSoAndClearsTheMarks)
{
    const Answer answer({QStringLiteral("ONE"), QStringLiteral("TWO")});
    Window w(answer);
    qorin::test::ScriptedPrompter prompter {1};
    w.window->SearchField()->setText(QStringLiteral("three"));
    w.window->OnSearch();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("No match has been found."));
    EXPECT_TRUE(w.editor()->Matches().ranges.empty());
    EXPECT_TRUE(w.window->SearchButton()->isEnabled());
}

TEST(BrowseWindow, SaveWritesCrLfLinesAndAFailedWriteIsBox159)
{
    const qorin::test::TempDir dir;
    const Answer answer({QStringLiteral("A"), QString(), QStringLiteral("B"), QString()});
    Window w(answer);
    const QString path = QString::fromStdString(dir.file("saved.txt"));
    qorin::test::ScriptedPrompter prompter {QStringList {path}};
    w.window->OnSaveAs();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\r\n \r\nB\r\n"));
    prompter.Add(1);
    EXPECT_FALSE(w.window->SaveTo(QStringLiteral("/dev/full")));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("The file can't be opened."));
}

TEST(BrowseWindow, CopiesAndPrintsToPdf)
{
    const qorin::test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("browse.pdf"));
    int printed = 0;
    BrowseServices services;
    services.print = [&](PrintSource& source, const QString&, QWidget*) { printed = PrintToPdf(source, pdf).pages; };
    const Answer answer(Numbered(150, QStringLiteral("//* LINE %1")));
    Window w(answer, QString(), true, std::move(services));
    ASSERT_TRUE(w.window->MessageBar());
    EXPECT_TRUE(w.window->MessageBar()->isVisible());
    w.window->OnCopy(CBrowse2::CopyFileName);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("USER.JCL(JOBA)"));
    w.window->OnCopy(CBrowse2::CopyAll);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("//* LINE 0\r\n//* LINE 1\r\n")));
    w.window->OnPrint(CBrowse2::PrintSelected);
    EXPECT_EQ(printed, 0) << "nothing selected, nothing printed";
    w.window->OnPrint(CBrowse2::PrintAll);
    EXPECT_GE(printed, 2);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(BrowseEditor, ColoursShownLinesByClassAndKeepsTheTextAsGiven)
{
    CBrowse2EditCtrl editor;
    editor.SetColourMap(DefaultHighlightColors());
    const QString text =
        QStringLiteral("//S1 EXEC PGM=X\n//* A\rB\u00A0C\n") + QStringLiteral("//* NOTE\n").repeated(2000);
    editor.SetBrowseText(text);
    editor.resize(500, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.HighlightJcl();
    ASSERT_TRUE(editor.Highlighter());
    EXPECT_EQ(editor.CharColour(0), QColor(0, 164, 0));  // Label
    EXPECT_EQ(editor.CharColour(5), QColor(255, 0, 0));  // Statement
    EXPECT_FALSE(editor.CharColour(10).isValid()) << "black Parameter keeps the default colour";
    // The row's CR shows as one placeholder, so lines and offsets stay; the own text keeps it and U+00A0.
    EXPECT_EQ(editor.document()->blockCount(), 2003);
    EXPECT_EQ(editor.BrowseText(), text);
    const QTextBlock shown = editor.document()->firstBlock();
    EXPECT_FALSE(shown.layout()->formats().isEmpty());
    const QTextBlock far = editor.document()->findBlockByNumber(1900);
    EXPECT_TRUE(far.layout()->formats().isEmpty()) << "lines out of sight are coloured when they come into view";
    editor.ShowLine(1900);
    EXPECT_EQ(editor.FirstVisibleLine(), 1900);
    QTest::keyClick(&editor, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(editor.FirstVisibleLine(), 1901);
    QTest::keyClick(&editor, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.FirstVisibleLine(), 1901);
    // A jump that scrolls without a scroll step still colours what comes into view.
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(editor.document()->lastBlock().previous().layout()->formats().isEmpty());
}

TEST(BrowseEditor, DropsAHighlighterThatRecognisesTooLittle)
{
    CBrowse2EditCtrl editor;
    editor.SetColourMap(DefaultHighlightColors());
    // One Label in ten counted tokens is exactly a tenth: kept; one in eleven is not.
    const QString tenth = QStringLiteral("//* C\n") + QStringLiteral("x\n").repeated(8) + QStringLiteral("x");
    editor.SetBrowseText(tenth);
    editor.HighlightJcl();
    EXPECT_TRUE(editor.Highlighter());
    editor.SetBrowseText(tenth + QStringLiteral("\nx"));
    editor.HighlightJcl();
    EXPECT_FALSE(editor.Highlighter());
    editor.SetBrowseText(QString());
    editor.HighlightCobol();
    EXPECT_FALSE(editor.Highlighter());
}

}  // namespace
