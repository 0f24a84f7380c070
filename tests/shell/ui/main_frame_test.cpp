#include "foundation/last_values.h"
#include "shell/admin_info.h"
#include "shell/ui/about_dialogs.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/output_bar.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "toolkit/application_menu.h"
#include "toolkit/busy_flag.h"
#include "toolkit/result_data.h"
#include "toolkit/ribbon.h"
#include "toolkit/small_controls.h"
#include "toolkit/themes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <thread>

using qorin::test::ScriptedPrompter;
using qorin::test::TempDir;

namespace {

QStringList Texts(COutputBar::COutputLst* list)
{
    QStringList texts;
    for (const OutputListModel::Item& item : list->Model().Items())
        texts << item.text;
    return texts;
}

TEST(OutputPane, EachListKeepsItsNewestLinesUpToTheLimit)
{
    COutputBar bar(false, 3);
    ASSERT_EQ(bar.Tabs()->count(), 2);
    EXPECT_EQ(bar.Tabs()->tabText(0), "  Log  ");
    EXPECT_EQ(bar.Tabs()->tabText(1), "  Script  ");
    // Protocol and trace lines have no list outside debug mode.
    EXPECT_EQ(bar.List('N'), nullptr);
    bar.OutputLine('K', 'N', "sent");
    bar.OutputLine('K', 'T', "traced");
    for (int i = 1; i <= 5; ++i)
        bar.OutputLine('R', 'L', QStringLiteral("line %1").arg(i));
    EXPECT_EQ(Texts(bar.List('L')), (QStringList {"line 3", "line 4", "line 5"}));
    bar.OutputLine('K', 'S', "a\n\nb\n");
    EXPECT_EQ(Texts(bar.List('S')), (QStringList {"a", "", "b"}));
    EXPECT_EQ(bar.List('S')->Model().CopyText({0, 2}), "a\r\nb\r\n");
    bar.SetLineLimit(0);
    for (int i = 6; i <= 9; ++i)
        bar.OutputLine('K', 'L', QStringLiteral("line %1").arg(i));
    EXPECT_EQ(Texts(bar.List('L')).size(), 7);
    // A worker's line waits in the queue until the window thread takes it.
    std::thread worker([&] { bar.OutputLine('B', 'L', "from the worker"); });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts(bar.List('L')).back(), "from the worker");
}

