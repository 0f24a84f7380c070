#include "explorer_fixture.h"

#include "explorers/explorer_jcl.h"
#include "explorers/jcl_flow.h"

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

// The JCL explorer display's 14 columns.
struct JclDocument : FixtureSource {
    JclDocument() : FixtureSource(QStringLiteral("GRAPHJCL"), 2)
    {
        for (int i = 1; i <= 14; ++i)
            Column(QStringLiteral("C%1").arg(i), 12);
    }
    void Dd(const QString& job, const QString& step, const QString& program, const QString& dd, const QString& dsn,
        const QString& disposition = {}, const QString& concatenation = QStringLiteral("1"))
    {
        Row({"CL", "EN", job, program, dd, dsn, disposition, concatenation, step, "", "", "USER.JCL", job, ""});
    }
};

// Flow answers: positions 4 pred, 5 succ, 6 type, 7 member, 8 job, 10 step, 18 library.
const std::vector<std::pair<QString, int>> kFlowColumns {{"C", 2}, {"E", 2}, {"S", 2}, {"PRED", 4}, {"SUCC", 4},
    {"TYPE", 8}, {"MEM", 4}, {"JOB", 4}, {"PGM", 2}, {"STEP", 3}, {"DD", 2}, {"DSN", 2}, {"DM", 2}, {"DI", 2},
    {"OB", 2}, {"D2", 2}, {"IM", 2}, {"LIB", 8}};

QStringList Flow(const QString& step, const QString& pred, const QString& succ, const QString& type)
{
    return {"CL", "EN", "S", pred, succ, type, "JOBA", "JOBA", "", step};
}

TEST(Jcl, JobsShowTheirJobLibsThenTheirStepsInStepOrder)
{
    ExplorerFixtureHost host;
    JclDocument document;
    document.Dd("JOBA", "10", "SORT", "SYSIN", "A.IN");
    document.Dd("JOBA", "2", "IEBGENER", "SYSUT2", "B.OUT", "NEW,CATLG");
    document.Dd("JOBA", "2", "OTHER", "AAA", "C.DATA");
    document.Dd("JOBA", "2", "IEBGENER", "STEPLIB", "LOAD.LIB");
    document.Dd("JOBA", "0", "", "JOBLIB", "JOB.LIB");
    document.Dd("JOBA", "3X", "COPY", "SYSUT1", "D.IN");
    document.Dd("JOBA", "-1", "", "DDX", "E.IN");
    document.Dd("JOBA", "2", "IEBGENER", "AAA", "C.DATA", "", "2");  // the same data set, concatenated again
    CExplorerJcl explorer(host, document);
    explorer.InitAll();
    ASSERT_EQ(Texts(explorer.Root()), QStringList {"USER.JCL"});
    ExplorerItem& job = *explorer.Root().children[0]->children[0];
    EXPECT_EQ(job.text, "JOBA");
    EXPECT_EQ(job.rows.size(), 8u);
    EXPECT_EQ(Texts(job), QStringList({"DDX", "JOBLIB", "IEBGENER", "COPY", "SORT"}));
    EXPECT_EQ(job.children[1]->image, 5);
    EXPECT_EQ(job.children[0]->image, 6);
    ExplorerItem& step2 = *job.children[2];
    EXPECT_EQ(step2.rows, (std::vector<int> {1, 2, 3, 7}));
    EXPECT_EQ(Texts(step2), QStringList({"STEPLIB", "AAA", "SYSUT2    /NEW,CATLG"}));
    EXPECT_EQ(step2.children[0]->image, 5);
    EXPECT_EQ(Texts(*step2.children[1]), QStringList({"C.DATA", "C.DATA"}));
    EXPECT_EQ(CExplorerJcl::GetDDText("", ""), "<Empty>");

    // Menus: a job offers its net and the line commands, a step its net, a data set its details.
    EXPECT_EQ(explorer.MenuFor(job).commands, document.GetLnCmd());
    EXPECT_EQ(explorer.MenuFor(step2).entries.at(0).first, kExplorerCreateNetplan);
    EXPECT_TRUE(explorer.MenuFor(*step2.children[1]).Empty());
    ExplorerItem& dataSet = *step2.children[2]->children[0];
    EXPECT_TRUE(explorer.HandleDblClk(dataSet));
    ASSERT_EQ(host.details.size(), 1u);
    EXPECT_EQ(host.details[0].at(5), std::make_pair(QString("C6"), QString("B.OUT")));
    explorer.HandleMenuCommand(job, 0);
    EXPECT_TRUE(host.documentCommands.empty());
}

