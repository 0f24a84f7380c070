// The window of a net document: its ribbon commands open the document as a table and the marked nodes as a
// sub-net, the selection commands follow the marks, and the Search button lists the net's searches.

#include "netplan/net_ctrl.h"
#include "netplan/ui/net_view.h"
#include "support/fake_program_services.h"
#include "support/scripted_prompter.h"
#include "support/view_host.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

namespace {

using Host = qorin::test::ShowingViewHost;

// A call diagram of three programs: MAIN calls A and B, and so do the extra rows.
std::shared_ptr<CQorinDocTab> Calls(std::vector<const char*> extra = {})
{
    auto table = std::make_unique<CTcpHPTPnl>();
    table->DSPL_NAME = QStringLiteral("GRAPHSRCCALL");
    int start = 1;
    for (const char* column :
        {"UMRDATCLIENT", "UMRDATENV", "MSGDUMMY", "MSGPREDKEY", "MSGSUCCKEY", "MSGCALLMETH", "MSGPGMENV", "MSGLANG"}) {
        table->AddColumn(QLatin1String(column), start, 8, 0, 4, 8, 1);
        start += 8;
    }
    ResultRows rows;
    for (const char* text : {"C       E       S               MAIN            PROD    COBOL   ",
             "C       E       S       MAIN    A       CALL    PROD    COBOL   ",
             "C       E       S       MAIN    B       LINK    TEST    PL/I    "})
        extra.insert(extra.begin(), text);
    for (const char* text : extra)
        rows.push_back(CTcpHPResultLine::FromString(std::string_view(text)).release());
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(
        nullptr, nullptr, std::make_unique<CTcpHPSayLegend>(), std::move(table), SharedRows(std::move(rows)), {}, 1, 0);
    return document;
}

TEST(NetView, TableSubnetAndSearchActOnTheNet)
{
    qorin::test::ScriptedPrompter prompter;
    qorin::test::FakeProgramServices program;
    ASSERT_TRUE(program.cfg.LoadDef());
    Host host;
    documents::DocumentPayload payload;
    payload.document = Calls();
    payload.title = QStringLiteral("Calls");
    NetView view(payload, host, program);
    EXPECT_TRUE(host.panes.contains(QStringLiteral("Lines: 3"))) << host.panes.join(',').toStdString();
    EXPECT_FALSE(view.Icon().isNull());  // its tab shows what it is
    EXPECT_TRUE(host.panes.contains(QStringLiteral("Nodes: 3"))) << host.panes.join(',').toStdString();

    // Nothing marked: no sub-net.
    EXPECT_FALSE(view.CommandStatus(QStringLiteral("ID_NETPLAN_SUBNET")).enabled);
    int refreshed = 0;
    QObject::connect(&host.commands, &CommandTable::refreshed, [&refreshed] { ++refreshed; });
    view.RunCommand(QStringLiteral("ID_NETPLAN_SELECT_ALL"));
    EXPECT_GT(refreshed, 0);
    ASSERT_TRUE(view.CommandStatus(QStringLiteral("ID_NETPLAN_SUBNET")).enabled);
    view.RunCommand(QStringLiteral("ID_NETPLAN_SUBNET"));
    view.RunCommand(QStringLiteral("ID_NETPLAN_TABLE"));
    ASSERT_EQ(host.opened.size(), 2u);
    const Host::Opened& subnet = host.opened[0];
    EXPECT_EQ(subnet.kind, KindNetplan);
    EXPECT_EQ(subnet.payload.title, "Calls (Subnet)");
    ASSERT_NE(subnet.payload.document, payload.document);
    EXPECT_EQ(subnet.payload.document->GetLines().size(), 3u);
    EXPECT_EQ(subnet.payload.document->GetTPnl()->DSPL_NAME, "GRAPHSRCCALL");
    EXPECT_EQ(host.opened[1].kind, KindTable);
    EXPECT_EQ(host.opened[1].payload.document, payload.document);
    // With the document's table open, "Table" goes there.
    qorin::test::StubView otherTable(KindTable, Calls().get());
    qorin::test::StubView table(KindTable, payload.document.get());
    host.shown = {&view, &otherTable, &table};
    view.RunCommand(QStringLiteral("ID_NETPLAN_TABLE"));
    EXPECT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(host.activated, &table);

    QMenu menu;
    view.FillRibbonMenu(QStringLiteral("ID_NETPLAN_SEARCH"), menu);
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries << action->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("Loops"))) << entries.join(',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Redundant links")));

    // A net without clusters has none to show or hide.
    EXPECT_TRUE(view.HandlesCommand(QStringLiteral("ID_NETPLAN_CLUSTERS")));
    const CommandState none = view.CommandStatus(QStringLiteral("ID_NETPLAN_CLUSTERS"));
    EXPECT_FALSE(none.enabled || none.checked);
}

