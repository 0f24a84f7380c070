// The explorer views over the stand-in: the tree pane, the categories' tables and nets, the JCL data flow,
// and which net the search results still name.
#include "explorers/explorer_jcl.h"
#include "explorers/ui/explorer_bar.h"
#include "explorers/ui/explorer_tree.h"
#include "explorers/ui/explorer_view.h"
#include "foundation/display_lookup.h"
#include "netplan/net_ctrl.h"
#include "netplan/ui/net_view.h"
#include "support/fake_program_services.h"
#include "support/scripted_prompter.h"
#include "support/standin_fixture.h"
#include "support/view_host.h"
#include "tables/ui/tab_grid_ctrl.h"
#include "tables/ui/tab_view.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace qorin::test;

class Program : public FakeProgramServices {
public:
    CTcp* Connection() const override { return tcp; }
    CTcp* tcp = nullptr;
};

struct ExplorerViews : StandinFixture {
    void SetUp() override
    {
        StandinFixture::SetUp();
        ConversationConfig().batch = true;
        ASSERT_EQ(Connect(), StatusOk);
        ASSERT_TRUE(program.cfg.LoadDef());
        program.tcp = connection_.tcp.get();
        CQoTools::SetDisplayLookup(&displays);
        displays.names = connection_.answers.displays->GetDisplayNames();
    }
    void TearDown() override
    {
        CQoTools::SetDisplayLookup(nullptr);
        StandinFixture::TearDown();
    }
    documents::DocumentPayload Payload(int display, int version, const CSearchRequest& request = {})
    {
        RequestContext context;
        protocol::Answers answers;
        EXPECT_EQ(requests::GetResult(*connection_.tcp, display, request, -1, answers, context), StatusOk);
        documents::DocumentPayload payload;
        payload.document = std::make_shared<CQorinDocTab>();
        payload.document->SetData(std::move(answers.commands), nullptr, std::move(answers.legend),
            std::move(answers.table), SharedRows(std::move(answers.rows)), {}, version, 0);
        payload.title = QStringLiteral("Explorer");
        return payload;
    }
    // Opens an item's tree item, as a click on its button does.
    static void Expand(CExplorerTree& tree, ExplorerItem& item) { tree.ItemOf(&item)->setExpanded(true); }
    static ExplorerItem* Named(ExplorerItem& parent, const QString& text)
    {
        for (const auto& child : parent.children)
            if (child->text == text)
                return child.get();
        return nullptr;
    }

    struct Displays : CQoTools::DisplayLookup {
        std::map<int, QString> DisplayNames() const override { return names; }
        std::map<QString, int> DisplayVersions() const override { return {}; }
        bool HasDefinition(CQoTools::DefinitionKind kind, const QString& id) const override
        {
            return DefinitionClass(kind, id, 0).has_value();
        }
        std::optional<QString> DefinitionLabel(CQoTools::DefinitionKind, const QString&, int) const override
        {
            return std::nullopt;
        }
        std::optional<QString> DefinitionClass(CQoTools::DefinitionKind kind, const QString& id, int) const override
        {
            if (kind == CQoTools::DefinitionKind::TableNetplanExplorer && id == QLatin1String("GRAPHSRCCOB"))
                return QStringLiteral("CExplorerCobol");
            if (kind == CQoTools::DefinitionKind::TableNetplanExplorer && id == QLatin1String("GRAPHSRCPL1"))
                return QStringLiteral("CExplorerPL1");
            if (kind == CQoTools::DefinitionKind::NetplanExplorer && id == QLatin1String("GRAPHJCL"))
                return QStringLiteral("CExplorerJcl");
            return std::nullopt;
        }
        std::map<int, QString> names;
    } displays;
    Program program;
    ShowingViewHost host;
};

