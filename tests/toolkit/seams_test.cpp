#include "fixtures.h"

#include "foundation/caption_bar.h"
#include "foundation/settings.h"
#include "support/temp_dir.h"
#include "toolkit/caption_bar.h"
#include "toolkit/icons.h"
#include "toolkit/opener.h"
#include "toolkit/ribbon.h"
#include "toolkit/themes.h"
#include "toolkit/widget_prompter.h"
#include "toolkit/windows_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using qorin::test::TempDir;

TEST(Themes, EveryThemeIsReadable)
{
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.name.toStdString());
        EXPECT_GE(Contrast(theme.text, theme.window), 7.0);
        EXPECT_GE(Contrast(theme.text, theme.base), 7.0);
        EXPECT_GE(Contrast(theme.text, theme.panel), 7.0);
        ApplyTheme(theme);
        const QPalette p = QApplication::palette();
        EXPECT_GE(Contrast(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), 3.0);
        EXPECT_GE(Contrast(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Base)), 2.5);
        for (char letter : {'R', 'B', 'G', 'K'})
            EXPECT_GE(Contrast(LogColour(letter), theme.base), 4.5) << letter;
    }
    EXPECT_EQ(Themes().size(), 16u);
    ApplyTheme(Themes().front());
}

TEST(Themes, ColoursTheProgramChoseReadOnEveryTheme)
{
    // Dark blue keywords and dark red variables of the script editor, as examples of such colours.
    for (const QColor chosen : {QColor(0, 50, 209), QColor(128, 0, 0), QColor(0, 128, 0)})
        for (const Theme& theme : Themes()) {
            const QColor shown = ReadableOn(chosen, theme.base);
            EXPECT_GE(Contrast(shown, theme.base), 4.5) << theme.name.toStdString();
            if (!theme.dark) {
                EXPECT_EQ(shown, chosen) << theme.name.toStdString();  // a colour that reads stays
            }
        }
}

TEST(Themes, DarkThemesFrameCheckBoxesVisibly)
{
    // The pixels of a check box's frame on the dialog's window colour.
    auto frameContrast = [](const Theme& theme) {
        ApplyTheme(theme);
        QCheckBox box(QStringLiteral("Change password"));
        box.resize(box.sizeHint());
        const QImage image = box.grab().toImage();
        double best = 1;
        for (int x = 0; x < image.width() / 3; ++x)
            best = std::max(best, Contrast(image.pixelColor(x, image.height() / 2), theme.window));
        return best;
    };
    for (const Theme& theme : Themes())
        if (theme.dark) {
            EXPECT_GE(frameContrast(theme), 2.0) << theme.name.toStdString();
        }
    ApplyTheme(Themes().front());
}

// A disabled edit takes the dialog's fill, and on a dark window a fainter frame than an enabled one, so it
// never looks as if it took typing; its greyed text still reads.
TEST(Themes, DisabledEditsLookDisabledInEveryTheme)
{
    struct Shot {
        QColor fill, frame;
    };
    auto shoot = [](bool enabled) {
        QLineEdit edit;
        edit.setEnabled(enabled);
        edit.resize(120, edit.sizeHint().height());
        const QImage image = edit.grab().toImage();
        return Shot {image.pixelColor(image.width() / 2, image.height() / 2), image.pixelColor(image.width() / 2, 0)};
    };
    // A list box that takes no typing is drawn as a button: no text, so its middle is its fill.
    auto list = [](bool enabled) {
        QComboBox box;
        box.setEnabled(enabled);
        box.resize(120, box.sizeHint().height());
        const QImage image = box.grab().toImage();
        return image.pixelColor(image.width() / 3, image.height() / 2);
    };
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.name.toStdString());
        ApplyTheme(theme);
        const Shot enabled = shoot(true), disabled = shoot(false);
        EXPECT_EQ(enabled.fill.rgb(), theme.base.rgb());
        EXPECT_EQ(disabled.fill.rgb(), theme.window.rgb());
        if (theme.dark) {  // a light theme's frames are faint already; the fill tells them apart
            EXPECT_LT(Contrast(disabled.frame, theme.window), Contrast(enabled.frame, theme.window));
            EXPECT_LT(Contrast(list(false), theme.window), Contrast(list(true), theme.window));
            EXPECT_LT(Contrast(list(false), theme.window), 1.1);  // flat on the dialog
        }
        const QPalette p = QApplication::palette();
        EXPECT_GE(
            Contrast(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)), 2.5);
    }
    ApplyTheme(Themes().front());
}

