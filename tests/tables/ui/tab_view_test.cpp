#include "grid_fixture.h"

#include "foundation/display_lookup.h"
#include "foundation/last_values.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"
#include "support/active_code_page.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/view_host.h"
#include "tables/document_payload.h"
#include "tables/ui/tab_view.h"
#include "toolkit/busy_flag.h"

#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

// Display JOBS is a net.
struct NetDisplays : CQoTools::DisplayLookup {
    NetDisplays() { CQoTools::SetDisplayLookup(this); }
    ~NetDisplays() override { CQoTools::SetDisplayLookup(nullptr); }
    std::map<int, QString> DisplayNames() const override { return {{1, "JOBS"}}; }
    std::map<QString, int> DisplayVersions() const override { return {{"JOBS", 1}}; }
    bool HasDefinition(CQoTools::DefinitionKind kind, const QString& id) const override
    {
        return kind == CQoTools::DefinitionKind::Netplan && id == "JOBS";
    }
    std::optional<QString> DefinitionLabel(CQoTools::DefinitionKind, const QString&, int) const override
    {
        return std::nullopt;
    }
};

// A frame that keeps the views it is handed and what it was told.
class Host : public ViewHost {
public:
    // A view of the kind that shows the payload's document.
    DocumentView* NewDocument(int kind, std::any payload) override
    {
        auto* given = std::any_cast<documents::DocumentPayload>(&payload);
        if (!given)
            return nullptr;
        opened.push_back(kind);
        return AddDocument(std::make_unique<StubView>(kind, given->document.get()));
    }
    void ActivateDocument(DocumentView* view) override { activated = view; }
    DocumentView* AddDocument(std::unique_ptr<DocumentView> view) override
    {
        views.push_back(std::move(view));
        return views.back().get();
    }
    void CloseDocument(DocumentView* view) override
    {
        std::erase_if(views, [view](const auto& kept) { return kept.get() == view; });
    }
    DocumentView* ActiveDocument() const override { return views.empty() ? nullptr : views.front().get(); }
    std::vector<DocumentView*> Documents() const override
    {
        std::vector<DocumentView*> all;
        for (const auto& view : views)
            all.push_back(view.get());
        return all;
    }
    DocumentView* FindDocument(int number) const override
    {
        for (const auto& view : views)
            if (view->ObjectNumber() == number)
                return view.get();
        return nullptr;
    }
    void SetStatusTexts(const QStringList&) override { }
    void SetStatusPanes(const QStringList& texts) override { panes = texts; }
    void SetLegend(const std::vector<const legend::CLegendDescriptor*>&) override { }
    void ClearLegend() override { }
    void AddSearchResult(std::unique_ptr<CResultData>) override { }
    void ShowCaptionBar(const QString&, const QString&) override { }
    void HideCaptionBar() override { }
    BusyFlag& Busy() override { return busy; }
    CommandTable& Commands() override { return commands; }
    void ShowRibbonCategory(const QString& name) override { category = name; }

    // Opens a table view of a new document as the program's factory does.
    TabViewServices Services()
    {
        TabViewServices services;
        services.openTable = [this](std::shared_ptr<CQorinDocTab> document, const QString& title) {
            return static_cast<CQorinTabView*>(
                AddDocument(std::make_unique<CQorinTabView>(std::move(document), title, *this, Services())));
        };
        return services;
    }
    CQorinTabView* Open(std::shared_ptr<CQorinDocTab> document, const QString& title)
    {
        return Services().openTable(std::move(document), title);
    }

    std::vector<std::unique_ptr<DocumentView>> views;
    std::vector<int> opened;
    DocumentView* activated = nullptr;
    QStringList panes;
    QString category;
    BusyFlag busy;
    CommandTable commands;
};

std::shared_ptr<CQorinDocTab> DocumentF()
{
    auto document = std::make_shared<CQorinDocTab>();
    FillF(*document);
    return document;
}