TEST(OutputPane, LineColoursGiveWayOnADarkList)
{
    COutputBar bar(true, 10);
    bar.OutputLine('R', 'L', "error");
    bar.OutputLine('G', 'N', "other");
    bar.OutputLine('K', 'L', "information");
    auto colour = [&](char kind, int row) {
        OutputListModel& model = bar.List(kind)->Model();
        return model.data(model.index(row), Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(colour('L', 0), QColor(0xC0, 0, 0));
    EXPECT_EQ(colour('N', 0), QColor(0, 0x80, 0));
    EXPECT_FALSE(colour('L', 1).isValid());  // the theme's text colour
    ApplyTheme(*FindTheme("ID_THEME_VS2013_DARK"));
    EXPECT_EQ(colour('L', 0), QColor(250, 128, 114));
    EXPECT_EQ(colour('N', 0), QColor(154, 205, 50));
    ApplyTheme(Themes().front());
}

TEST(AdminInfo, TheFirstFileWithATextIsShownOnceAfterEachChange)
{
    TempDir dir;
    dir.write("qorin.txt", "\r\n");
    dir.write("ulmix.txt", "\r\n\r\nServer down on Sunday.\r\n\r\nThe administrator\r\n");
    const QString folder = QString::fromStdString(dir.path());
    admin::Notice notice = admin::ReadNotice(folder);
    EXPECT_EQ(notice.text, "Server down on Sunday.\r\n\r\nThe administrator");
    EXPECT_TRUE(notice.newStamp.startsWith("ulmix.txt:")) << notice.newStamp.toStdString();
    ASSERT_TRUE(admin::ShowAtStart(notice));
    {
        CAdminInfo dialog(notice, QFont());
        dialog.show();  // showing it records the stamp
    }
    EXPECT_FALSE(admin::ShowAtStart(admin::ReadNotice(folder)));
    dir.write("ulmix.txt", "Server back on Monday.\r\n");
    EXPECT_TRUE(admin::ShowAtStart(admin::ReadNotice(folder)));
    // No file with a text: nothing to show and no stamp.
    TempDir empty;
    notice = admin::ReadNotice(QString::fromStdString(empty.path()));
    EXPECT_TRUE(notice.text.isEmpty());
    EXPECT_TRUE(notice.newStamp.isEmpty());
    EXPECT_FALSE(admin::ShowAtStart(notice));
}

TEST(About, TheServerVersionLineOnlyWhileConnected)
{
    AboutInfo info;
    info.version = "1.0.0.0";
    const QStringList lines = CAbout::BuildText(info).split("\r\n");
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], "Quarvix PC Client");
    EXPECT_EQ(lines[1], "Version: 1.0.0.0");
    EXPECT_EQ(lines[4], "PKI not initialized");
    EXPECT_EQ(lines[5], "LIBNETCOMM Version 2.9.1");
    EXPECT_EQ(lines[8], "Platform: x64");
    EXPECT_EQ(lines[9], "");
    // The program's build stamp, the one its log names, rather than this file's.
    info.buildDate = "Feb 18 2025";
    info.buildTime = "15:34:01";
    EXPECT_EQ(CAbout::BuildText(info).split("\r\n")[2], "Compiled: Feb 18 2025, 15:34:01");
    info.serverVersion = "4.2";
    EXPECT_TRUE(CAbout::BuildText(info).endsWith("Platform: x64\r\nServer version: 4.2\r\n"));
}

class NoStore : public workspace::WorkspaceStore {
public:
    QStringList Favourites() const override { return {}; }
    void SetFavourites(const QStringList&) override { }
    std::vector<workspace::ShortcutRef> Shortcuts() const override { return {}; }
    void SetShortcutPosition(const QString&, const QString&, int) override { }
    bool RemoveShortcut(const QString&, const QString&) override { return false; }
    bool Save() override { return true; }
    std::any Snapshot() const override { return {}; }
    void Restore(const std::any&) override { }
};

// A table window that handles the copy command while it has a selection.
class SelectingView : public DocumentView {
public:
    QWidget* Widget() override { return m_widget; }
    int Kind() const override { return KindTable; }
    QString Title() const override { return "Jobs"; }
    int ObjectNumber() const override { return m_number; }
    bool HandlesCommand(const QString& id) const override { return id == "ID_TABLE_COPY"; }
    CommandState CommandStatus(const QString&) const override { return {selected, false}; }
    void RunCommand(const QString&) override { }
    bool selected = false;

private:
    QWidget* m_widget = new QLabel("Jobs");  // the frame deletes it
    int m_number = NextObjectNumber();
};

struct Frame : testing::Test {
    Session session;
    NoStore store;
    ShellSettings settings;
    ShellHooks hooks;
    BusyFlag busy;
    ViewRegistry registry;
    QStringList sets;

    std::unique_ptr<CMainFrame> Make()
    {
        hooks.variableSets = [this] { return sets; };
        return std::make_unique<CMainFrame>(session, store, settings, hooks, busy, registry);
    }
};

TEST_F(Frame, TheVariableSetListStartsWithTheRememberedSet)
{
    sets = {"NIGHT"};
    CQoTools::WriteLastValue("bif", "current_set", "");
    auto frame = Make();
    auto* box = frame->findChild<QComboBox*>("variable_sets");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "  <Not selected>  ");
    // A refill keeps the choice; with nothing chosen it takes the only set.
    frame->RefreshVariableSets();
    EXPECT_EQ(box->currentIndex(), 0);
    box->setCurrentIndex(-1);
    frame->RefreshVariableSets();
    EXPECT_EQ(box->currentText(), "NIGHT");

    sets = {"NIGHT", "DAY"};
    CQoTools::WriteLastValue("bif", "current_set", "NIGHT");
    frame = Make();
    box = frame->findChild<QComboBox*>("variable_sets");
    EXPECT_EQ(box->currentText(), "NIGHT");
    CQoTools::WriteLastValue("bif", "current_set", "GONE");
    frame = Make();
    EXPECT_EQ(frame->findChild<QComboBox*>("variable_sets")->currentIndex(), 0);
}