// The dialogs' Close button carries the style's icon: on every theme's buttons some of it reads.
TEST(Themes, TheCloseButtonsIconReadsOnEveryTheme)
{
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.name.toStdString());
        ApplyTheme(theme);
        const QColor button = QApplication::palette().color(QPalette::Button);
        const QImage icon = QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16).toImage();
        double best = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 200)
                    best = std::max(best, Contrast(QColor(icon.pixel(x, y)), button));
        EXPECT_GE(best, 3.0);
    }
    ApplyTheme(Themes().front());
}

TEST(Icons, EveryIconDrawsSharpAtDoubleScale)
{
    const QStringList names = Icons::Names();
    ASSERT_GT(names.size(), 80);
    for (const QString& name : names) {
        if (name == "blank")
            continue;
        const QIcon icon = Icons::Get(name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        for (int size : {16, 32}) {
            const QPixmap pixmap = icon.pixmap(QSize(size, size), 2.0);
            EXPECT_EQ(pixmap.size(), QSize(2 * size, 2 * size)) << name.toStdString();
            const QImage image = pixmap.toImage();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inked += qAlpha(image.pixel(x, y)) > 128;
            EXPECT_GT(inked, size * size / 10) << name.toStdString() << " is nearly blank at " << size;
        }
    }
    for (int i = 0; i < Icons::ApplicationImageCount; ++i)
        EXPECT_FALSE(Icons::ApplicationImage(i).isNull()) << i;
}

struct RecordingOpener : Opener {
    QStringList calls;
    OpenResult OpenUrl(const QUrl& url) override
    {
        calls << url.toString(QUrl::FullyEncoded);
        return {true, {}};
    }
    OpenResult StartProgram(const QString& program, const QStringList& arguments, const QString&) override
    {
        calls << program + "|" + arguments.join('|');
        return {true, {}};
    }
};

TEST(Opener, ArgumentsReachTheProgramUnchanged)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    // Shell syntax in an argument must stay text: touch gets it as one file name.
    const QString name = "a b;touch pwned $(id)&'x'";
    ProcessOpener opener;
    ASSERT_TRUE(opener.StartProgram("/usr/bin/touch", {name}, folder).ok);
    for (int i = 0; i < 100 && !QFile::exists(folder + "/" + name); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(folder + "/" + name));
    EXPECT_FALSE(QFile::exists(folder + "/pwned"));
    EXPECT_FALSE(opener.StartProgram(folder + "/missing-program", {}).ok);

    opener.SetUrlHandler({});
    const OpenResult noHandler = opener.OpenUrl(QUrl("http://h/x"));
    EXPECT_FALSE(noHandler.ok);
    EXPECT_FALSE(noHandler.error.isEmpty());
}

TEST(Opener, IsReplaceable)
{
    auto recording = std::make_unique<RecordingOpener>();
    RecordingOpener* raw = recording.get();
    SetOpener(std::move(recording));
    TheOpener().OpenUrl(QUrl("http://h/A%26B%20%241"));
    TheOpener().StartProgram("prog", {"A&B $1"});
    EXPECT_EQ(raw->calls, (QStringList {"http://h/A%26B%20%241", "prog|A&B $1"}));
    SetOpener(nullptr);
    EXPECT_NE(dynamic_cast<ProcessOpener*>(&TheOpener()), nullptr);
}

// The desktop's registration: mimeapps.list names the entry, whose Exec line gives the program without its
// field codes.
TEST(Opener, TheProgramRegisteredForAFileTypeComesFromItsDesktopEntry)
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "xdg-mime is not installed (scripts/install-packages installs it from packages.txt)";
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    QDir(folder).mkpath("config");
    QDir(folder).mkpath("data/applications");
    dir.write("config/mimeapps.list", "[Default Applications]\ntext/html=helpviewer.desktop\n");
    dir.write("data/applications/helpviewer.desktop",
        "[Desktop Action New]\nExec=/bin/false\n[Desktop Entry]\nType=Application\nName=Help viewer\n"
        "Exec=\"/bin/echo\" --window 100%% %U\n");
    const QByteArray saved[] = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CURRENT_DESKTOP")};
    qputenv("XDG_CONFIG_HOME", (folder + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (folder + "/data").toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    dir.write("index.html", "<html/>");
    EXPECT_EQ(ProcessOpener().ProgramFor(folder + "/index.html"), (QStringList {"/bin/echo", "--window", "100%"}));
    EXPECT_TRUE(DefaultApplicationFor("application/x-qorin-nothing").isEmpty());
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CURRENT_DESKTOP"};
    for (int i = 0; i < 3; ++i)
        saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

TEST(WidgetPrompter, ButtonsAnswerWithTheirIdentifiers)
{
    WidgetPrompter prompter;
    auto answer = [&](int style, const QString& press, std::vector<PromptButton> custom = {}) {
        QTimer::singleShot(50, [press] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    if (press == "Escape")
                        QTest::keyClick(box, Qt::Key_Escape);
                    else
                        for (QAbstractButton* button : box->buttons())
                            if (button->text() == press)
                                button->click();
                }
        });
        MessageBoxRequest request = MessageBoxRequest::FromStyle("Question", "Replace the key file?", style, custom);
        request.logged = true;
        return prompter.Ask(request);
    };
    EXPECT_EQ(answer(MessageStyle::YesNo | MessageStyle::IconQuestion, "&No"), MessageButton::No);
    EXPECT_EQ(answer(MessageStyle::YesNoCancel, "Escape"), MessageButton::Cancel);
    EXPECT_EQ(answer(MessageStyle::Ok, "Escape"), MessageButton::Ok);
    EXPECT_EQ(
        answer(MessageStyle::OkCancel, "Try again", {{MessageButton::TryAgain, "Try again"}}), MessageButton::TryAgain);
}