// A host's Hebrew in visual order: the copied text holds each cell as the grid shows it, whatever the row's
// other cells, so the columns keep their places.
TEST(TabView, CopiesHebrewCellsAsTheGridShowsThem)
{
    const qorin::test::ActiveCodePage hebrew(1255);
    auto document = std::make_shared<CQorinDocTab>();
    FillF(*document);
    const QByteArray received = CStdioFileEx::ToNarrow(QStringLiteral(u"שלום"), 1255);
    document->ReplaceRows(MakeRows({received.leftJustified(6, ' ').toStdString() + "    7"}));
    Host host;
    CQorinTabView* view = host.Open(document, "Jobs");
    view->RunCommand("ID_TABLE_SELECT_ALL");
    EXPECT_EQ(view->SelectedRowsAsText().toStdString(),
        QStringLiteral(u"NAME | COUNT\r\n------------\r\nםולש |     7\r\n").toStdString());
}

TEST(TabView, CopiesTheSelectedRowsInDisplayOrder)
{
    Host host;
    CQorinTabView* view = host.Open(DocumentF(), "Jobs");
    ASSERT_NE(view->Grid(), nullptr);
    view->Activated();
    EXPECT_EQ(host.panes, QStringList {"Lines: 2"});
    EXPECT_EQ(host.category, "Table");
    EXPECT_FALSE(view->CommandStatus("ID_TABLE_COPY_TEXT").enabled);
    view->Grid()->Sort(1, false, false);  // COUNT descending
    view->RunCommand("ID_TABLE_SELECT_ALL");
    EXPECT_TRUE(view->CommandStatus("ID_TABLE_COPY_TEXT").enabled);
    EXPECT_EQ(view->SelectedRowsAsText(), "NAME   | COUNT\r\n--------------\r\nA<B \"x |    12\r\nABC    |     7\r\n");
    const QString html = view->SelectedRowsAsHtml();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<title>Jobs</title>\r\n"));
    EXPECT_TRUE(html.contains("<tr>\r\n<th>NAME</th>\r\n<th>COUNT</th>\r\n</tr>\r\n"));
    EXPECT_TRUE(html.contains("<td>A&lt;B &quot;x</td>\r\n<td>12</td>"));

    // The sub-table keeps the display order; the inverse filter shows what fails every condition.
    view->RunCommand("ID_TABLE_SUBTABLE");
    ASSERT_EQ(host.views.size(), 2u);
    auto* sub = static_cast<CQorinTabView*>(host.views[1].get());
    EXPECT_EQ(sub->Title(), "Jobs (Subtable)");
    EXPECT_EQ(sub->Grid()->CellText(0, 1), "12");
    view->Grid()->OnFilterBarChanged(0, "abc");
    EXPECT_EQ(view->Grid()->GetRowCount(), 1);
    view->RunCommand("ID_TABLE_INVERSE_FILTER");
    EXPECT_TRUE(view->CommandStatus("ID_TABLE_INVERSE_FILTER").checked);
    ASSERT_EQ(view->Grid()->GetRowCount(), 1);
    EXPECT_EQ(view->Grid()->CellText(0, 0), "A<B \"x");
}

TEST(TabView, ExportWritesTheDocumentRowsWhateverTheGridShows)
{
    Host host;
    TempDir dir;
    CQorinTabView* view = host.Open(DocumentF(), "Jobs");
    view->Grid()->Sort(1, false, false);  // COUNT descending
    view->Grid()->OnFilterBarChanged(0, "abc");
    ASSERT_EQ(view->Grid()->GetRowCount(), 1);
    view->Grid()->SelectRows(0, 0);  // marks do not narrow the export either
    ScriptedPrompter prompter {QStringList {QString::fromStdString(dir.file("all.txt"))}};
    view->Export();
    EXPECT_EQ(dir.read("all.txt"), "NAME   | COUNT\r\n--------------\r\nABC    |     7\r\nA<B \"x |    12\r\n");
}