TEST_F(ExplorerViews, CobolCategoriesOpenAsTablesAndTheCallNetMarksItsElements)
{
    CExplorerView view(Payload(500, 2), host, program, KindTableNetplanExplorer);
    CExplorer& explorer = *view.Explorer();
    CExplorerTree& tree = *view.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);  // PROD and TEST
    // Nothing shown yet: the net's and the table's commands are the view's, and disabled.
    for (const char* id : {"ID_NETPLAN_FIT_ALL", "ID_TABLE_GROUP", "ID_PRINT"}) {
        EXPECT_TRUE(view.HandlesCommand(id)) << id;
        EXPECT_FALSE(view.CommandStatus(id).enabled) << id;
    }
    ExplorerItem& prod = *explorer.Root().children[0];
    Expand(tree, prod);
    ExplorerItem& library = *Named(prod, "PROD.PAY.COBOL");
    Expand(tree, library);
    ExplorerItem* withBoth = nullptr;
    for (const auto& program : library.children)
        if (Named(*program, "CALL") && Named(*program, "DB2"))
            withBoth = withBoth ? withBoth : program.get();
    ASSERT_TRUE(withBoth);
    Expand(tree, *withBoth);

    ExplorerItem& db2 = *Named(*withBoth, "DB2");
    Expand(tree, db2);
    ASSERT_TRUE(view.Shown());
    EXPECT_EQ(view.Shown()->Kind(), KindTable);
    EXPECT_EQ(view.Shown()->Title(), "Explorer (" + withBoth->text + " - DB2)");
    EXPECT_EQ(tree.ItemOf(&db2)->childCount(), int(db2.children.size()));
    EXPECT_EQ(host.category, "Table");
    EXPECT_TRUE(view.CommandStatus("ID_TABLE_GROUP").enabled);
    EXPECT_FALSE(view.CommandStatus("ID_TABLE_SHOW_CRITERIA").enabled);

    ExplorerItem& call = *Named(*withBoth, "CALL");
    Expand(tree, call);
    ASSERT_TRUE(view.ShownNet());
    CNetCtrl* net = view.ShownNet()->Control();
    ASSERT_TRUE(net && net->IsInitialized());
    EXPECT_GT(net->NodeCount(), 1);
    ASSERT_FALSE(call.children.empty());
    tree.setCurrentItem(tree.ItemOf(call.children[0].get()));
    EXPECT_TRUE(net->HasSelection());
    EXPECT_EQ(host.category, "Netplan");

    // The call rows as a table: a sub-table keeps the order of the answer, however the table is sorted.
    explorer.HandleMenuCommand(call, kExplorerCreateTable);
    ASSERT_TRUE(view.Shown() && !view.ShownNet());
    auto& table = dynamic_cast<CQorinTabView&>(*view.Shown());
    CTabGridCtrlVirt& grid = *table.Grid();
    ASSERT_GE(grid.GetRowCount(), 2);
    for (int column = 0; column < int(grid.ShownColumns().size()); ++column) {
        grid.Sort(column, false, false);
        grid.SelectRows(0, grid.GetRowCount() - 1);
        if (grid.GetSelectedRows() != grid.GetSelectedRowsInDocumentOrder())
            break;
    }
    const std::vector<int> selected = grid.GetSelectedRowsInDocumentOrder();
    ASSERT_NE(grid.GetSelectedRows(), selected) << "no column sorts the rows out of their order";
    view.RunCommand("ID_TABLE_SUBTABLE");
    ASSERT_EQ(program.opened.size(), 1u);
    const SharedRows& sub = program.opened[0].payload.document->GetLines();
    ASSERT_EQ(sub.size(), selected.size());
    for (size_t i = 0; i < sub.size(); ++i)
        EXPECT_EQ(sub.Row(i), table.Document()->GetLines().Row(size_t(selected[i]))) << i;
    // A grouping is named after the explorer, not after the category.
    GroupRequest request;
    request.columns.push_back({1});
    table.GroupBy(request);
    ASSERT_EQ(program.opened.size(), 2u);
    EXPECT_EQ(program.opened[1].title, "Explorer (Grouped)");
}

