#include "toolkit/application_menu.h"
#include "toolkit/command_table.h"
#include "toolkit/ribbon.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct RibbonKeys : testing::Test {
    CommandTable table;
    QStringList ran;
    std::unique_ptr<QWidget> window;
    Ribbon* ribbon = nullptr;

    void Command(const QString& id, const QString& keyTip)
    {
        table.Add({id, id == "ID_PRINT" ? QString("&Print") : QString(id).remove("ID_"), keyTip});
        table.SetHandler(id, {[this, id] { ran << id; }});
    }

    void SetUp() override
    {
        for (auto [id, tip] : std::vector<std::pair<QString, QString>> {{"ID_LOGON", "L"}, {"ID_LOGOFF", "F"},
                 {"ID_COPY", "C"}, {"ID_SELECT_ALL", "A"}, {"ID_CUSTOMIZE", "C"}, {"ID_SHOW_CRITERIA", "C"},
                 {"ID_PRINT", "P"}, {"ID_PRINT_PREVIEW", ""}})
            Command(id, tip);
        window = std::make_unique<QWidget>();
        ribbon = new Ribbon(table, window.get());
        RibbonPanel* connect = ribbon->AddCategory("&Home")->AddPanel("Connect");
        connect->AddLarge("ID_LOGON");
        connect->AddLarge("ID_LOGOFF");
        RibbonCategory* tableCategory = ribbon->AddCategory("&Table");
        RibbonPanel* edit = tableCategory->AddPanel("Edit");
        edit->AddSmall("ID_COPY");
        edit->AddSmall("ID_SELECT_ALL");
        tableCategory->AddPanel("Layout")->AddSmall("ID_CUSTOMIZE");
        tableCategory->AddPanel("Tools")->AddSmall("ID_SHOW_CRITERIA");
        ribbon->AddCategory("&Design", "Chart Tools")->AddPanel("Look");
        ribbon->MainMenu()->AddSplitCommand(
            "ID_PRINT", "w", "Preview and print the document", {"ID_PRINT", "ID_PRINT_PREVIEW"});
        window->resize(900, 160);
        ribbon->resize(900, 150);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }

    void Alt()
    {
        QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window.get(), Qt::Key_Alt);
    }
};

TEST_F(RibbonKeys, AltThenCategoryThenElementRunsIt)
{
    Alt();
    ASSERT_TRUE(ribbon->KeyTipsShown());
    // The context category is hidden, so its tab has no tip.
    EXPECT_EQ(ribbon->VisibleKeyTips(), (QStringList {"F", "H", "T"}));
    QTest::keyClick(window.get(), Qt::Key_T);
    EXPECT_EQ(ribbon->ActiveCategory()->Name(), "Table");
    // Three elements share "C": each gets a digit.
    EXPECT_EQ(ribbon->VisibleKeyTips(), (QStringList {"C1", "A", "C2", "C3"}));
    QTest::keyClick(window.get(), Qt::Key_C);
    EXPECT_EQ(ribbon->VisibleKeyTips(), (QStringList {"C1", "C2", "C3"}));
    QTest::keyClick(window.get(), Qt::Key_3);
    EXPECT_FALSE(ribbon->KeyTipsShown());
    EXPECT_EQ(ran, QStringList {"ID_SHOW_CRITERIA"});
}

TEST_F(RibbonKeys, EscapeStepsBackAndWrongKeysRunNothing)
{
    Alt();
    QTest::keyClick(window.get(), Qt::Key_H);
    EXPECT_EQ(ribbon->VisibleKeyTips(), (QStringList {"L", "F"}));
    QTest::keyClick(window.get(), Qt::Key_Q);
    EXPECT_TRUE(ribbon->KeyTipsShown());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(ribbon->VisibleKeyTips(), (QStringList {"F", "H", "T"}));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(ribbon->KeyTipsShown());
    EXPECT_TRUE(ran.isEmpty());

    // Disabled elements are not run by their tips.
    table.SetHandler("ID_LOGOFF", {[this] { ran << "ID_LOGOFF"; }, [] { return false; }});
    Alt();
    QTest::keyClick(window.get(), Qt::Key_H);
    QTest::keyClick(window.get(), Qt::Key_F);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(RibbonKeys, ContextCategoryAppearsWithItsContext)
{
    RibbonCategory* design = ribbon->Category("Design");
    EXPECT_FALSE(ribbon->IsCategoryVisible(design));
    ribbon->SetContextVisible("Chart Tools", true);
    EXPECT_TRUE(ribbon->IsCategoryVisible(design));
    EXPECT_EQ(ribbon->ActiveCategory(), design);
    ribbon->SetContextVisible("Chart Tools", false);
    EXPECT_FALSE(ribbon->IsCategoryVisible(design));
}

TEST_F(RibbonKeys, CtrlF1MinimisesAndTheTooltipSaysSo)
{
    EXPECT_EQ(ribbon->MinimizeToolTip(), "Minimize the Ribbon (Ctrl+F1)");
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(ribbon->IsMinimized());
    EXPECT_EQ(ribbon->MinimizeToolTip(), "Maximize the Ribbon (Ctrl+F1)");
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(ribbon->IsMinimized());
}

TEST_F(RibbonKeys, ApplicationMenuKeys)
{
    ApplicationMenu* menu = ribbon->MainMenu();
    Alt();
    QTest::keyClick(window.get(), Qt::Key_F);
    ASSERT_TRUE(menu->isVisible());
    // "w" opens the print drop-down with its label and two sub-items.
    bool dropShown = false;
    QTimer::singleShot(0, [&] {
        QMenu* drop = menu->DropDown("ID_PRINT");
        dropShown = drop && drop->isVisible();
        if (drop) {
            EXPECT_EQ(drop->actions().size(), 4);  // label, separator, two commands
            drop->close();
        }
    });
    QTest::keyClick(menu, Qt::Key_W);
    EXPECT_TRUE(dropShown);
    QTest::keyClick(menu, Qt::Key_P);
    EXPECT_EQ(ran, QStringList {"ID_PRINT"});
    EXPECT_FALSE(menu->isVisible());
}

TEST(RibbonMenuButton, AsksItsOwnerBeforeOpening)
{
    CommandTable table;
    table.Add({"ID_TABLE_ALL", "All"});
    table.SetHandler("ID_TABLE_ALL", {[] {}});
    Ribbon ribbon(table);
    CRibbonButtonEx* all = ribbon.AddCategory("&Table")->AddPanel("Functions")->AddMenuButton("ID_TABLE_ALL", false);
    QObject::connect(&ribbon, &Ribbon::updateButtonMenu, [](const QString& id, QMenu* menu) {
        menu->clear();
        menu->addAction(id + " 1");
    });
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    QTimer::singleShot(0, [all] {
        EXPECT_EQ(all->menu()->actions().size(), 1);
        EXPECT_EQ(all->menu()->actions().front()->text(), "ID_TABLE_ALL 1");
        all->menu()->close();
    });
    all->showMenu();
}

}  // namespace