TEST_F(Frame, ClosingWaitsForTheBuildAndTheIdleTimerNeedsATimeout)
{
    auto frame = Make();
    EXPECT_EQ(frame->IdleTimer(), nullptr);
    EXPECT_EQ(frame->StatusTexts(), QStringList {"Disconnected"});
    frame->show();
    busy.Begin();
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    busy.End();
    EXPECT_TRUE(frame->close());

    settings.inactivityTimeout = 1;
    settings.appTitle = "Night shift";
    frame = Make();
    ASSERT_NE(frame->IdleTimer(), nullptr);
    EXPECT_TRUE(frame->IdleTimer()->isActive());
    EXPECT_EQ(frame->IdleTimer()->interval(), 1000);
    EXPECT_EQ(frame->windowTitle(), "Night shift");
}

// The workspace panes' tab row shows every caption: whole where half the window holds them, else each cut
// alike, never some scrolled out of sight.
TEST_F(Frame, EveryWorkspaceTabStaysInSight)
{
    for (int width : {1400, 520}) {
        SCOPED_TRACE(width);
        auto frame = Make();
        frame->resize(width, 700);
        frame->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTabBar* bar = nullptr;
        for (QTabBar* candidate : frame->findChildren<QTabBar*>())
            if (candidate->parentWidget() == frame.get() && candidate->count() == 4)
                bar = candidate;
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->count(); ++i) {
            EXPECT_LE(bar->tabRect(i).right(), bar->width()) << bar->tabText(i).toStdString();
            EXPECT_EQ(bar->tabToolTip(i), bar->tabText(i).trimmed());
            if (width > 1000) {
                EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
            }
        }
    }
}

TEST_F(Frame, ScriptsDroppedOrNamedAtStartRunButOpenedOnesWait)
{
    std::vector<documents::ScriptPayload> made;
    registry.Register(KindScript, [&](ViewHost&, std::any payload) -> std::unique_ptr<DocumentView> {
        made.push_back(std::any_cast<documents::ScriptPayload>(payload));
        return std::make_unique<SelectingView>();
    });
    TempDir dir;
    dir.write("night.bif", "logon\r\n# M\xfcller\r\n");
    const QString path = QString::fromStdString(dir.file("night.bif"));
    auto frame = Make();
    frame->OpenFiles({path, path + ".txt"});
    frame->OpenFiles({path}, nullptr, false);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].run);
    EXPECT_FALSE(made[1].run);
    EXPECT_EQ(made[0].title, "night.bif");
    // The script's own bytes, read in the ANSI code page.
    EXPECT_EQ(made[0].text, QString::fromUtf8("logon\n# M\u00fcller"));
}