// A name typed without an extension takes the one of the type the user chose, not the first type's.
TEST(WidgetPrompter, ATypedNameTakesTheChosenTypesExtension)
{
    const QStringList images = {
        "JPG - JPEG (*.jpg)", "PNG - Portable Network Graphics (*.png)", "BMP - Windows Bitmap (*.bmp)"};
    const QStringList tables = {"HTML File (*.html)", "CSV File (*.csv)", "All files (*.*)"};
    struct Case {
        QStringList filters;
        QString initial;
        int moves;  // down the type list, negative up
        QString suffix;
    };
    const Case cases[] = {
        {images, {}, 1, "png"}, {images, images[1], 1, "bmp"}, {images, images[1], 0, "png"}, {tables, {}, 1, "csv"},
        {tables, {}, 2, "html"},  // no single extension: the caller's
    };
    TempDir dir;
    WidgetPrompter prompter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix.toStdString());
        QTimer::singleShot(50, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                    for (int i = 0; i < std::abs(c.moves); ++i)
                        QTest::keyClick(types, c.moves > 0 ? Qt::Key_Down : Qt::Key_Up);
                    name->clear();
                    QTest::keyClicks(name, "net2");
                    QTest::keyClick(name, Qt::Key_Return);
                }
        });
        FileChoice choice;
        choice.path = QString::fromStdString(dir.path());
        choice.filters = c.filters;
        choice.initialFilter = c.initial;
        choice.defaultSuffix = c.filters == images ? "jpg" : "html";
        EXPECT_EQ(
            QFileInfo(prompter.ChooseSaveFile(choice)).fileName().toStdString(), "net2." + c.suffix.toStdString());
    }
}

struct Frame : testing::Test {
    BusyFlag busy;
    ViewRegistry registry;
    FrameWindow frame {busy, registry};
};

TEST_F(Frame, CaptionBarOffersReloadOnlyWhereAllowed)
{
    ASSERT_EQ(CQoTools::GetCaptionBarHost(), &frame);
    frame.show();
    QString reloaded;
    frame.SetReloadHandler([&](const QString& menu) { reloaded = menu; });
    Settings().allowReload = false;
    frame.ShowCaptionBar("The result is incomplete.", "reload");
    EXPECT_TRUE(frame.CaptionBar().isVisible());
    EXPECT_FALSE(frame.CaptionBar().HasReload());
    Settings().allowReload = true;
    CQoTools::ShowCaptionBar("More records are in the database.", "reload");
    ASSERT_TRUE(frame.CaptionBar().HasReload());
    QTest::mouseClick(frame.CaptionBar().findChild<QPushButton*>("captionReload"), Qt::LeftButton);
    EXPECT_EQ(reloaded, "reload");
    CQoTools::HideCaptionBar();
    EXPECT_FALSE(frame.CaptionBar().isVisible());
    EXPECT_TRUE(frame.CaptionBar().Text().isEmpty());
    Settings().allowReload = false;
}

