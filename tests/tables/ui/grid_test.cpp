#include "grid_fixture.h"

#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

struct GridTest : testing::Test {
    Table table {{{"NAME", 1, 6, 0, 4, 6, 1}, {"APP", 7, 4, 0, 4, 4, 1}, {"DUR", 11, 5, 0, 1, 5, 2},
                     {"STATUS", 16, 10, 0, 4, 10, 1}, {"CPU", 26, 7, 2, 7, 7, 2}},
        {"ALPHA APP2   30ENDED        1.50", "BRAVO APP1    5ABEND S0C4  12.00", "CHARLIAPP2  100ENDED       -3.00",
            "DELTA APP1   30ENDED        0.25", "ECHO  APP3    7ERROR       10.00"}};
    TableOwner owner {table};
    std::unique_ptr<CTabGridCtrlVirt> grid;

    void SetUp() override
    {
        grid = std::make_unique<CTabGridCtrlVirt>(&owner);
        grid->resize(420, 260);
        grid->InitAll();
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    std::vector<QString> Column(int column) const
    {
        std::vector<QString> texts;
        for (int row = 0; row < grid->GetRowCount(); ++row)
            texts.push_back(grid->CellText(row, column));
        return texts;
    }
};

TEST_F(GridTest, FilterRowTypingNarrowsAndClearingRestores)
{
    EXPECT_EQ(owner.busy, 0);
    QLineEdit* status = grid->FilterEdit(3);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->placeholderText(), "<all>");
    QTest::keyClicks(status, "eND");
    EXPECT_EQ(Column(0), (std::vector<QString> {"ALPHA", "BRAVO", "CHARLI", "DELTA"}));
    QTest::keyClicks(grid->FilterEdit(1), "1");
    EXPECT_EQ(Column(0), (std::vector<QString> {"BRAVO", "DELTA"}));
    owner.inverse = true;
    grid->RebuildVisibleRows();
    EXPECT_EQ(Column(0), (std::vector<QString> {"ECHO"}));
    owner.inverse = false;
    status->clear();
    grid->FilterEdit(1)->clear();
    EXPECT_EQ(grid->GetRowCount(), 5);
}

TEST_F(GridTest, CaptionClicksSortByTypedValuesInColumnOrder)
{
    ClickCaption(*grid, 2);  // DUR ascending
    EXPECT_EQ(Column(2), (std::vector<QString> {"5", "7", "30", "30", "100"}));
    ClickCaption(*grid, 1);  // APP added: keys follow column order, so APP first
    EXPECT_EQ(Column(0), (std::vector<QString> {"BRAVO", "DELTA", "ALPHA", "CHARLI", "ECHO"}));
    ClickCaption(*grid, 1);  // APP descending
    EXPECT_EQ(Column(0), (std::vector<QString> {"ECHO", "ALPHA", "CHARLI", "BRAVO", "DELTA"}));
    ClickCaption(*grid, 1);  // APP leaves the sort: DUR alone
    EXPECT_EQ(grid->SortColumns().size(), 1u);
    EXPECT_EQ(Column(2), (std::vector<QString> {"5", "7", "30", "30", "100"}));
    ClickCaption(*grid, 4);
    ClickCaption(*grid, 2);
    ClickCaption(*grid, 2);  // DUR out; CPU by value, signs included
    EXPECT_EQ(Column(4), (std::vector<QString> {"-3.00", "0.25", "1.50", "10.00", "12.00"}));
    ClickCaption(*grid, 4);
    ClickCaption(*grid, 4);
    EXPECT_TRUE(grid->SortColumns().empty());
    EXPECT_EQ(Column(0)[0], "ALPHA");  // document order again
}

TEST_F(GridTest, FrozenColumnsStayWhileTheRestScrolls)
{
    grid->resize(250, 200);
    grid->SetFrozenCount(1);
    const QRect name = grid->CaptionRect(0), status = grid->CaptionRect(3);
    grid->horizontalScrollBar()->setValue(60);
    ASSERT_EQ(grid->horizontalScrollBar()->value(), 60);
    EXPECT_EQ(grid->CaptionRect(0), name);
    EXPECT_EQ(grid->CaptionRect(3).x(), status.x() - grid->horizontalScrollBar()->value());
    // A column scrolled under the frozen one cannot be hit there.
    EXPECT_EQ(grid->HitTest(QPoint(name.width() / 2, 2)).second, 0);
    EXPECT_EQ(grid->FilterEdit(0)->mapTo(grid->HeaderWidget(), QPoint(0, 0)).x(), name.x() + 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(name.width() / 2, grid->RowHeight() + 2));
    EXPECT_EQ(grid->GetSelectedRows(), std::vector<int> {1});
}