// The clusters command hides and shows the clusters of a clustered net, ticked while they are shown.
TEST(NetView, TheClustersCommandTogglesTheClusters)
{
    qorin::test::ScriptedPrompter prompter;
    qorin::test::FakeProgramServices program;
    ASSERT_TRUE(program.cfg.LoadDef());
    program.cfg.m_def.netplans.at(QStringLiteral("GRAPHSRCCALL")).at(1).selected = QStringLiteral("ENVIRONMENT");
    Host host;
    documents::DocumentPayload payload;
    payload.document = Calls();
    payload.title = QStringLiteral("Calls");
    NetView view(payload, host, program);
    ASSERT_TRUE(view.Control() && view.Control()->HasClusters());
    const QString clusters = QStringLiteral("ID_NETPLAN_CLUSTERS");
    for (const bool shown : {true, false, true}) {
        const CommandState state = view.CommandStatus(clusters);
        EXPECT_TRUE(state.enabled);
        EXPECT_EQ(state.checked, shown);
        EXPECT_EQ(view.Control()->AreClustersShown(), shown);
        view.RunCommand(clusters);
    }
}

// The call diagram opened in a net view of its own.
struct CallNet {
    explicit CallNet(std::vector<const char*> extra = {})
    {
        EXPECT_TRUE(program.cfg.LoadDef());
        payload.document = Calls(std::move(extra));
        view = std::make_unique<NetView>(payload, host, program);
    }
    qorin::test::ScriptedPrompter prompter;
    qorin::test::FakeProgramServices program;
    Host host;
    documents::DocumentPayload payload;
    std::unique_ptr<NetView> view;
};

// Printing asks for the printer before the pages, so that they are split for its paper: a cancelled printer
// dialog opens no page dialog.
TEST(NetView, PrintingAsksForThePrinterFirst)
{
    CallNet calls;
    NetView& view = *calls.view;
    ASSERT_TRUE(view.Control() && view.Control()->IsInitialized());
    bool pagesShown = false;
    QTimer::singleShot(0, [&pagesShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            pagesShown = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    view.RunCommand(QStringLiteral("ID_PRINT"));
    QApplication::processEvents();
    EXPECT_FALSE(pagesShown);
}

// "Show predecessor" and "Show successor" of a redundant link bring the link's ends to the middle of the net.
TEST(NetView, TheEndsOfARedundantLinkAreShownFromTheSearchResult)
{
    // MAIN -> B is redundant beside MAIN -> A -> B.
    CallNet calls({"C       E       S       A       B       CALL    PROD    COBOL   "});
    NetView& view = *calls.view;
    CNetCtrl* net = view.Control();
    ASSERT_TRUE(net && net->IsInitialized());
    // A window smaller than a node, so that any node can come to its middle.
    net->SetWindowSize(QSizeF(20, 20), 96);
    // The redundant link runs from the node with two links out to the node with two links in.
    std::map<int, int> out, in;
    for (int link = 1; link <= net->LinkCount(); ++link) {
        ++out[net->Chart().Link(link).from];
        ++in[net->Chart().Link(link).to];
    }
    int redundant = 0;
    for (int link = 1; link <= net->LinkCount(); ++link)
        if (out[net->Chart().Link(link).from] == 2 && in[net->Chart().Link(link).to] == 2)
            redundant = link;
    ASSERT_GT(redundant, 0);
    const netplan::ChartLink& ends = net->Chart().Link(redundant);
    for (const auto& [command, end] :
        {std::pair {CNetCtrl::kShowPredecessor, ends.from}, {CNetCtrl::kShowSuccessor, ends.to}}) {
        view.ResultObjectsCommand({redundant}, command, 2);
        const netkit::Hit middle = net->HitAt(QPointF(10, 10));
        ASSERT_EQ(middle.kind, netkit::HitKind::Node) << command;
        EXPECT_EQ(net->SceneNodeHandle(middle.index), end) << command;
    }
}

}  // namespace
