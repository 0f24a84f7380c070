#include "explorer_fixture.h"

#include "explorers/explorer_source.h"

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

// The COBOL explorer display: client, environment, program, library and the HAS flags of 15 to 24.
struct CobolDocument : FixtureSource {
    CobolDocument() : FixtureSource(QStringLiteral("GRAPHSRCCOB"), 2)
    {
        for (int i = 1; i <= 24; ++i)
            Column(QStringLiteral("C%1").arg(i), i >= 15 ? 1 : 8);
        header.DSPL_ID = 7;
        commands.m_mapCommands[1] = {QStringLiteral("BROWSE"), QStringLiteral("Browse"), 1};
        for (const char* name : {"CALL", "CICS", "COPY", "FILE", "DB2"})
            commands.m_mapCommands[int(commands.m_mapCommands.size()) + 1] = {
                QLatin1String(name), QLatin1String(name), 0};
    }
    // flags: COPY CALL FILE FILEU FILED DB2 CICS (positions 15 to 21).
    void Program(const QString& client, const QString& env, const QString& lib, const QString& pgm,
        const QString& flags = QStringLiteral("YYNYNYY"))
    {
        QStringList cells {client, env, pgm, lib};
        while (cells.size() < 14)
            cells << QString();
        for (QChar flag : flags)
            cells << QString(flag);
        Row(cells);
    }
};

const std::vector<std::pair<QString, int>> kDb2Columns {{"C", 4}, {"E", 4}, {"OBJ", 4}, {"ACT", 8}, {"PGM", 8},
    {"Q2", 1}, {"OT", 1}, {"Q1", 1}, {"LIB", 1}, {"MEM", 1}, {"LINE", 4}, {"SL", 1}, {"SYS", 1}};
const std::vector<std::pair<QString, int>> kCallColumns {{"C", 4}, {"E", 4}, {"MAIN", 8}, {"SUB", 8}, {"SENV", 4},
    {"I", 1}, {"DSN", 1}, {"F", 1}, {"LEVEL", 2}, {"MT", 1}, {"ST", 1}, {"MM", 1}, {"SM", 1}, {"SD", 1}, {"METHOD", 4}};

ExplorerFixtureHost::Reply Db2Rows(std::vector<QStringList> rows)
{
    return [rows](protocol::Answers& answers) {
        FillAnswers(answers, QStringLiteral("GRAPHSRCCOBDB2"), kDb2Columns, rows);
        return true;
    };
}

ExplorerFixtureHost::Reply CallRows()
{
    return [](protocol::Answers& answers) {
        FillAnswers(answers, QStringLiteral("GRAPHEXPLCALL"), kCallColumns,
            {{"CL", "EN", "", "MAIN", "EN", "", "", "", "0", "", "", "", "", "", "CALL"},
                {"CL", "EN", "MAIN", "SUB", "EN", "", "", "", "1", "", "", "", "", "", "CALL"}});
        return true;
    };
}

struct Cobol : ::testing::Test {
    ExplorerFixtureHost host;
    CobolDocument document;
    ScriptedPrompter prompter;
    std::unique_ptr<CExplorerSource> explorer;