TEST(Jcl, CriteriaNameMemberLibraryAndJobWithApostrophesDoubled)
{
    const std::map<QString, int> fields {{"FLOMEMBERNAME", 7}, {"FLOLIBKEY", 18}, {"FLOJOBNAME", 8}};
    EXPECT_EQ(jcl_flow::Criteria(fields, "JOBA", "USER.JCL", "JOBA"),
        "&FLDNUM(7)='JOBA' AND &FLDNUM(18)='USER.JCL' AND &FLDNUM(8)='JOBA'");
    EXPECT_EQ(jcl_flow::Criteria({}, "M", "L", "A'B"), "&FLDNUM(0)='M' AND &FLDNUM(0)='L' AND &FLDNUM(0)='A''B'");
}

TEST(Jcl, AStepKeepsItsRecordsAndOneLevelOfDataSetLinks)
{
    ExplorerFixtureHost host;
    protocol::Answers answers;
    FillAnswers(answers, "GRAPHDATAFLOW", kFlowColumns,
        {Flow("2", "D1", "P2", "x"), Flow("1", "D0", "D1", "DSN--DSN"), Flow("1", "D9", "D1", "DSN--DSN"),
            Flow("1", "D8", "D0", "DSN--DSN"), Flow("02", "D1", "P2", "x")});
    std::map<QString, int> fields;
    for (const auto& [pos, column] : host.config.FindNetplanDef("GRAPHDATAFLOW", 2)->column_names)
        fields[column.db_name] = pos;
    jcl_flow::FilterLines(*answers.table, answers.rows, "2", fields);
    ASSERT_EQ(answers.rows.size(), 2u);
    EXPECT_NE(answers.rows[0]->View().find("D1  P2"), std::string_view::npos);
    EXPECT_NE(answers.rows[1]->View().find("D0  D1"), std::string_view::npos);
}

TEST(Jcl, TheNetOfAJobOrStepIsFetchedOncePerItem)
{
    ExplorerFixtureHost host;
    JclDocument document;
    document.Dd("JOBA", "2", "IEBGENER", "SYSUT2", "B.OUT");
    CExplorerJcl explorer(host, document);
    explorer.InitAll();
    ExplorerItem& job = *explorer.Root().children[0]->children[0];
    ExplorerItem& step = *job.children[0];
    auto flow = [](protocol::Answers& answers) {
        FillAnswers(answers, "GRAPHDATAFLOW", kFlowColumns, {Flow("2", "D1", "P2", "x"), Flow("3", "P2", "D4", "x")});
        return true;
    };
    host.replies = {flow, flow};
    explorer.HandleMenuCommand(job, kExplorerCreateNetplan);
    explorer.HandleMenuCommand(step, kExplorerCreateNetplan);
    explorer.HandleMenuCommand(job, kExplorerCreateNetplan);
    EXPECT_EQ(host.criteria.size(), 2u);
    EXPECT_EQ(host.criteria[0], "&FLDNUM(7)='JOBA' AND &FLDNUM(18)='USER.JCL' AND &FLDNUM(8)='JOBA'");
    EXPECT_EQ(host.shown, job.flow.get());
    EXPECT_EQ(host.shownClass, "CNetCtrlExpJcl");
    EXPECT_EQ(job.flow->GetLines().size(), 2u);
    EXPECT_EQ(step.flow->GetLines().size(), 1u);
    EXPECT_EQ(job.flow->GetDisplayVersion(), 2);
    EXPECT_EQ(job.flow->Label(), "JOBA");

    // A failed fetch keeps nothing, so the next asks again; no rows give box 134.
    ExplorerFixtureHost other;
    CExplorerJcl again(other, document);
    again.InitAll();
    ExplorerItem& job2 = *again.Root().children[0]->children[0];
    other.replies.push_back([](protocol::Answers&) { return false; });
    other.replies.push_back([](protocol::Answers& answers) {
        FillAnswers(answers, "GRAPHDATAFLOW", kFlowColumns, {});
        return true;
    });
    ScriptedPrompter prompter {MessageButton::Ok};
    again.ShowNet(job2);
    again.ShowNet(job2);
    EXPECT_EQ(other.criteria.size(), 2u);
    EXPECT_FALSE(job2.flow);
    EXPECT_EQ(other.shown, nullptr);
    EXPECT_EQ(prompter.boxes.at(0).text, "No data have been found.");
}

}  // namespace
