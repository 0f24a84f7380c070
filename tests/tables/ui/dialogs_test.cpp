#include "grid_fixture.h"

#include "foundation/last_values.h"
#include "support/scripted_prompter.h"
#include "tables/ui/group_by_dialog.h"
#include "tables/ui/table_layout_dialog.h"

#include <QComboBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

Table Runs() { return Table {{{"NAME", 1, 6, 0, 4, 6, 1}, {"APP", 7, 4, 0, 4, 4, 1}, {"DUR", 11, 5, 0, 1, 5, 2}}}; }

TEST(GroupByDialog, OkChecksTheRowsAndTheNextOpeningRemembersThem)
{
    Table table = Runs();
    table.tpnl->DSPL_NAME = "GROUPTEST";
    {
        CGroupBy dialog(*table.legend, *table.tpnl);
        QTableWidget& grid = *dialog.Grid();
        ASSERT_EQ(grid.rowCount(), 3);
        ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok};
        dialog.accept();  // nothing ticked
        grid.item(1, 5)->setText("s");  // a sum of a text column
        grid.item(2, 5)->setText("xa");
        grid.item(1, 0)->setCheckState(Qt::Checked);
        dialog.accept();  // a ticked row with codes
        ASSERT_EQ(prompter.boxes.size(), 2u);
        EXPECT_EQ(prompter.boxes[0].text, "At least one item must be selected.");
        EXPECT_EQ(prompter.boxes[1].text, "Aggregate functions can be used only in unselected columns.");
        grid.item(1, 5)->setText("");
        grid.selectRow(1);
        dialog.OnMoveUp();  // APP first
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(dialog.Request().columns.size(), 1u);
        EXPECT_EQ(dialog.Request().columns[0].column, 2);
        ASSERT_EQ(dialog.Request().aggregates.size(), 1u);
        EXPECT_EQ(dialog.Request().aggregates[0].codes, "AX");
    }
    CGroupBy again(*table.legend, *table.tpnl);
    EXPECT_EQ(again.Grid()->item(0, 1)->text(), "APP");
    EXPECT_EQ(again.Grid()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(again.Grid()->item(2, 5)->text(), "AX");

    // F1 asks for the dialog's topic; a remembered text longer than the reader's buffer is ignored whole.
    QString topic;
    again.help = [&topic](const QString& asked) { topic = asked; };
    QTest::keyClick(&again, Qt::Key_F1);
    EXPECT_EQ(topic, "hlp_ui_ribbon_table_fnc");
    CQoTools::WriteLastValue("group_by\\GROUPTEST", "rows", "2" + QString(2030, QLatin1Char(';')));
    CGroupBy tooLong(*table.legend, *table.tpnl);
    EXPECT_EQ(tooLong.Grid()->item(0, 1)->text(), "NAME");
    EXPECT_EQ(tooLong.Grid()->item(0, 0)->checkState(), Qt::Unchecked);
}

TEST(TableLayoutDialog, OkStoresAFittingLayoutUnlessTheSqlWasChanged)
{
    Table table = Runs();
    MemoryLayouts layouts;
    {
        CTableLayout dialog(*table.legend, *table.tpnl, false, nullptr, &layouts);
        ASSERT_EQ(dialog.FrozenList()->count(), 4);  // "0" to "3"
        dialog.accept();
        EXPECT_TRUE(layouts.layouts.empty());  // the SQL-modified result stores nothing
        ASSERT_NE(dialog.TakeResult(), nullptr);
    }
    CTableLayout dialog(*table.legend, *table.tpnl, true, nullptr, &layouts);
    QTableWidget& grid = *dialog.Grid();
    grid.item(0, 0)->setCheckState(Qt::Unchecked);
    grid.item(1, 2)->setText("");  // an empty header takes the column's HEADER
    qobject_cast<QComboBox*>(grid.cellWidget(2, 1))->setCurrentIndex(2);
    dialog.FrozenList()->setCurrentIndex(3);  // more than the two shown
    grid.setCurrentCell(2, 2);
    grid.selectRow(2);
    dialog.OnMoveUp();
    dialog.accept();
    ASSERT_EQ(layouts.saves, 1);
    const TableLayout& stored = layouts.layouts["JOBS"];
    EXPECT_EQ(stored.frozen, 2);
    ASSERT_EQ(stored.columns.size(), 3u);
    EXPECT_EQ(stored.columns[1].id, 3);
    EXPECT_EQ(stored.columns[1].sort, "D");
    EXPECT_EQ(stored.columns[2].header, "APP");
    EXPECT_EQ(stored.columns[0].visible, 0);
    EXPECT_TRUE(stored.Matches(*table.tpnl));
    // The saved layout shows at the next opening.
    CTableLayout reopened(*table.legend, *table.tpnl, true, nullptr, &layouts);
    EXPECT_EQ(reopened.Grid()->item(1, 0)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(reopened.FrozenList()->currentText(), "2");
}

TEST(TableLayoutDialog, AFixedCountTheListLacksLeavesNoneChosenAndOkAsksForOne)
{
    Table table = Runs();
    table.tpnl->FIX_COL = 7;
    MemoryLayouts layouts;
    CTableLayout dialog(*table.legend, *table.tpnl, true, nullptr, &layouts);
    EXPECT_EQ(dialog.FrozenList()->currentIndex(), -1);
    ScriptedPrompter prompter {MessageButton::Ok};
    dialog.accept();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Please select the number of frozen columns.");
    EXPECT_EQ(layouts.saves, 0);
    EXPECT_EQ(dialog.TakeResult(), nullptr);
}

}  // namespace
