#include "fixtures.h"

#include "toolkit/command_table.h"
#include "toolkit/ribbon.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Commands : testing::Test {
    BusyFlag busy;
    CommandTable table;
    bool connected = false;
    int logons = 0;

    void SetUp() override
    {
        for (const char* id : {"ID_LOGON", "ID_LOGOFF", "ID_COPY", "ID_SUBTABLE"})
            table.Add({id, id});
        table.Add({"ID_VIEW_OUTPUT", "Output", {}, {}, {}, {}, CommandKind::Check});
        table.SetHandler("ID_LOGON", {[this] { ++logons; }, [this] { return !busy.IsBusy(); }});
        table.SetHandler("ID_LOGOFF", {[] {}, [this] { return connected && !busy.IsBusy(); }});
        QObject::connect(&busy, &BusyFlag::changed, &table, [this] { table.Refresh(RefreshReason::Busy); });
    }
};

TEST_F(Commands, RulesDecideAndRefreshFollowsChanges)
{
    EXPECT_TRUE(table.Action("ID_LOGON")->isEnabled());
    EXPECT_FALSE(table.Action("ID_LOGOFF")->isEnabled());
    // Nobody handles these: disabled.
    EXPECT_FALSE(table.Action("ID_COPY")->isEnabled());
    EXPECT_FALSE(table.Action("ID_SUBTABLE")->isEnabled());

    connected = true;
    table.Refresh(RefreshReason::Connection);
    EXPECT_TRUE(table.Action("ID_LOGOFF")->isEnabled());

    {
        BusyScope scope(busy);
        EXPECT_FALSE(table.Action("ID_LOGON")->isEnabled());
        EXPECT_FALSE(table.Run("ID_LOGON"));
        BusyScope nested(busy);
    }
    EXPECT_TRUE(table.Action("ID_LOGON")->isEnabled());
    EXPECT_TRUE(table.Run("ID_LOGON"));
    EXPECT_EQ(logons, 1);
}

TEST_F(Commands, StaleActionCannotRunARefusedCommand)
{
    QAction* logon = table.Action("ID_LOGON");
    ASSERT_TRUE(logon->isEnabled());
    // The flag changes without a refresh (say, set by a build before the signal is delivered).
    busy.blockSignals(true);
    busy.Begin();
    logon->trigger();
    EXPECT_EQ(logons, 0);
    busy.End();
    busy.blockSignals(false);
}

TEST_F(Commands, ActiveViewGoesFirstAndLeavesWithItsCommands)
{
    TestView view("A");
    table.SetActiveTarget(&view);
    EXPECT_TRUE(table.Action("ID_COPY")->isEnabled());
    EXPECT_FALSE(table.Action("ID_SUBTABLE")->isEnabled());

    view.hasSelection = false;
    table.Refresh(RefreshReason::Selection);
    EXPECT_FALSE(table.Action("ID_COPY")->isEnabled());
    view.hasSelection = true;
    table.Refresh(RefreshReason::Selection);
    table.Action("ID_COPY")->trigger();
    EXPECT_EQ(view.ran, QStringList {"ID_COPY"});

    table.SetActiveTarget(nullptr);
    EXPECT_FALSE(table.Action("ID_COPY")->isEnabled());
}

TEST_F(Commands, RibbonElementsFollowTheTable)
{
    bool shown = false;
    table.SetHandler("ID_VIEW_OUTPUT", {[&] { shown = !shown; }, {}, [&] { return shown; }});
    Ribbon ribbon(table);
    RibbonPanel* panel = ribbon.AddCategory("&Home")->AddPanel("Connect");
    QToolButton* logon = panel->AddLarge("ID_LOGON");
    QToolButton* logoff = panel->AddLarge("ID_LOGOFF");
    auto* output = static_cast<QCheckBox*>(panel->AddCheck("ID_VIEW_OUTPUT"));
    ribbon.resize(800, 140);
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));

    QTest::mouseClick(logon, Qt::LeftButton);
    EXPECT_EQ(logons, 1);
    EXPECT_FALSE(logoff->isEnabled());
    QTest::mouseClick(output, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(output->isChecked());

    // A check box whose command is refused springs back.
    table.SetHandler("ID_VIEW_OUTPUT", {[&] { shown = !shown; }, [] { return false; }, [&] { return shown; }});
    EXPECT_FALSE(output->isEnabled());
    EXPECT_TRUE(output->isChecked());
}

}  // namespace
