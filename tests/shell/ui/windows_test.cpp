// The search-result pane, the help launcher and the statistics dialog's files, driven as widgets.
#include "shell/ui/help.h"
#include "shell/ui/result_bar.h"
#include "shell/ui/stat_dialog.h"
#include "shell/ui/workspace_bars.h"
#include "support/recording_opener.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "toolkit/opener.h"
#include "toolkit/view_host.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A view that writes down what the pane hands back to it.
class RecordingView : public DocumentView {
public:
    QWidget* Widget() override { return nullptr; }
    int Kind() const override { return 1; }
    QString Title() const override { return {}; }
    int ObjectNumber() const override { return 7; }
    bool HandlesCommand(const QString&) const override { return false; }
    CommandState CommandStatus(const QString&) const override { return {}; }
    void RunCommand(const QString&) override { }
    void ShowResultObject(int id, int) override { shown.push_back(id); }
    void SelectResultObjects(const std::vector<int>& ids, int) override { selected = ids; }
    std::vector<int> shown;
    std::vector<int> selected;
};

std::unique_ptr<CResultData> Result(int view, const QString& title, std::initializer_list<int> ids)
{
    auto data = std::make_unique<CResultData>();
    data->kind = 1;
    data->viewNumber = view;
    data->title = title;
    data->columns = {{"Node", 0, 20}};
    for (int id : ids)
        data->AddRow(id, {QStringLiteral("N%1").arg(id)});
    return data;
}

bool CloseButtonShown(const QTabBar* bar, int tab)
{
    const QWidget* button = bar->tabButton(tab, QTabBar::RightSide);
    if (!button)
        button = bar->tabButton(tab, QTabBar::LeftSide);
    return button && !button->isHidden();
}

}  // namespace

TEST(SearchResultPane, TabsAreNumberedOnceOnlyTheActiveOneClosesAndClicksReachTheView)
{
    RecordingView view;
    CResultBar pane([&](int number) { return number == 7 ? static_cast<DocumentView*>(&view) : nullptr; });
    pane.resize(500, 300);
    pane.show();
    QString caption;
    QObject::connect(&pane, &CResultBar::captionChanged, [&](const QString& text) { caption = text; });
    ASSERT_TRUE(pane.Add(Result(7, "Loops", {5, 3})));
    ASSERT_TRUE(pane.Add(Result(7, "", {1})));
    ASSERT_TRUE(pane.Add(Result(99, "Found", {2})));  // its view has been closed
    QTabWidget* tabs = pane.Tabs();
    EXPECT_EQ(tabs->tabText(2), "  3  ");
    EXPECT_EQ(caption, "Search Result: Found");
    EXPECT_FALSE(CloseButtonShown(tabs->tabBar(), 0));
    EXPECT_TRUE(CloseButtonShown(tabs->tabBar(), 2));

    pane.CloseTab(1);
    ASSERT_TRUE(pane.Add(Result(7, "", {4})));
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), "  4  ");
    EXPECT_EQ(caption, "Search Result");

    tabs->setCurrentIndex(0);
    EXPECT_EQ(caption, "Search Result: Loops");
    EXPECT_TRUE(CloseButtonShown(tabs->tabBar(), 0));
    QTreeView* list = pane.ListOf(0);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(view.selected, (std::vector<int> {3}));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(view.shown, (std::vector<int> {3}));
    // The right button's press leaves the selection for its menu.
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows().front().row(), 1);

    // A click on a result whose view is gone does nothing.
    tabs->setCurrentIndex(1);
    QTreeView* orphan = pane.ListOf(1);
    view.selected.clear();
    QTest::mouseClick(
        orphan->viewport(), Qt::LeftButton, {}, orphan->visualRect(orphan->model()->index(0, 0)).center());
    EXPECT_TRUE(view.selected.empty());
}