TEST_F(ExplorerViews, AJobsAndAStepsDataFlowReplaceEachOther)
{
    CSearchRequest request;
    request.m_mapRows[7] = {Row("EQ", "PROD.PAY.JCL")};  // the JCL library
    CExplorerView view(Payload(502, 2, request), host, program, KindNetplanExplorer);
    auto& explorer = static_cast<CExplorerJcl&>(*view.Explorer());
    ASSERT_EQ(explorer.Root().children.size(), 1u);
    ExplorerItem& job = *explorer.Root().children[0]->children[0];
    explorer.HandleMenuCommand(job, kExplorerCreateNetplan);
    ASSERT_TRUE(view.ShownNet());
    const CNetCtrl* jobNet = view.ShownNet()->Control();
    ASSERT_TRUE(jobNet && jobNet->IsInitialized());
    const int jobNodes = jobNet->NodeCount();
    EXPECT_GT(jobNodes, 3);
    const int first = jobNet->InstanceNumber();
    EXPECT_TRUE(view.OwnsResult(first));
    // The explorer leaves its nets' clusters as they are built.
    ASSERT_TRUE(jobNet->HasClusters());
    EXPECT_FALSE(view.CommandStatus("ID_NETPLAN_CLUSTERS").enabled);
    view.RunCommand("ID_NETPLAN_CLUSTERS");
    EXPECT_TRUE(jobNet->AreClustersShown());
    // The job's sub-net is named after the job alone.
    view.RunCommand("ID_NETPLAN_SELECT_ALL");
    view.RunCommand("ID_NETPLAN_SUBNET");
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].kind, KindNetplan);
    EXPECT_EQ(host.opened[0].payload.title, "Explorer (" + job.text + ")");
    ExplorerItem* step = nullptr;
    for (const auto& child : job.children)
        if (child->kind == CExplorerJcl::kStep && !step)
            step = child.get();
    ASSERT_TRUE(step);
    explorer.HandleMenuCommand(*step, kExplorerCreateNetplan);
    ASSERT_TRUE(view.ShownNet());
    EXPECT_LT(view.ShownNet()->Control()->NodeCount(), jobNodes);
    EXPECT_FALSE(view.OwnsResult(first));  // the search tabs of the job's net name nothing any more
    EXPECT_TRUE(view.OwnsResult(view.ShownNet()->Control()->InstanceNumber()));
}

TEST_F(ExplorerViews, TableFromTheTreeShowsTheExplorersRowsInTheDocumentsOneTable)
{
    const documents::DocumentPayload payload = Payload(500, 2);
    CExplorerView view(payload, host, program, KindTableNetplanExplorer);
    ASSERT_TRUE(view.CommandStatus("ID_NETPLAN_TABLE").enabled);
    view.RunCommand("ID_NETPLAN_TABLE");
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].kind, KindTable);
    EXPECT_EQ(host.opened[0].payload.document, payload.document);
    // Once the document has its table open, "Table" goes there.
    StubView other(KindTable, &host);
    StubView table(KindTable, payload.document.get());
    host.shown = {&view, &other, &table};
    view.RunCommand("ID_NETPLAN_TABLE");
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.activated, &table);
}

// A frame that opens the explorer views of its kinds, as the program's factories do.
class ExplorerFrame : public ShowingViewHost {
public:
    explicit ExplorerFrame(ProgramServices& program) : program(program) { }
    DocumentView* NewDocument(int kind, std::any payload) override
    {
        auto* parts = std::any_cast<documents::DocumentPayload>(&payload);
        if (!parts || (kind != KindNetplanExplorer && kind != KindTableNetplanExplorer))
            return nullptr;
        views.push_back(std::make_unique<CExplorerView>(*parts, *this, program, kind));
        return views.back().get();
    }
    ProgramServices& program;
    std::vector<std::unique_ptr<DocumentView>> views;
};

