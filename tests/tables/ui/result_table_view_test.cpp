// The request a table view's line command sends for chosen document rows, and the roads of the view's
// requests into the program.

#include "support/fake_program_services.h"
#include "support/view_host.h"
#include "tables/line_command.h"
#include "tables/ui/result_table_view.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CQorinDocTab> Jobs()
{
    auto commands = std::make_unique<CTcpHPLnCmd>();
    commands->m_mapCommands[1] = {"RUNS", "Run times", 0};
    commands->m_mapCommands[4] = {"BROWSE", "Browse JCL", 1};
    auto table = std::make_unique<CTcpHPTPnl>();
    table->DSPL_ID = 100;
    table->HEADER = QStringLiteral("JOBS");
    table->AddColumn("Job", 1, 4, 0, 1, 4, 1);
    ResultRows rows;
    for (const char* text : {"JOBA", "JOBB", "JOBC"})
        rows.push_back(CTcpHPResultLine::FromString(std::string_view(text)).release());
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(std::move(commands), nullptr, nullptr, std::move(table), SharedRows(std::move(rows)), {}, 0, 0);
    return document;
}

TEST(ResultTableView, LineCommandSendsTheChosenRowsInOrderWithTheCommandsRowFlag)
{
    const std::shared_ptr<CQorinDocTab> document = Jobs();
    struct Case {
        int command;
        std::vector<int> rows;
        bool oneRow;
        std::vector<QByteArray> sent;
    };
    const Case cases[] = {
        {1, {2, 0}, false, {"JOBC", "JOBA"}},
        {4, {1}, true, {"JOBB"}},
        // Not among the document's commands: still sent, as one taking several rows.
        {9, {0, 1}, false, {"JOBA", "JOBB"}},
    };
    for (const Case& c : cases) {
        const requests::LineCommand request = LineCommandOf(*document, c.command, c.rows);
        EXPECT_EQ(request.display, 100);
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.oneRow, c.oneRow) << c.command;
        EXPECT_EQ(request.rows, c.sent) << c.command;
    }
}

}  // namespace

// The table view reaches the program only through its services: line commands on the "All" rows and the
// sub-tables it opens go there, with the document's command text and table header.
TEST(ResultTableView, LineCommandsAndNewTablesGoToTheProgram)
{
    qorin::test::FakeProgramServices program;
    qorin::test::QuietViewHost host;
    const std::shared_ptr<CQorinDocTab> document = Jobs();
    documents::DocumentPayload payload;
    payload.document = document;
    payload.title = QStringLiteral("Jobs");
    ResultTableView view(payload, host, program);
    QMenu menu;
    view.FillRibbonMenu("ID_TABLE_ALL", menu);
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.actions().front()->text(), "Run times");
    menu.actions().front()->trigger();
    ASSERT_EQ(program.lineCommands.size(), 1u);
    EXPECT_EQ(program.lineCommands[0].display, 100);
    EXPECT_EQ(program.lineCommands[0].rows, (std::vector<QByteArray> {"JOBA", "JOBB", "JOBC"}));
    EXPECT_EQ(program.lineCommandTitles, QStringList {"Run times|JOBS"});

    view.RunCommand("ID_TABLE_SELECT_ALL");
    ASSERT_TRUE(view.CommandStatus("ID_TABLE_SUBTABLE").enabled);
    view.RunCommand("ID_TABLE_SUBTABLE");
    ASSERT_EQ(program.opened.size(), 1u);
    EXPECT_EQ(program.opened[0].kind, KindTable);
    EXPECT_EQ(program.opened[0].payload.document->GetLines().size(), 3u);
}