TEST(TabView, GraphOpensTheDocumentsNetOnceThenActivatesIt)
{
    Host host;
    CQorinTabView* view = host.Open(DocumentF(), "Jobs");
    EXPECT_FALSE(view->CommandStatus("ID_TABLE_GRAPH").enabled);  // a table display has no graphic view
    NetDisplays displays;
    ASSERT_TRUE(view->CommandStatus("ID_TABLE_GRAPH").enabled);
    view->RunCommand("ID_TABLE_GRAPH");
    ASSERT_EQ(host.opened, std::vector<int> {KindNetplan});
    DocumentView* net = host.views.back().get();
    view->RunCommand("ID_TABLE_GRAPH");
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.activated, net);
    // Filtered to nothing, there is nothing to draw.
    view->Grid()->OnFilterBarChanged(0, "none such");
    EXPECT_FALSE(view->CommandStatus("ID_TABLE_GRAPH").enabled);
}

TEST(TabView, SavesTheDocumentAndTellsTheSearchDialogItsColumns)
{
    Host host;
    CQorinTabView* view = host.Open(DocumentF(), "Jobs");
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("jobs.dat"));
    {
        ScriptedPrompter prompter {QStringList {path}};
        view->RunCommand("ID_FILE_SAVE");  // never saved: asks for the file
    }
    DocumentParts parts;
    QString error;
    ASSERT_TRUE(CQorinDocTab::ParseDocument(path, parts, error)) << error.toStdString();
    EXPECT_EQ(parts.m_pLines.size(), 2u);
    QFile::remove(path);
    view->RunCommand("ID_FILE_SAVE");  // the same file again, without asking
    EXPECT_TRUE(QFile::exists(path));

    const std::vector<ActiveTable::Column> columns = view->VisibleColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].name, "COUNT");
    EXPECT_EQ(columns[1].index, 1);
    view->Grid()->SelectAll();
    EXPECT_EQ(view->SelectedColumnValues(1), (QStringList {"12", "7"}));
}

TEST(TabView, AllMenuRunsALineCommandOnEveryRowOfTheDocument)
{
    Host host;
    auto commands = std::make_unique<CTcpHPLnCmd>();
    commands->m_mapCommands[1] = {"BR", "Jobs - Browse", 0};
    commands->m_mapCommands[2] = {"HID", "*", 0};
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(std::move(commands), nullptr, nullptr, MakeTable({{"NAME", 1, 6, 0, 4, 6, 1}}),
        MakeRows({"ABC   ", "XYZ   ", "ABD   "}), {}, 0, 0);
    TabViewServices services = host.Services();
    std::vector<std::pair<int, std::vector<int>>> sent;
    services.lineCommand = [&](const CQorinDocTab&, int command, const std::vector<int>& rows) {
        sent.emplace_back(command, rows);
    };
    auto* view = static_cast<CQorinTabView*>(
        host.AddDocument(std::make_unique<CQorinTabView>(document, "Jobs", host, services)));
    ASSERT_TRUE(view->CommandStatus("ID_TABLE_ALL").enabled);
    view->Grid()->OnFilterBarChanged(0, "AB");  // the filter does not narrow "All"
    QMenu menu;
    view->FillRibbonMenu("ID_TABLE_ALL", menu);
    ASSERT_EQ(menu.actions().size(), 1);  // the hidden command stays out
    QMenu* jobs = menu.actions().front()->menu();
    ASSERT_NE(jobs, nullptr);
    ASSERT_EQ(jobs->actions().size(), 1);
    EXPECT_EQ(jobs->actions().front()->text(), "Browse");
    jobs->actions().front()->trigger();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 1);
    EXPECT_EQ(sent[0].second, (std::vector<int> {0, 1, 2}));
    QMenu other;
    view->FillRibbonMenu("ID_NETPLAN_SEARCH", other);
    EXPECT_TRUE(other.isEmpty());
}