// "Graph" on the table of an explorer display opens that display's own explorer, the JCL explorer too.
TEST_F(ExplorerViews, GraphOnTheTableOfAnExplorerDisplayOpensItsOwnExplorer)
{
    ScriptedPrompter prompter;  // any box fails the test
    const struct {
        int display;
        int kind;
    } cases[] = {{500, KindTableNetplanExplorer}, {501, KindTableNetplanExplorer}, {502, KindNetplanExplorer}};
    for (const auto& c : cases) {
        ExplorerFrame frame(program);
        const documents::DocumentPayload payload = Payload(c.display, 2);
        CQorinTabView table(payload.document, payload.title, frame, {});
        ASSERT_TRUE(table.CommandStatus("ID_TABLE_GRAPH").enabled) << c.display;
        table.RunCommand("ID_TABLE_GRAPH");
        ASSERT_EQ(frame.views.size(), 1u) << c.display;
        EXPECT_EQ(frame.views[0]->Kind(), c.kind) << c.display;
        const auto* explorer = dynamic_cast<const CExplorerView*>(frame.views[0].get());
        ASSERT_TRUE(explorer && explorer->Explorer()) << c.display;
        EXPECT_GT(explorer->Tree()->topLevelItemCount(), 0) << c.display;
    }
    EXPECT_TRUE(prompter.boxes.empty());
}

// Shown, the tree pane is wide enough for its widest top-level item, within a third of the window.
TEST_F(ExplorerViews, TheTreePaneOpensWideEnoughForItsTopLevelItems)
{
    CExplorerView view(Payload(502, 2), host, program, KindNetplanExplorer);  // data-set names at the top
    CExpChildFrame* frame = view.Frame();
    ASSERT_TRUE(frame);
    // In a large font the names need more than the pane's usual width.
    QFont large = view.Tree()->font();
    large.setPointSize(36);
    view.Tree()->setFont(large);
    const int wanted = view.Tree()->ShownItemsWidth();
    ASSERT_GT(wanted, 300);
    frame->resize(1800, 700);
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_GE(frame->Bar()->width(), wanted);
    EXPECT_LE(frame->Bar()->width(), 1800 / 3);
    EXPECT_FALSE(view.Tree()->horizontalScrollBar()->isVisible());  // no name is cut

    CExplorerView narrow(Payload(502, 2), host, program, KindNetplanExplorer);
    CExpChildFrame* small = narrow.Frame();
    small->resize(450, 500);
    small->show();
    QCoreApplication::processEvents();
    EXPECT_LE(small->Bar()->width(), 150);
}

// A right press selects nothing, so the view shown stays and only the selected item ever has a menu; long
// names are cut at the pane's edge, with no sideways scrolling.
TEST_F(ExplorerViews, ARightClickSelectsNothingAndTheTreeNeverScrollsSideways)
{
    CExplorerView view(Payload(500, 2), host, program, KindTableNetplanExplorer);
    CExplorerTree& tree = *view.Tree();
    view.Frame()->resize(900, 600);
    view.Frame()->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree.topLevelItem(0);
    QTreeWidgetItem* second = tree.topLevelItem(1);
    tree.setCurrentItem(first);
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(second).center());
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(tree.currentItem(), first);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(second).center());
    EXPECT_TRUE(second->isSelected());
    QTest::mouseDClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(second).center());
    EXPECT_FALSE(second->isExpanded());  // a double click is the left button's

    // In a pane too narrow for the names, neither the keys nor a sideways wheel move the tree.
    QFont large = tree.font();
    large.setPointSize(36);
    tree.setFont(large);
    QCoreApplication::processEvents();
    tree.setFocus();
    tree.setCurrentItem(first);
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(&tree, Qt::Key_Right);
    QWheelEvent wheel(QPointF(10, 10), tree.viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(-240, 0), {}, {},
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(tree.viewport(), &wheel);
    QCoreApplication::processEvents();
    ASSERT_LT(tree.width(), tree.ShownItemsWidth());
    EXPECT_EQ(tree.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ExplorerViews, AnExplorerClassTheViewDoesNotKnowGivesNoTree)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    CExplorerView view(Payload(500, 2), host, program, KindNetplanExplorer);
    EXPECT_FALSE(view.Explorer());
    EXPECT_EQ(view.Tree()->topLevelItemCount(), 0);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Unknown class requested: CExplorerCobol");
}

}  // namespace