TEST_F(GridTest, MouseAndKeysSelectRowsAndTheMenuGetsThem)
{
    QWidget* body = grid->viewport();
    auto rowPoint = [&](int row) { return grid->CellRect(row, 1).center(); };
    QTest::mouseClick(body, Qt::LeftButton, {}, rowPoint(1));
    QTest::mouseClick(body, Qt::LeftButton, Qt::ShiftModifier, rowPoint(3));
    QTest::mouseClick(body, Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int> {1, 3}));
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int> {2, 3}));
    grid->InvertSelection();
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<int> {0, 1, 4}));
    table.commands.m_mapCommands[3] = {"BROWSE", "Browse", 0};
    owner.expandGroup = true;
    QTest::mouseClick(body, Qt::RightButton, {}, rowPoint(4));
    EXPECT_EQ(owner.menuRows, (std::vector<int> {0, 1, 4}));
    ASSERT_GE(owner.menuTexts.size(), 3);
    EXPECT_EQ(owner.menuTexts[0], "Expand group");
    EXPECT_TRUE(owner.menuTexts[1].isEmpty());  // the separator
    QTest::mouseDClick(body, Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(owner.detailsOf, 2);
}

TEST_F(GridTest, LayoutsArrangeColumnsAndHeaderClicksAreStored)
{
    TableLayout layout {1,
        {{4, 1, "", "State", "the state"}, {1, 1, "D", "Name", "the name"}, {2, 0, "", "App", ""},
            {3, 1, "", "Duration", ""}, {5, 1, "", "Cpu", ""}}};
    owner.layouts.Put("JOBS", layout);
    grid->LoadTableLayout();
    ASSERT_NE(grid->GetTableLayout(), nullptr);
    grid->ApplyTableLayout();
    EXPECT_EQ(grid->ShownColumns(), (std::vector<int> {3, 0, 2, 4}));
    EXPECT_EQ(grid->FrozenCount(), 1);
    EXPECT_EQ(grid->ColumnHeader(3), "State");
    EXPECT_EQ(grid->ColumnDescription(3), "the state");
    EXPECT_EQ(Column(0), (std::vector<QString> {"ECHO", "DELTA", "CHARLI", "BRAVO", "ALPHA"}));
    EXPECT_EQ(grid->GetVisibleColumns(), (std::vector<int> {4, 1, 3, 5}));

    ClickCaption(*grid, 3);  // STATUS ascending; it comes first in the layout's key order
    EXPECT_EQ(Column(3)[0], "ABEND S0C4");
    EXPECT_EQ(Column(0)[1], "DELTA");
    EXPECT_EQ(owner.layouts.layouts["JOBS"].Find(4)->sort, "A");
    EXPECT_EQ(owner.layouts.layouts["JOBS"].Find(1)->sort, "D");
    EXPECT_EQ(owner.layouts.saves, 1);
    // Changed SQL still belongs to the display; only a table of no display keeps its clicks to itself.
    owner.sqlModified = 1;
    ClickCaption(*grid, 3);
    EXPECT_EQ(owner.layouts.layouts["JOBS"].Find(4)->sort, "D");
    EXPECT_EQ(owner.layouts.saves, 2);
    owner.noDisplay = 1;
    ClickCaption(*grid, 3);
    EXPECT_EQ(grid->GetTableLayout()->Find(4)->sort, "");
    EXPECT_EQ(owner.layouts.layouts["JOBS"].Find(4)->sort, "D");
    EXPECT_EQ(owner.layouts.saves, 2);

    grid->SetTableLayout(nullptr);
    grid->ResetTableLayout();
    EXPECT_EQ(grid->ShownColumns(), (std::vector<int> {0, 1, 2, 3, 4}));
    EXPECT_TRUE(grid->SortColumns().empty());
    EXPECT_EQ(grid->ColumnHeader(3), "STATUS");
}

TEST(GridBuild, EmptyAndUnsupportedTables)
{
    Table empty {{{"NAME", 1, 6, 0, 4, 6, 1}, {"WHEN", 7, 14, 0, 10, 19, 4}}};
    TableOwner owner {empty};
    CTabGridCtrlVirt grid(&owner);
    {
        ScriptedPrompter prompter;  // no box for a table without rows
        grid.InitAll();
        EXPECT_TRUE(prompter.boxes.empty());
    }
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_GT(grid.ColumnWidth(1), grid.fontMetrics().horizontalAdvance("WHEN"));
    empty.Add("ALPHA 20240131235959");
    empty.Add("BRAVO 20240131235959");
    ScriptedPrompter prompter {MessageButton::Ok};
    grid.InitAll();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(
        prompter.boxes[0].text, "Failed to get a field value. It is corrupted or contains unsupported data type.");
    EXPECT_EQ(grid.CellText(0, 1), "");
    EXPECT_EQ(grid.CellText(1, 0), "BRAVO");
    EXPECT_EQ(owner.busy, 0);
}

}  // namespace