    void Build()
    {
        ASSERT_TRUE(host.loaded);
        explorer = std::make_unique<CExplorerSource>(host, document, CobolLanguage());
        explorer->InitAll();
    }
    ExplorerItem& Category(const char* name, int program = 0)
    {
        ExplorerItem* found = Child(*explorer->Root().children[0]->children[size_t(program)], QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return *found;
    }
};

TEST_F(Cobol, GroupsProgramsAndHangsTheirCategoriesInNameOrder)
{
    document.Program("CL", "EN", "LIB.B", "PGMB");
    document.Program("CL", "EN", "LIB.A", "PGMA", "NNNNNNN");
    document.Program("CL", "EN", "LIB.B", "PGMB", "NNNNNNN");  // the first row's flags count
    document.Program("CL", "EN", "LIB.A", "");
    Build();
    EXPECT_EQ(Texts(explorer->Root()), QStringList({"LIB.A", "LIB.B"}));  // one client, one environment
    ExplorerItem& libraryA = *explorer->Root().children[0];
    EXPECT_EQ(Texts(libraryA), QStringList({"<Empty>", "PGMA"}));
    EXPECT_TRUE(libraryA.children[1]->children.empty());
    ExplorerItem& pgmb = *explorer->Root().children[1]->children[0];
    EXPECT_EQ(pgmb.rows, (std::vector<int> {0, 2}));
    EXPECT_EQ(Texts(pgmb), QStringList({"CALL", "CICS", "COPY", "DB2", "FILE"}));
    EXPECT_TRUE(pgmb.children[0]->showsChildren);
    EXPECT_EQ(pgmb.children[0]->image, 11);

    CobolDocument two;
    two.Program("A", "E1", "L", "P");
    two.Program("B", "E1", "L", "P");
    two.Program("B", "E2", "L", "P");
    CExplorerSource clients(host, two, CobolLanguage());
    clients.InitAll();
    EXPECT_EQ(Texts(clients.Root()), QStringList({"A", "B"}));
    EXPECT_EQ(Texts(*clients.Root().children[0]), QStringList {"L"});  // one environment: no item of it
    EXPECT_EQ(Texts(*clients.Root().children[1]), QStringList({"E1", "E2"}));
}

TEST_F(Cobol, ACategoryIsFetchedOnceAndListsItsElementsPaddedAndSorted)
{
    document.Program("CL", "EN", "LIB", "PGMA");
    Build();
    host.replies.push_back(Db2Rows({{"CL", "EN", "T1", "SELECT", "PGMA", "", "", "", "", "", "123"},
        {"CL", "EN", "T1", "SELECT", "PGMA", "", "", "", "", "", "7"}, {"CL", "EN", "a0", "UPDATE"}}));
    ExplorerItem& db2 = Category("DB2");
    ASSERT_TRUE(explorer->HandleFirstExpand(db2));
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0].command, 6);
    EXPECT_EQ(host.commands[0].display, 7);
    ASSERT_EQ(host.commands[0].rows.size(), 1u);
    EXPECT_TRUE(host.commands[0].rows[0].startsWith("CL      EN      PGMA    LIB"));
    EXPECT_EQ(Texts(db2), QStringList({"a0, UPDATE (000)", "T1, SELECT (007)", "T1, SELECT (123)"}));
    EXPECT_EQ(db2.children[1]->rows, std::vector<int> {1});
    EXPECT_EQ(db2.expansion->Label(), "PGMA - DB2");
    EXPECT_EQ(db2.expansion->GetDisplayVersion(), 1);
    EXPECT_EQ(host.shown, db2.expansion.get());
    EXPECT_EQ(host.shownClass, "grid");
    // Collapsing and expanding again asks nothing.
    EXPECT_TRUE(explorer->HandleFirstExpand(db2));
    EXPECT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(db2.children.size(), 3u);

    // Selecting an element of the shown table keeps it; double click gives its details.
    const int clearedBefore = host.cleared;
    explorer->HandleSelChange(*db2.children[0]);
    EXPECT_EQ(host.cleared, clearedBefore);
    EXPECT_TRUE(explorer->HandleDblClk(*db2.children[1]));
    ASSERT_EQ(host.details.size(), 1u);
    EXPECT_EQ(host.details[0].at(2), std::make_pair(QString("OBJ"), QString("T1")));
    EXPECT_EQ(host.details[0].at(10), std::make_pair(QString("LINE"), QString("7")));
}

TEST_F(Cobol, TheDetailsOfAnAnswerWithoutLegendAreEmpty)
{
    document.Program("CL", "EN", "LIB", "PGMA");
    Build();
    host.replies.push_back([](protocol::Answers& answers) {
        Db2Rows({{"CL", "EN", "T1", "SELECT"}})(answers);
        answers.legend.reset();
        return true;
    });
    ExplorerItem& db2 = Category("DB2");
    ASSERT_TRUE(explorer->HandleFirstExpand(db2));
    ASSERT_EQ(db2.children.size(), 1u);
    EXPECT_TRUE(explorer->HandleDblClk(*db2.children[0]));
    ASSERT_EQ(host.details.size(), 1u);
    EXPECT_TRUE(host.details[0].empty());
}