// Home holds Connect, Options and Help; the chart explorer stands in the Table category's Chart panel.
// File > Open offers the templates' filters, scripts among them, and a script chosen there opens unrun.
TEST_F(Frame, TheRibbonAndFileOpenFollowTheTemplates)
{
    std::vector<documents::ScriptPayload> made;
    registry.Register(KindScript, [&](ViewHost&, std::any payload) -> std::unique_ptr<DocumentView> {
        made.push_back(std::any_cast<documents::ScriptPayload>(payload));
        return std::make_unique<SelectingView>();
    });
    auto frame = Make();
    const auto panels = [&](const char* category) {
        QStringList titles;
        for (const RibbonPanel* panel : frame->GetRibbon().Category(category)->Panels())
            titles << panel->Title();
        return titles;
    };
    EXPECT_EQ(panels("Home"), (QStringList {"Connect", "Options", "Help"}));
    const RibbonPanel* chart = frame->GetRibbon().Category("Table")->Panels().back();
    EXPECT_EQ(chart->Title(), "Chart");
    ASSERT_NE(chart->findChild<QToolButton*>("ID_CHART_EXPLORER"), nullptr);
    EXPECT_EQ(frame->GetRibbon().findChildren<QToolButton*>("ID_CHART_EXPLORER").size(), 1);

    TempDir dir;
    dir.write("night.bif", "logon\r\n");
    ScriptedPrompter prompter {QStringList {QString::fromStdString(dir.file("night.bif"))}};
    frame->Commands().Run("ID_FILE_OPEN");
    ASSERT_EQ(prompter.choices.size(), 1u);
    EXPECT_EQ(prompter.choices[0].filters,
        (QStringList {"Table (*.dat)", "Netplan (*.dat)", "Netplan Explorer (*.dat)",
            "Table and Netplan Explorer (*.dat)", "Barchart (*.dat)", "Line chart (*.dat)", "Pie chart (*.dat)",
            "Script (*.bif)", "All files (*)"}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].run);
}

// A place a help page names: a ribbon category, panel, element or menu item, under its names.
struct Place {
    QStringList names;
    std::vector<Place> below;
};

QString PlainName(QString text)
{
    text = text.section('\t', 0, 0).remove('&').trimmed();
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text;
}

Place MenuPlace(const QStringList& names, const QMenu* menu)
{
    Place place {names, {}};
    if (menu)
        for (const QAction* action : menu->actions())
            if (!action->text().isEmpty())
                place.below.push_back({{PlainName(action->text())}, {}});
    return place;
}

Place ButtonPlace(const QAbstractButton* button)
{
    QStringList names {PlainName(button->text()), PlainName(button->toolTip())};
    names.removeAll(QString());
    auto* tool = qobject_cast<const QToolButton*>(button);
    return MenuPlace(names, tool ? tool->menu() : nullptr);
}

// The longest name of a place anywhere below `at` that the text starts with, as a whole word.
const Place* Find(const Place& at, const QString& text, qsizetype& length)
{
    const Place* found = nullptr;
    for (const Place& place : at.below) {
        for (const QString& name : place.names)
            if (name.size() > length && text.startsWith(name) &&
                (text.size() == name.size() || !text[name.size()].isLetterOrNumber())) {
                found = &place;
                length = name.size();
            }
        qsizetype deeper = length;
        if (const Place* inner = Find(place, text, deeper)) {
            found = inner;
            length = deeper;
        }
    }
    return found;
}

