// The request a table view's line command sends for chosen document rows.

#include "app/result_table_view.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CQorinDocTab> Jobs()
{
    auto commands = std::make_unique<CTcpHPLnCmd>();
    commands->m_mapCommands[1] = {"RUNS", "Run times", 0};
    commands->m_mapCommands[4] = {"BROWSE", "Browse JCL", 1};
    auto table = std::make_unique<CTcpHPTPnl>();
    table->DSPL_ID = 100;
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