TEST_F(Cobol, CallElementsMarkTheirNodeUnlessTheTableShowsTheCategory)
{
    document.Program("CL", "EN", "LIB", "PGMA");
    Build();
    host.replies.push_back(CallRows());
    ExplorerItem& call = Category("CALL");
    ASSERT_TRUE(explorer->HandleFirstExpand(call));
    ASSERT_EQ(Texts(call), QStringList {"SUB"});  // level 0 gets no element
    EXPECT_EQ(call.children[0]->rows, std::vector<int> {1});
    EXPECT_EQ(host.shownClass, "CNetCtrlExpCobol");
    explorer->HandleSelChange(*call.children[0]);
    EXPECT_EQ(host.marked, std::vector<int> {1});

    explorer->HandleMenuCommand(call, kExplorerCreateTable);
    EXPECT_EQ(host.shownClass, "grid");
    explorer->HandleSelChange(*call.children[0]);
    EXPECT_EQ(host.shownClass, "grid");
    EXPECT_EQ(host.marked.size(), 1u);

    // Closing the menu without a choice runs nothing; a line command runs on answer row 0.
    explorer->HandleMenuCommand(call, 0);
    explorer->HandleMenuCommand(*call.parent, 0);
    EXPECT_TRUE(host.sourceCommands.empty() && host.documentCommands.empty());
    explorer->HandleMenuCommand(call, kExplorerLineCommandBase + 1);
    ASSERT_EQ(host.sourceCommands.size(), 1u);
    EXPECT_EQ(host.sourceCommands[0].second, std::vector<int> {0});
    EXPECT_EQ(host.commandSource, call.expansion.get());
    explorer->HandleMenuCommand(*call.parent, kExplorerLineCommandBase + 1);
    ASSERT_EQ(host.documentCommands.size(), 1u);
    EXPECT_EQ(host.documentCommands[0].second, std::vector<int> {0});
    EXPECT_EQ(explorer->MenuFor(call).entries.size(), 2u);
    EXPECT_EQ(explorer->MenuFor(*call.children[0]).entries.at(0).first, kExplorerDetails);
    EXPECT_TRUE(explorer->MenuFor(*explorer->Root().children[0]).Empty());
}

TEST_F(Cobol, CategoriesThatCannotBeFetchedOrReadGo)
{
    document.commands.m_mapCommands.erase(6);  // no DB2 line command
    document.Program("CL", "EN", "LIB", "PGMA");
    Build();
    ExplorerItem& program = *explorer->Root().children[0]->children[0];

    EXPECT_FALSE(explorer->HandleFirstExpand(Category("DB2")));  // silently
    host.replies.push_back([](protocol::Answers&) { return false; });  // cancelled or failed
    EXPECT_FALSE(explorer->HandleFirstExpand(Category("CICS")));
    host.replies.push_back([](protocol::Answers& answers) {
        FillAnswers(answers, "GRAPHSRCCOBCOPY", {{"C", 4}}, {});
        return true;
    });
    prompter.Add(MessageButton::Ok);
    EXPECT_FALSE(explorer->HandleFirstExpand(Category("COPY")));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "No data have been found.");
    // An answer with fewer columns than the definition names is a row that cannot be read.
    host.replies.push_back([](protocol::Answers& answers) {
        FillAnswers(answers, "GRAPHSRCCOBFILE", {{"C", 4}, {"E", 4}, {"F", 8}}, {{"CL", "EN", "F1"}});
        return true;
    });
    prompter.Add(MessageButton::Ok);
    EXPECT_FALSE(explorer->HandleFirstExpand(Category("FILE")));
    EXPECT_EQ(prompter.boxes.back().text, "Failed to create the explorer.");
    EXPECT_EQ(Texts(program), QStringList {"CALL"});
    EXPECT_EQ(host.removed, QStringList({"DB2", "CICS", "COPY", "FILE"}));
}