// Headings wider than their texts show whole, in the list's own font, as texts wider than headings do.
TEST(SearchResultPane, ColumnsHoldTheirHeadingsAndTexts)
{
    CResultBar pane([](int) { return nullptr; });
    pane.resize(900, 300);
    pane.show();
    auto data = std::make_unique<CResultData>();
    data->kind = 1;
    data->columns = {{"Average run time of the job (s)", 1, 20}, {"Job", 0, 20}};
    data->AddRow(1, {"12", "A-VERY-LONG-JOB-NAME-OF-THE-NIGHT"});
    ASSERT_TRUE(pane.Add(std::move(data)));
    QTreeView* list = pane.ListOf(0);
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    EXPECT_EQ(header->font(), list->font());
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
    EXPECT_GE(header->sectionSize(0), metrics.horizontalAdvance("Average run time of the job (s)"));
    EXPECT_GE(header->sectionSize(1),
        metrics.horizontalAdvance("A-VERY-LONG-JOB-NAME-OF-THE-NIGHT") + 2 * metrics.horizontalAdvance('X'));
}

TEST(HelpLauncherWindow, HtmlStartsTheRegisteredBrowserAtTheTopicAndPdfOpensAtItsStart)
{
    qorin::test::OpenerRecording recording;
    qorin::test::RecordingOpener* opener = recording.opener;
    qorin::test::ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok, MessageButton::Ok};
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    const QString index = "file://" + folder + "/Html/index.html";

    // A help that cannot be opened says why, with the page to open by hand: the topic's own where it exists.
    CHelp html("HTML", folder + "/Html/index.html");
    html.ShowTopic("hlp_details", 100);
    EXPECT_TRUE(opener->started.isEmpty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_TRUE(prompter.boxes[0].text.contains(folder + "/Html/index.html does not exist"))
        << prompter.boxes[0].text.toStdString();
    QDir(folder).mkpath("Html");
    dir.write("Html/index.html", "<html/>");
    dir.write("Html/hlp_details.html", "<html/>");
    html.ShowTopic("hlp_details", 100);
    html.ShowContents();
    EXPECT_EQ(opener->started,
        (QList<QStringList> {
            {"browser", "--new-window", index + "?hlp_details.html"}, {"browser", "--new-window", index}}));
    EXPECT_EQ(prompter.boxes.size(), 1u);
    // No program for the file's type, or one that does not start.
    opener->registered.clear();
    html.ShowTopic("hlp_details", 100);
    opener->registered = QStringList {"browser"};
    opener->starts = false;
    html.ShowContents();
    EXPECT_EQ(opener->started.size(), 3);
    EXPECT_TRUE(opener->urls.isEmpty());
    ASSERT_EQ(prompter.boxes.size(), 3u);
    EXPECT_TRUE(prompter.boxes[1].text.contains("no program is registered")) << prompter.boxes[1].text.toStdString();
    EXPECT_TRUE(prompter.boxes[1].text.endsWith(folder + "/Html/hlp_details.html"))
        << prompter.boxes[1].text.toStdString();
    EXPECT_TRUE(prompter.boxes[2].text.endsWith(folder + "/Html/index.html")) << prompter.boxes[2].text.toStdString();
    EXPECT_EQ(prompter.boxes[2].icon, MessageIcon::Error);

    dir.write("qorin.pdf", "%PDF-1.4");
    CHelp pdf("PDF", folder + "/qorin.pdf");
    pdf.ShowTopic("hlp_search_result", 114);
    EXPECT_EQ(opener->urls, (QStringList {"file://" + folder + "/qorin.pdf"}));
    EXPECT_TRUE(prompter.Done());
}