TEST(TabView, GroupsAndExpandsWhileTheSourceIsOpen)
{
    Host host;
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(std::make_unique<CTcpHPLnCmd>(), nullptr, nullptr,
        MakeTable({{"K", 1, 1, 0, 4, 1, 1}, {"N", 2, 2, 0, 1, 2, 2}, {"D", 4, 4, 2, 7, 4, 2}}),
        MakeRows({"B050.10", "A601.50", "A601.25"}), {}, 0, 0);
    CQorinTabView* view = host.Open(document, "Runs");
    GroupRequest request;
    request.columns = {{1}};
    request.aggregates = {{2, "S"}, {3, "S"}};
    CQorinTabView* grouped = view->GroupBy(request);
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(grouped->Title(), "Runs (Grouped)");
    CTabGridCtrlVirt& grid = *grouped->Grid();
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.CellText(0, 1), "A");
    EXPECT_TRUE(grouped->OffersExpandGroup());
    grid.SelectRows(0, 0);
    grouped->ExpandGroup();
    ASSERT_EQ(host.views.size(), 3u);
    auto* expanded = static_cast<CQorinTabView*>(host.views[2].get());
    EXPECT_EQ(expanded->Title(), "Runs (Expanded)");
    ASSERT_EQ(expanded->Grid()->GetRowCount(), 2);
    EXPECT_EQ(expanded->Grid()->CellText(0, 2), "1.50");
    EXPECT_EQ(expanded->Grid()->CellText(1, 2), "1.25");
    host.CloseDocument(view);
    EXPECT_FALSE(grouped->OffersExpandGroup());
}

// An Adabas display's rows are pivoted before the grid shows them; a chart needs the DBID column only, and the
// rows of several DBIDs are pivoted and charted as one.
TEST(TabView, AdabasGridsPivotFirstAndChartWhenTheDbidColumnIsThere)
{
    Host host;
    TabViewServices services = host.Services();
    services.tableClass = [](const QString&, int) { return QStringLiteral("CTabGridCtrlAdabasCmdActivity"); };
    services.hasDefinition = [](const QString&, int) { return true; };
    auto open = [&](std::initializer_list<std::string> rows, const char* first = "DBID") {
        auto table = MakeTable({{first, 1, 2, 0, 4, 2, 1}});
        for (int n = 2; n <= 11; ++n)
            table->m_mapColumns[n] = {QStringLiteral("C%1").arg(n), 1 + 2 * (n - 1), 2, 0, n == 11 ? 1 : 4, 2,
                n == 11 ? 2 : 1, n == 11 ? 2 : 1};
        auto document = std::make_shared<CQorinDocTab>();
        document->SetData(
            std::make_unique<CTcpHPLnCmd>(), nullptr, nullptr, std::move(table), MakeRows(rows), {}, 0, 0);
        return static_cast<CQorinTabView*>(
            host.AddDocument(std::make_unique<CQorinTabView>(document, "Activity", host, services)));
    };
    // DBID, key and (from byte 19) curve and points.
    CQorinTabView* one = open({"7 K1              L1 5", "7 K2              L2 3"});
    ASSERT_EQ(one->Grid()->GetRowCount(), 4);  // each key gets a zero row of the curve it lacks
    EXPECT_EQ(one->Document()->GetLines().size(), 4u);
    EXPECT_EQ(one->Grid()->CellText(2, 9), "L2");
    EXPECT_EQ(one->Grid()->CellText(2, 10), "0");
    EXPECT_TRUE(one->Grid()->CheckChartData());
    CQorinTabView* two = open({"7 K1              L1 5", "8 K1              L1 3"});
    ASSERT_EQ(two->Grid()->GetRowCount(), 2);
    EXPECT_TRUE(two->Grid()->CheckChartData());
    CQorinTabView* none = open({"7 K1              L1 5"}, "XBID");
    ScriptedPrompter prompter {MessageButton::Ok};
    EXPECT_FALSE(none->Grid()->CheckChartData());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Only one DBID is allowed. More DBID values in the same chart have no sense.");
}