TEST_F(Cobol, ACategoryThatGoesTakesTheControlShowingItFirst)
{
    document.Program("CL", "EN", "LIB", "PGMA");
    Build();
    host.replies.push_back([](protocol::Answers& answers) {
        FillAnswers(answers, "GRAPHSRCCOBFILE", {{"C", 4}, {"E", 4}, {"F", 8}}, {{"CL", "EN", "F1"}});
        return true;
    });
    ExplorerItem& file = Category("FILE");
    explorer->HandleMenuCommand(file, kExplorerCreateTable);  // fetched and shown without elements
    ASSERT_EQ(host.shown, file.expansion.get());
    prompter.Add(MessageButton::Ok);
    EXPECT_FALSE(explorer->HandleFirstExpand(file));
    EXPECT_EQ(host.shown, nullptr);
    EXPECT_EQ(explorer->ShownKind(), CExplorer::Shown::None);
}

TEST_F(Cobol, WithoutItsDefinitionTheTreeStaysEmpty)
{
    FixtureSource missing("GRAPHSRCCOB", 9);
    missing.Column("C", 2);
    missing.Row({"X"});
    CExplorerSource none(host, missing, CobolLanguage());
    prompter.Add(MessageButton::Ok);
    none.InitAll();
    EXPECT_TRUE(none.Root().children.empty());
    EXPECT_NE(prompter.boxes.at(0).text.indexOf("was not found"), -1);
    // A row without the program columns stops the build.
    FixtureSource narrow("GRAPHSRCCOB", 2);
    narrow.Column("C", 2);
    narrow.Row({"X"});
    CExplorerSource stopped(host, narrow, CobolLanguage());
    prompter.Add(MessageButton::Ok);
    stopped.InitAll();
    EXPECT_TRUE(stopped.Root().children.empty());
    EXPECT_EQ(prompter.boxes.at(1).text, "Failed to get the record data.");
}

TEST(Pl1, SixCategoriesWithTheirOwnKindsAndNames)
{
    ExplorerFixtureHost host;
    FixtureSource document("GRAPHSRCPL1", 1);
    for (int i = 1; i <= 24; ++i)
        document.Column(QStringLiteral("C%1").arg(i), i >= 15 ? 1 : 8);
    // INCL CALL PROC FILEU FILED DB2 CICS
    document.Row(
        {"CL", "EN", "PGMP", "LIB", "", "", "", "", "", "", "", "", "", "", "Y", "Y", "Y", "Y", "N", "Y", "Y"});
    document.commands.m_mapCommands[3] = {"PROC", "Procedures", 0};
    CExplorerSource explorer(host, document, Pl1Language());
    explorer.InitAll();
    ExplorerItem& program = *explorer.Root().children[0]->children[0];
    EXPECT_EQ(Texts(program), QStringList({"CALL", "CICS", "DB2", "FILE", "INCLUDE", "PROC"}));
    ExplorerItem& proc = *Child(program, "PROC");
    EXPECT_EQ(proc.kind, 6);
    EXPECT_EQ(proc.image, 10);
    host.replies.push_back([](protocol::Answers& answers) {
        FillAnswers(answers, "GRAPHSRCPL1PROC", {{"C", 4}, {"E", 4}, {"NAME", 8}}, {{"CL", "EN", "INIT"}});
        return true;
    });
    EXPECT_TRUE(explorer.HandleFirstExpand(proc));
    EXPECT_EQ(host.commands.at(0).command, 3);
    EXPECT_EQ(Texts(proc), QStringList {"INIT"});
    EXPECT_EQ(proc.children[0]->kind, 12);
    EXPECT_EQ(proc.expansion->Label(), "PGMP - PROC");
    EXPECT_EQ(host.shownClass, "grid");
    EXPECT_EQ(Pl1Language().GetCategoryName(8), "INCLUDE");
    EXPECT_EQ(Pl1Language().ElementCategory(12)->name, std::string("PROC"));
}

}  // namespace