// A launcher or a browser that starts and then ends with an error (none for the type, one that refuses to run
// as root) is said in a box with the page, while the window goes on answering; one that ends well is not.
TEST(HelpLauncherWindow, AViewerThatEndsWithAnErrorIsSaidInABoxWithItsPage)
{
    struct Desktop : ProcessOpener {
        QStringList ProgramFor(const QString&) const override { return browser; }
        QStringList browser;
    };
    auto owned = std::make_unique<Desktop>();
    Desktop* desktop = owned.get();
    SetOpener(std::move(owned));
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    QDir(folder).mkpath("Html");
    dir.write("Html/index.html", "<html/>");
    dir.write("Html/hlp_details.html", "<html/>");
    dir.write("qorin.pdf", "%PDF-1.4");
    // The address comes last: $1 of the shell's script.
    const auto viewer = [](const char* script) { return QStringList {"/bin/sh", "-c", script, "viewer"}; };
    struct Case {
        const char* name;
        const char* kind;
        const char* script;
        const char* page;  // empty: no box
    };
    const Case cases[] = {
        {"a browser that refuses to run", "HTML", "sleep 0.3; exit 1", "/Html/hlp_details.html"},
        {"a browser that ends well", "HTML", "exit 0", ""},
        {"a launcher that finds no viewer", "PDF", "exit 3", "/qorin.pdf"},
        {"a launcher that is killed", "PDF", "kill -9 $$", "/qorin.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qorin::test::ScriptedPrompter prompter;
        if (*c.page)
            prompter.Add(MessageButton::Ok);
        desktop->browser = viewer(c.script);
        desktop->SetUrlHandler("/bin/sh", {"-c", c.script, "viewer"});
        const QString kind = c.kind;
        CHelp help(kind, folder + (kind == "HTML" ? "/Html/index.html" : "/qorin.pdf"));
        QElapsedTimer clock;
        clock.start();
        help.ShowTopic("hlp_details", 100);
        EXPECT_LT(clock.elapsed(), 250) << "the launcher waited for the viewer's end";
        EXPECT_TRUE(prompter.boxes.empty());
        const bool boxed = QTest::qWaitFor([&] { return !prompter.boxes.empty(); }, *c.page ? 5000 : 1500);
        EXPECT_EQ(boxed, bool(*c.page));
        if (!prompter.boxes.empty()) {
            EXPECT_EQ(prompter.boxes.size(), 1u);
            EXPECT_TRUE(prompter.boxes[0].text.contains("The help could not be opened"))
                << prompter.boxes[0].text.toStdString();
            EXPECT_TRUE(prompter.boxes[0].text.endsWith(folder + c.page)) << prompter.boxes[0].text.toStdString();
        }
    }
    SetOpener(nullptr);
}

namespace {

class Figures : public stats::Source {
public:
    QString Title() const override { return "Jobs"; }
    int RowCount() const override { return 0; }
    int ColumnCount() const override { return 1; }
    QString ColumnName(int) const override { return "Job"; }
    bool IsNumeric(int) const override { return false; }
    int ColumnDecimals(int) const override { return 0; }
    std::unique_ptr<stats::Cell> CellAt(int, int) const override { return nullptr; }
};

}  // namespace

TEST(StatisticsWindow, TheExtensionInAnyCaseElseTheFilterChoosesTheFormat)
{
    Figures figures;
    CStat dialog(figures);
    qorin::test::TempDir dir;
    const QString upper = QString::fromStdString(dir.file("S.TXT"));
    ASSERT_TRUE(dialog.SaveTo(upper, "XLSX - Excel Workbook (*.xlsx)"));
    QFile text(upper);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().startsWith("Name | Found"));

    const QString other = QString::fromStdString(dir.file("s.csv"));
    ASSERT_TRUE(dialog.SaveTo(other, "XLSX - Excel Workbook (*.xlsx)"));
    QFile book(other);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.read(2) == "PK");

    qorin::test::ScriptedPrompter prompter {1};
    EXPECT_FALSE(dialog.SaveTo(QString::fromStdString(dir.file("none/s.txt")), {}));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "The file can't be opened.");
}

// A right press on a display that is not the selected one selects nothing, so no menu opens on it; a right
// double click opens no display.
TEST(WorkspaceTree, TheRightButtonKeepsTheSelection)
{
    auto display = [](int id, const char* name, const char* text) {
        workspace::Display entry;
        entry.id = id;
        entry.name = name;
        entry.text = text;
        entry.shown = 1;
        return entry;
    };
    CWorkSpaceTree bar;
    bar.Fill({display(1, "JOBS", "Jobs"), display(2, "RUNS", "Runs")});
    bar.resize(300, 200);
    bar.show();
    QTreeWidget& tree = *bar.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree.topLevelItem(0);
    QTreeWidgetItem* second = tree.topLevelItem(1);
    tree.setCurrentItem(first);
    int opened = 0;
    QObject::connect(&bar, &CWorkSpaceTree::selectDisplay, [&] { ++opened; });
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(second).center());
    QTest::mouseDClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(second).center());
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(opened, 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(second).center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(second).center());
    EXPECT_EQ(opened, 1);
}