TEST(TabView, LayoutCommandsSwitchBetweenSavedAndDefault)
{
    Host host;
    MemoryLayouts layouts;
    TabViewServices services = host.Services();
    services.layouts = &layouts;
    auto document = DocumentF();
    auto* view = static_cast<CQorinTabView*>(
        host.AddDocument(std::make_unique<CQorinTabView>(document, "Jobs", host, services)));
    EXPECT_FALSE(view->CommandStatus("ID_TABLE_LAYOUT_CUSTOM").enabled);
    EXPECT_TRUE(view->CommandStatus("ID_TABLE_LAYOUT_DEFAULT").checked);
    view->RunCommand("ID_TABLE_LAYOUT_CUSTOM");  // nothing saved: nothing changes
    EXPECT_EQ(CQoTools::ReadLastValueInt("layout\\JOBS", "custom"), 0u);
    layouts.Put("JOBS", TableLayout {0, {{2, 1, "", "COUNT", ""}, {1, 0, "", "NAME", ""}}});
    view->RunCommand("ID_TABLE_LAYOUT_CUSTOM");
    EXPECT_EQ(view->Grid()->GetVisibleColumns(), std::vector<int> {2});
    EXPECT_TRUE(view->CommandStatus("ID_TABLE_LAYOUT_CUSTOM").checked);
    EXPECT_EQ(CQoTools::ReadLastValueInt("layout\\JOBS", "custom"), 1u);
    // The next opening of the display takes the saved layout.
    auto* again = static_cast<CQorinTabView*>(
        host.AddDocument(std::make_unique<CQorinTabView>(DocumentF(), "Jobs", host, services)));
    EXPECT_EQ(again->Grid()->GetVisibleColumns(), std::vector<int> {2});
    view->RunCommand("ID_TABLE_LAYOUT_DEFAULT");
    EXPECT_EQ(view->Grid()->GetVisibleColumns(), (std::vector<int> {1, 2}));
    EXPECT_EQ(CQoTools::ReadLastValueInt("layout\\JOBS", "custom"), 0u);
}

}  // namespace

TEST(TabView, LoadTimePaneForOneAndForSeveralEntriesWhateverTheirTimes)
{
    const LocaleDateSettings saved = Settings().locale;
    Settings().locale = {1, ".", ":"};
    const QDateTime early(QDate(2024, 3, 6), QTime(7, 30)), late(QDate(2024, 3, 7), QTime(8, 0));
    struct Case {
        const char* name;
        LoadInfo info;
        QString blank;  // the table view's pane, none when empty
        QString limits;  // the time-bar and net views'
    };
    const Case cases[] = {
        {"empty", {}, {}, {}},
        {"one", {{"RUNS", early}}, "Load time: 06.03.2024 07:30:00##TOOLTIP:RUNS: 06.03.2024 07:30:00",
            "Load time: 06.03.2024 07:30:00##TOOLTIP:RUNS: 06.03.2024 07:30:00"},
        {"one invalid", {{"OLD", QDateTime()}}, "Load time: ##TOOLTIP:OLD: ", "Load time: ##TOOLTIP:OLD: "},
        {"several", {{"B", late}, {"A", early}, {"C", QDateTime()}},
            "Load time: 06.03.2024 07:30:00 - 07.03.2024 08:00:00##TOOLTIP:A: 06.03.2024 07:30:00\n"
            "B: 07.03.2024 08:00:00\nC: ",
            "Load time: 06.03.2024 07:30:00 - 07.03.2024 08:00:00##TOOLTIP:A: 06.03.2024 07:30:00\n"
            "B: 07.03.2024 08:00:00\nC:"},
        {"several invalid", {{"A", QDateTime()}, {"B", QDateTime()}}, "Load time:  - ##TOOLTIP:A: \nB: ",
            "Load time: 31.12.9999 00:00:00 - 01.01.0100 00:00:00##TOOLTIP:A: \nB:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList blank = c.blank.isEmpty() ? QStringList() : QStringList {c.blank};
        const QStringList limits = c.limits.isEmpty() ? QStringList() : QStringList {c.limits};
        EXPECT_EQ(LoadTimePanes(c.info, LoadSpanStart::Blank), blank);
        EXPECT_EQ(LoadTimePanes(c.info, LoadSpanStart::Limits), limits);
    }
    Settings().locale = saved;
}