TEST_F(Frame, RibbonMenuButtonsTakeTheirMenuFromTheActiveView)
{
    frame.Commands().Add({"ID_TABLE_ALL", "All"});
    CRibbonButtonEx* all =
        frame.GetRibbon().AddCategory("&Table")->AddPanel("Functions")->AddMenuButton("ID_TABLE_ALL", false);
    auto open = [&] {
        emit all->menu()->aboutToShow();
        QStringList texts;
        for (QAction* action : all->menu()->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_TRUE(open().isEmpty());
    frame.AddDocument(std::make_unique<TestView>("T1"));
    EXPECT_EQ(open(), QStringList {"ID_TABLE_ALL"});
    // Each opening rebuilds the menu, leaving none of the last one behind.
    EXPECT_EQ(open(), QStringList {"ID_TABLE_ALL"});
    EXPECT_EQ(all->menu()->findChildren<QMenu*>().size(), 1);
    busy.Begin();
    EXPECT_TRUE(open().isEmpty());
    busy.End();
}

// Views that own their widget, as the real ones do, and views that leave it to the frame both close cleanly.
TEST_F(Frame, ClosingAViewDeletesItsWidgetOnce)
{
    class OwningView : public TestView {
    public:
        explicit OwningView(bool* deleted) : TestView("Own"), m_own(new QLabel("own"))
        {
            QObject::connect(m_own.get(), &QObject::destroyed, [deleted] { *deleted = true; });
        }
        QWidget* Widget() override { return m_own.get(); }

    private:
        std::unique_ptr<QLabel> m_own;
    };
    bool ownedDeleted = false;
    DocumentView* owning = frame.AddDocument(std::make_unique<OwningView>(&ownedDeleted));
    DocumentView* plain = frame.AddDocument(std::make_unique<TestView>("Plain"));
    QPointer<QWidget> plainWidget = plain->Widget();
    frame.CloseDocument(owning);
    frame.CloseDocument(plain);
    EXPECT_TRUE(ownedDeleted);
    EXPECT_TRUE(plainWidget.isNull());
    EXPECT_TRUE(frame.CloseAllDocuments());
}

TEST_F(Frame, TheWindowsDialogActivatesAndClosesTheChosenDocuments)
{
    frame.AddDocument(std::make_unique<TestView>("A"));
    auto* b = static_cast<TestView*>(frame.AddDocument(std::make_unique<TestView>("B")));
    frame.AddDocument(std::make_unique<TestView>("C"));
    b->allowClose = false;
    WindowsDialog dialog(frame);
    QListWidget* list = dialog.List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "A");
    EXPECT_EQ(list->selectedItems().size(), 1);  // the active one
    EXPECT_EQ(list->selectedItems().front()->text(), "C");
    auto button = [&](const char* text) {
        for (QPushButton* found : dialog.findChildren<QPushButton*>())
            if (found->text() == text)
                return found;
        return static_cast<QPushButton*>(nullptr);
    };
    list->selectAll();
    EXPECT_FALSE(button("&Activate")->isEnabled());
    button("&Close Window(s)")->click();
    // The document that refused stays, and so does its line.
    ASSERT_EQ(frame.Documents(), std::vector<DocumentView*> {b});
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "B");
}

TEST_F(Frame, StatusPanesAreReplacedAsAWhole)
{
    frame.SetStatusTexts({"Disconnected"});
    frame.SetStatusTexts({"Connected as: U1, file: A"});
    EXPECT_EQ(frame.StatusTexts(), QStringList {"Connected as: U1, file: A"});
    frame.SetStatusPanes({"Rows: 12", "Filter##TOOLTIP:\nJOB = A\nSTEP = B\n"});
    frame.SetStatusPanes({"Rows: 3", "Filter##TOOLTIP:\nJOB = A\nSTEP = B\n", "Sorted##TOOLTIP:"});
    const auto labels = frame.statusBar()->findChildren<QLabel*>("Rows: 12");
    EXPECT_TRUE(labels.isEmpty());
    // A marker without details gives a plain pane showing the label.
    const auto sorted = frame.statusBar()->findChildren<QLabel*>("Sorted##TOOLTIP:");
    ASSERT_EQ(sorted.size(), 1);
    EXPECT_EQ(sorted.front()->text(), "Sorted");
    const auto buttons = frame.statusBar()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), "Filter");
    QStringList items;
    for (QAction* action : buttons.front()->menu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList {"JOB = A", "STEP = B"}));
}

TEST_F(Frame, NewDocumentByKindAndSearchResultsByNumber)
{
    EXPECT_EQ(frame.NewDocument(KindNetplan, {}), nullptr);
    registry.Register(KindNetplan, [](ViewHost&, std::any) { return std::make_unique<TestView>("Net"); });
    DocumentView* view = frame.NewDocument(KindNetplan, {});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame.FindDocument(view->ObjectNumber()), view);
    EXPECT_EQ(frame.FindDocument(view->ObjectNumber() + 1000), nullptr);
    std::vector<int> kinds;
    frame.SetSearchResultSink([&](std::unique_ptr<CResultData> result) { kinds.push_back(result->kind); });
    auto result = std::make_unique<CResultData>();
    result->kind = 3;
    result->SetRow(5, {"a"});
    result->SetRow(2, {"b"});
    result->SetRow(5, {"c"});
    EXPECT_EQ(result->order, (std::vector<int> {5, 2}));
    frame.AddSearchResult(std::move(result));
    EXPECT_EQ(kinds, std::vector<int> {3});
}

}  // namespace