// Every "A ▸ B ▸ C" of the help that starts at File or a ribbon category names places that are there, each below
// the one before; any other start is one of the places outside the ribbon listed here.
TEST_F(Frame, EveryRibbonPlaceTheHelpNamesIsOnTheRibbon)
{
    auto frame = Make();
    std::map<QString, Place> heads;
    Place& file = heads[QStringLiteral("File")];
    for (const QToolButton* button : frame->GetRibbon().MainMenu()->Buttons())
        file.below.push_back(ButtonPlace(button));
    for (const RibbonCategory* category : frame->GetRibbon().Categories()) {
        Place& top = heads[category->Name()];
        for (const RibbonPanel* panel : category->Panels()) {
            Place& group = top.below.emplace_back(Place {{panel->Title()}, {}});
            for (const QWidget* element : panel->Elements())
                if (auto* button = qobject_cast<const QAbstractButton*>(element))
                    group.below.push_back(ButtonPlace(button));
        }
    }
    // The options dialog's tree, the browse window's buttons, the selection dialog's menu and a folder of the
    // workspace tree.
    const QStringList elsewhere {"Options", "Netplans", "Barcharts", "Copy", "Print...", "Actions", "Batch"};
    const QString arrow = QStringLiteral(" \u25B8 ");
    const QDir folder(QStringLiteral(QORIN_HELP_SOURCES));
    int checked = 0;
    for (const QString& page : folder.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile source(folder.filePath(page));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << page.toStdString();
        // Emphasis and link brackets are no part of a name; a path may run over a line's end.
        QString text = QString::fromUtf8(source.readAll()).replace('\n', ' ');
        text.remove(QRegularExpression(QStringLiteral(R"([*\[\]])")));
        for (qsizetype at = text.indexOf(arrow); at >= 0; at = text.indexOf(arrow, at + 1)) {
            qsizetype start = at;
            while (start > 0 && !text[start - 1].isSpace() && text[start - 1] != '(' && text[start - 1] != '|')
                --start;
            const QString head = text.mid(start, at - start);
            // The second step of a path outside the ribbon.
            if (text.mid(0, start).endsWith(arrow.mid(1)))
                continue;
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(page, text.mid(start, 60)).toStdString());
            const auto known = heads.find(head);
            if (known == heads.end()) {
                EXPECT_TRUE(elsewhere.contains(head)) << "no such category: " << head.toStdString();
                continue;
            }
            const Place* place = &known->second;
            while (place && text.mid(at).startsWith(arrow)) {
                at += arrow.size();
                qsizetype length = 0;
                place = Find(*place, text.mid(at), length);
                EXPECT_NE(place, nullptr) << "not there: " << text.mid(at, 30).toStdString();
                at += length;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30);
}

// No two of the widgets lie over each other.
void ExpectApart(const std::vector<QWidget*>& widgets)
{
    for (size_t i = 0; i < widgets.size(); ++i)
        for (size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(widgets[i]->geometry().intersects(widgets[j]->geometry()))
                << widgets[i]->objectName().toStdString() << " over " << widgets[j]->objectName().toStdString();
}

// At the window's least width each tab and ribbon control keeps the width its text needs and none lies over
// another (panels that do not fit fold into a button); a status pane too narrow for its text shows the text's
// start and "…".
TEST_F(Frame, AtItsLeastWidthNothingIsSqueezedCoveredOrCutAtItsStart)
{
    auto frame = Make();
    const QString time = "Load time: 20.12.2026 21:30:00 - 21.12.2026 06:00:00";
    frame->SetStatusTexts({"Connected as: OPERATOR, file: STANDIN of the night shift's production system"});
    frame->SetStatusPanes({time + "##TOOLTIP:JOBS: 20.12.2026 21:30:00", "Lines: 3000"});
    // Opened wide, then made as narrow as it goes, as a user drags it.
    frame->resize(1600, 1000);
    frame->show();
    QTest::qWait(20);
    frame->resize(frame->minimumSize());
    QTest::qWait(20);
    Ribbon& ribbon = frame->GetRibbon();
    EXPECT_GE(frame->width(), ribbon.minimumSizeHint().width());

    auto* file = ribbon.findChild<QToolButton*>("ribbonFileButton");
    auto* tabs = ribbon.findChild<QTabBar*>("ribbonTabs");
    ASSERT_TRUE(file && tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        const QRect tab(tabs->mapTo(&ribbon, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
        EXPECT_FALSE(tab.intersects(file->geometry()));
        EXPECT_LE(tabs->tabRect(i).right(), tabs->width());
        EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    }
    int folded = 0;
    for (RibbonCategory* category : ribbon.Categories()) {
        SCOPED_TRACE(category->Name().toStdString());
        ribbon.SetActiveCategory(category);
        QTest::qWait(10);
        std::vector<QWidget*> shown;
        for (QWidget* child : category->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                shown.push_back(child);
        ExpectApart(shown);
        for (const RibbonPanel* panel : category->Panels()) {
            if (category->FoldedButton(panel)) {
                ++folded;
                continue;
            }
            EXPECT_GE(panel->width(), panel->sizeHint().width()) << panel->Title().toStdString();
            EXPECT_LE(panel->geometry().right(), category->width());
            // Icon buttons and lists have a width of their own.
            for (QWidget* element : panel->Elements()) {
                if (element->minimumWidth() != element->maximumWidth()) {
                    EXPECT_GE(element->width(), element->sizeHint().width()) << element->objectName().toStdString();
                }
            }
        }
    }
    EXPECT_GT(folded, 0) << "the least width fits every panel: nothing here tries the folding";

    // The left panes narrowed with the window: their shared tab row still shows every tab, none under a
    // scroll arrow.
    int paneRows = 0;
    for (QTabBar* bar : frame->findChildren<QTabBar*>()) {
        if (bar->parentWidget() != frame.get() || bar->count() < 4)
            continue;
        ++paneRows;
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_LE(bar->tabRect(i).right(), bar->width()) << bar->tabText(i).toStdString();
    }
    EXPECT_EQ(paneRows, 1);

    std::vector<QWidget*> panes;
    int cut = 0;
    for (QWidget* pane : frame->statusBar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!pane->isVisible())
            continue;
        panes.push_back(pane);
        QString text, shownText;
        if (auto* label = qobject_cast<CElidedLabel*>(pane)) {
            text = label->text();
            shownText = label->ShownText();
        } else if (auto* button = qobject_cast<CElidedToolButton*>(pane)) {
            text = button->text();
            shownText = button->ShownText();
        } else {
            ASSERT_FALSE(qobject_cast<QLabel*>(pane) || qobject_cast<QToolButton*>(pane)) << "a pane that cannot cut";
            continue;
        }
        SCOPED_TRACE(text.toStdString());
        if (shownText != text) {
            ++cut;
            ASSERT_TRUE(shownText.endsWith(QChar(0x2026)));
            EXPECT_TRUE(text.startsWith(shownText.chopped(1)));
        }
    }
    EXPECT_GT(cut, 0);
    ExpectApart(panes);
}

TEST_F(Frame, AnUnreadableDocumentSaysSo)
{
    TempDir dir;
    dir.write("broken.dat", "not a document\r\n");
    auto frame = Make();
    ScriptedPrompter prompter {MessageButton::Ok};
    frame->OpenFiles({QString::fromStdString(dir.file("broken.dat"))});
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Failed to open the document. It can't be read or its format is invalid.");
    EXPECT_TRUE(frame->Documents().empty());
}

TEST_F(Frame, TheCopyButtonFollowsTheTablesSelection)
{
    auto frame = Make();
    auto* copy = frame->GetRibbon().findChild<QToolButton*>("ID_TABLE_COPY");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    auto owned = std::make_unique<SelectingView>();
    SelectingView* view = owned.get();
    frame->AddDocument(std::move(owned));
    EXPECT_FALSE(copy->isEnabled());
    view->selected = true;
    frame->Commands().Refresh(RefreshReason::Selection);
    EXPECT_TRUE(copy->isEnabled());
    frame->CloseDocument(view);
    EXPECT_FALSE(copy->isEnabled());
}

TEST_F(Frame, ADocumentOpenedAfterAThemeChangeTakesTheNewTheme)
{
    const Theme* dark = nullptr;
    for (const Theme& theme : Themes())
        if (theme.dark && !dark)
            dark = &theme;
    ASSERT_TRUE(dark);
    // As the program starts: a light look applied before the frame is made, and again when it is.
    const Theme& light = Themes()[4];
    ASSERT_FALSE(light.dark);
    ApplyTheme(light);
    ApplyTheme(light);
    struct EditorView : SelectingView {
        QWidget* Widget() override { return editor; }
        QPlainTextEdit* editor = new QPlainTextEdit;
    };
    std::vector<EditorView*> views;
    registry.Register(KindScript, [&](ViewHost&, std::any) -> std::unique_ptr<DocumentView> {
        auto view = std::make_unique<EditorView>();
        views.push_back(view.get());
        return view;
    });
    TempDir dir;
    dir.write("a.bif", "exit\r\n");
    const QString path = QString::fromStdString(dir.file("a.bif"));
    auto frame = Make();
    frame->show();
    QTest::qWait(50);
    frame->OpenFiles({path}, nullptr, false);
    QTest::qWait(50);
    ApplyTheme(*dark);
    QTest::qWait(50);
    frame->OpenFiles({path}, nullptr, false);
    QTest::qWait(50);
    ASSERT_EQ(views.size(), 2u);
    for (EditorView* view : views)
        EXPECT_EQ(view->editor->viewport()->palette().color(QPalette::Base), dark->base);
    ApplyTheme(Themes().front());
}

}  // namespace

// A chart window that keeps what it was opened with.
class ChartWindow : public DocumentView {
public:
    explicit ChartWindow(int kind) : m_kind(kind) { }
    QWidget* Widget() override { return m_widget; }
    int Kind() const override { return m_kind; }
    QString Title() const override { return "Chart"; }
    int ObjectNumber() const override { return m_number; }
    bool HandlesCommand(const QString&) const override { return false; }
    CommandState CommandStatus(const QString&) const override { return {}; }
    void RunCommand(const QString&) override { }

private:
    int m_kind;
    QWidget* m_widget = new QLabel("Chart");
    int m_number = NextObjectNumber();
};

TEST_F(Frame, NewRunsTheWizardOfThePaletteEntryOverTheTableAndDrawsWhatItBuilt)
{
    std::vector<documents::DocumentPayload> charts;
    registry.Register(KindTable,
        [](ViewHost&, std::any) -> std::unique_ptr<DocumentView> { return std::make_unique<SelectingView>(); });
    registry.Register(KindBarChart, [&](ViewHost&, std::any payload) -> std::unique_ptr<DocumentView> {
        charts.push_back(std::any_cast<documents::DocumentPayload>(payload));
        return std::make_unique<ChartWindow>(KindBarChart);
    });
    std::vector<int> items;
    hooks.newChart = [&](QWidget*, int item, const CTcpHPTPnl& table,
                         const CTcpHPSayLegend*) -> std::optional<BuiltChart> {
        items.push_back(item);
        EXPECT_EQ(table.DSPL_NAME, "OPCJOBS");
        if (item != 3)
            return std::nullopt;  // cancelled
        ChartBarDefinition bar;
        bar.options = std::make_unique<ChartBarDefinition::_PAGE_OPTIONS>();
        bar.options->vertical = 0;
        return BuiltChart {documents::ChartKindHBar, std::move(bar)};
    };
    auto frame = Make();
    QAction* action = frame->Commands().Action("ID_CHART_NEW");
    ASSERT_NE(action, nullptr);

    documents::DocumentPayload table;
    table.document = std::make_shared<CQorinDocTab>();
    auto layout = std::make_unique<CTcpHPTPnl>();
    layout->DSPL_NAME = "OPCJOBS";
    layout->AddColumn("JOBNAME", 1, 8, 0, 4, 8, 1);
    table.document->m_pTcpHPTPnl = std::move(layout);
    ASSERT_NE(frame->CreateDocument(KindTable, "Jobs", table), nullptr);
    frame->Commands().Refresh(RefreshReason::Activation);
    ASSERT_TRUE(action->isEnabled());

    action->setData(1);
    action->trigger();
    EXPECT_TRUE(charts.empty());
    action->setData(3);
    action->trigger();
    EXPECT_EQ(items, (std::vector<int> {1, 3}));
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].chartKind, documents::ChartKindHBar);
    EXPECT_EQ(charts[0].title, "Jobs (Horizontal bar)");
    EXPECT_TRUE(std::any_cast<ChartBarDefinition>(&charts[0].chartDefinition));

    // A table that a view opens through its host (a chart's "Table") makes charts as well.
    charts.clear();
    ASSERT_NE(frame->NewDocument(KindTable, std::any(table)), nullptr);
    frame->Commands().Refresh(RefreshReason::Activation);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(charts.size(), 1u);
}
