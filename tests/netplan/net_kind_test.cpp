// The graph kinds' skeleton, through a small kind of its own: a row is an event (EVT) after a data set
// (DSN), both typed; equal rows link once or twice as the kind asks.

#include "net_fixture.h"
#include "netplan/net_kind.h"

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

class EventKind : public CNetCtrlKind {
public:
    EventKind(NetCtrlHost* host, const ResultSource* source, bool once) : CNetCtrlKind(host, source), m_once(once) { }

protected:
    QStringList RequiredColumns() const override { return {QStringLiteral("DSN"), QStringLiteral("EVT")}; }
    void StartBuild() override
    {
        m_dsns.clear();
        m_events.clear();
    }
    bool NodeRow(int row, const CRecordData& record) override
    {
        return FindOrMakeNode(
                   m_events, KeyOf(record, {QStringLiteral("EVT")}), record, row, QStringLiteral("EVENT"), true) >= 0 &&
            FindOrMakeNode(m_dsns, KeyOf(record, {QStringLiteral("DSN")}), record, row, QStringLiteral("DSN"), false) >=
            0;
    }
    bool LinkRow(int, const CRecordData& record) override
    {
        const int dsn = Find(m_dsns, KeyOf(record, {QStringLiteral("DSN")}));
        const int event = Find(m_events, KeyOf(record, {QStringLiteral("EVT")}));
        return Link(dsn, event, record, QStringLiteral("DSN-LINK"), m_once);
    }

private:
    bool m_once;
    NodeMap m_dsns, m_events;
};

std::string Definition(bool dsnVisible)
{
    return std::string(R"(<qorin_init><netplans>
  <graph id="GRAPHEVT" ver="1" label="Events" net_class="">
    <column_names>
      <column pos="1" db_name="DSN" dspl_name="Data set"/>
      <column pos="2" db_name="EVT" dspl_name="Event"/>
    </column_names>
    <nodes>
      <node id="DSN" legend_pos="2" expr="1=1" layout="[[$DSN]]" visible=")") +
        (dsnVisible ? "1" : "0") + R"("/>
      <node id="EVENT" legend_pos="1" expr="1=1" layout="[[$EVT]]"/>
    </nodes>
    <links pred="DSN" succ="EVT"><link id="DSN-LINK" expr="1=1" layout=""/></links>
  </graph></netplans></qorin_init>)";
}

TEST(NetKind, NodesByTypeAndLinksOnceOrPerRow)
{
    struct Case {
        bool once, dsnVisible;
        int nodes, links;
    };
    for (const Case& test : {Case {true, true, 2, 1}, Case {false, true, 2, 2}, Case {true, false, 1, 0}}) {
        ScriptedPrompter prompter;
        FixtureHost host(Definition(test.dsnVisible));
        FixtureSource rows(QStringLiteral("GRAPHEVT"));
        rows.Column(QStringLiteral("DSN"), 8);
        rows.Column(QStringLiteral("EVT"), 8);
        rows.Row({QStringLiteral("D"), QStringLiteral("J")});
        rows.Row({QStringLiteral("D"), QStringLiteral("J")});
        EventKind net(&host, &rows, test.once);
        net.SetWindowSize(QSizeF(800, 600), 96);
        net.InitAll();
        ASSERT_TRUE(net.IsInitialized());
        EXPECT_EQ(net.NodeCount(), test.nodes);
        EXPECT_EQ(net.LinkCount(), test.links);
        // The event node holds both rows.
        EXPECT_EQ(net.NodeParam(1)->rows, std::vector<int>({0, 1}));
    }
}

TEST(NetKind, AMissingColumnFailsTheBuild)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    FixtureHost host(Definition(true));
    FixtureSource rows(QStringLiteral("GRAPHEVT"));
    rows.Column(QStringLiteral("EVT"), 8);
    rows.Row({QStringLiteral("J")});
    EventKind net(&host, &rows, true);
    net.InitAll();
    EXPECT_FALSE(net.IsInitialized());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kFailedToCreate);
}

}  // namespace
}  // namespace qorin::test
