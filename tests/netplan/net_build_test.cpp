// The generic builder: rows become nodes by successor key and links by pair, after the first row of each.

#include "net_fixture.h"

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

// One job net: a row is a job (SUCC) after at most one predecessor (PRED); HIDE marks jobs of a hidden type.
const std::string kJobNet = R"(<qorin_init><netplans>
  <graph id="GRAPHTEST" ver="1" label="Test net" net_class="">
    <column_names>
      <column pos="1" db_name="ENV" dspl_name="Environment"/>
      <column pos="2" db_name="PRED" dspl_name="Predecessor"/>
      <column pos="3" db_name="SUCC" dspl_name="Successor"/>
      <column pos="4" db_name="KIND" dspl_name="Kind"/>
      <column pos="5" db_name="NOTE" dspl_name="Note"/>
      <column pos="6" db_name="FLAG" dspl_name="Flag"/>
    </column_names>
    <nodes>
      <node id="HIDDEN" expr="KIND = 'HIDE'" visible="0" layout="[[$SUCC]]"/>
      <node id="JOB" legend_pos="1" expr="1=1" layout="[[$SUCC--$KIND]]"/>
    </nodes>
    <links pred="ENV;PRED" succ="ENV;SUCC">
      <link id="NOTED" expr="NOTE = 'N*'" layout="[[$NOTE]]" hide_empty_annotation="1"/>
      <link id="PLAIN" expr="1=1" layout=""/>
    </links>
  </graph></netplans></qorin_init>)";

struct JobRows : FixtureSource {
    JobRows() : FixtureSource(QStringLiteral("GRAPHTEST"))
    {
        Column(QStringLiteral("ENV"), 4);
        Column(QStringLiteral("PRED"), 8);
        Column(QStringLiteral("SUCC"), 8);
        Column(QStringLiteral("KIND"), 4);
        Column(QStringLiteral("NOTE"), 8);
        Column(QStringLiteral("FLAG"), 2);
    }
    void Job(
        const QString& pred, const QString& succ, const QString& kind = QStringLiteral("JOB"), const QString& note = {})
    {
        Row({QStringLiteral("PROD"), pred, succ, kind, note});
    }
};

TEST(NetBuild, NodesBySuccessorAndOneLinkPerPair)
{
    ScriptedPrompter prompter;
    FixtureHost host(kJobNet);
    ASSERT_TRUE(host.loaded);
    JobRows rows;
    rows.Job({}, QStringLiteral("A"));
    rows.Job(QStringLiteral("A"), QStringLiteral("B"));
    rows.Job(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("JOB"), QStringLiteral("Nsecond"));
    rows.Job(QStringLiteral("X"), QStringLiteral("B"));
    rows.Job(QStringLiteral("B"), QStringLiteral("C"));
    rows.Job(QStringLiteral("A"), QStringLiteral("C"));
    rows.Job(QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("HIDE"));
    rows.Job(QStringLiteral("H"), QStringLiteral("D"));
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());
    EXPECT_TRUE(prompter.boxes.empty());

    // A, B, C, D; H is hidden, X never a successor.
    ASSERT_EQ(net->NodeCount(), 4);
    EXPECT_EQ(net->NodeParam(1)->rows, std::vector<int>({0}));
    EXPECT_EQ(net->NodeParam(2)->rows, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(net->NodeParam(2)->type, QStringLiteral("JOB"));
    // A→B once (by its first row, without a note), B→C, A→C; nothing to or from H.
    ASSERT_EQ(net->LinkCount(), 3);
    EXPECT_EQ(net->Chart().Link(1).from, 1);
    EXPECT_EQ(net->Chart().Link(1).to, 2);
    EXPECT_EQ(net->Chart().Link(1).format, 0);
    EXPECT_EQ(net->Chart().Link(3).from, 1);
    EXPECT_EQ(net->Chart().Link(3).to, 3);
}

TEST(NetBuild, EmptyResultBuildsAnEmptyNet)
{
    ScriptedPrompter prompter;
    FixtureHost host(kJobNet);
    JobRows rows;
    auto net = Build(host, rows);
    EXPECT_TRUE(net->IsInitialized());
    EXPECT_EQ(net->NodeCount(), 0);
    EXPECT_EQ(host.busy, 0);
}

TEST(NetBuild, MissingDefinitionOrColumnFailsWithAMessage)
{
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        FixtureHost host(kJobNet);
        FixtureSource rows(QStringLiteral("GRAPHNONE"));
        auto net = Build(host, rows);
        EXPECT_FALSE(net->IsInitialized());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kDefinitionNotFound);
    }
    {
        // The result lacks the key column SUCC.
        ScriptedPrompter prompter {MessageButton::Ok};
        FixtureHost host(kJobNet);
        FixtureSource rows(QStringLiteral("GRAPHTEST"));
        rows.Column(QStringLiteral("ENV"), 4);
        rows.Column(QStringLiteral("PRED"), 8);
        rows.Row({QStringLiteral("PROD"), QStringLiteral("A")});
        auto net = Build(host, rows);
        EXPECT_FALSE(net->IsInitialized());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kFailedToCreate);
    }
}

TEST(NetBuild, UnknownClassIsRefused)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    FixtureHost host(kJobNet);
    JobRows rows;
    EXPECT_FALSE(CNetCtrl::CreateInstance(&host, &rows, QStringLiteral("CNetCtrlGraphNone")));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kUnknownClass + QStringLiteral(": CNetCtrlGraphNone"));
    EXPECT_TRUE(CNetCtrl::CreateInstance(&host, &rows, QString()));
    prompter.Add(MessageButton::Ok);
    EXPECT_FALSE(CNetCtrl::CreateBifInstance(&host, &rows, QStringLiteral("cnetctrlgraphopcjob")));
    EXPECT_TRUE(CNetCtrl::CreateBifInstance(&host, &rows, QStringLiteral("CNetCtrlGraphOpcJob")));
}

}  // namespace
}  // namespace qorin::test
