// The two time-bar pages on the sample site's displays: what they show, refuse, change, write and read back
// after a restart, and what a locked page keeps.

#include "config/cfg_fixture.h"
#include "options/bar_options.h"
#include "options/ui/opt.h"
#include "options/ui/opt_bar_pages.h"
#include "support/scripted_prompter.h"
#include "toolkit/owner_drawn_combos.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using qorin::test::CfgFixture;
using qorin::test::ScriptedPrompter;
using Bar = CCfg::_DEF::_BARCHART;

const QString kRuns = QStringLiteral("BARJOBRUN");

struct Site : CfgFixture {
    explicit Site(const std::string& ini = {})
    {
        if (!ini.empty())
            ReadIni(ini);
        Load(cfg);
    }
    bool Load(CCfg& into)
    {
        std::set<QString> user, admin;
        return into.LoadDef() && into.LoadProfile(user, admin, &messages);
    }
    // The definition as a restarted program sees it: a new configuration over the same folders.
    Bar Restarted()
    {
        CCfg again;
        again.Init({Folder() + "program/", Folder() + "user/", Folder() + "log/", Folder() + "temp/"});
        again.ReadIni(messages);
        EXPECT_TRUE(Load(again));
        return again.GetBarchartDef(kRuns, -1);
    }
    OptContext context {cfg, {}, {}};
};

template <class Page> struct Hosted {
    explicit Hosted(Site& site) : page(site.context)
    {
        page.LoadDisplay(kRuns);
        page.CommitOriginal();
    }
    template <class T> T* Find(const char* name) const
    {
        T* found = page.template findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Leaves the page as the dialog does.
    void Leave()
    {
        ASSERT_TRUE(page.Check());
        if (!page.IsUnchanged()) {
            page.Write();
            page.CommitOriginal();
        }
    }
    Page page;
};

void Choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

const std::vector<Bar::_TABLE::_BAR>& Bars(const Bar& barchart) { return barchart.table->data_lines.front().bars; }

}  // namespace

TEST(OptBarData, RowsMoveTypedConditionsAreCheckedAndTheOrderSurvivesARestart)
{
    Site site;
    Hosted<COptBarData> host(site);
    auto* grid = host.Find<QTableWidget>("expressions");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), "SUCC");
    EXPECT_EQ(host.Find<QTableWidget>("grouping")->rowCount(), 12);
    EXPECT_EQ(host.Find<QTableWidget>("grouping")->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_FALSE(host.Find<QPushButton>("up")->isEnabled());
    EXPECT_TRUE(host.page.IsUnchanged());

    EXPECT_FALSE(host.Find<QPushButton>("down")->isEnabled());  // nothing selected
    grid->selectRow(0);
    EXPECT_FALSE(host.Find<QPushButton>("up")->isEnabled());
    host.Find<QPushButton>("down")->click();
    EXPECT_EQ(grid->item(1, 1)->text(), "SUCC");
    EXPECT_EQ(Bars(host.page.Working())[1].bar_style, "SUCC");
    EXPECT_TRUE(host.Find<QPushButton>("up")->isEnabled());
    EXPECT_FALSE(host.Find<QPushButton>("down")->isEnabled());
    EXPECT_FALSE(host.page.IsUnchanged());

    // A column the display does not have: red, refused, and "Restore Default" brings the built-in back.
    grid->item(1, 0)->setText(QStringLiteral("NOSUCH = 1"));
    EXPECT_TRUE(Bars(host.page.Working())[1].expr.GetExpression().isEmpty());
    EXPECT_EQ(grid->item(1, 0)->foreground().color(), QColor(222, 0, 0));
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(host.page.Check());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, baropt::kInvalidExpressions);
    }
    host.Find<QPushButton>("restore")->click();
    EXPECT_EQ(grid->item(1, 0)->text(), "RC = 0");
    EXPECT_NE(grid->item(1, 0)->foreground().color(), QColor(222, 0, 0));
    grid->item(0, 0)->setText(QStringLiteral(" RC = 8 "));
    host.Leave();

    const Bar restarted = site.Restarted();
    ASSERT_EQ(Bars(restarted).size(), 2u);
    EXPECT_EQ(Bars(restarted)[0].bar_style, "WARN");
    EXPECT_EQ(Bars(restarted)[0].expr.GetExpression(), "RC = 8");
    EXPECT_EQ(Bars(restarted)[0].end_time, "END_STAMP");
    EXPECT_EQ(Bars(restarted)[1].bar_style, "SUCC");
    EXPECT_EQ(restarted.table->tab_title_format, "Application $APPLICATION.");
}

TEST(OptBarData, TheTitleFollowsTheTicksAndAnEmptyOneIsRefused)
{
    Site site;
    Hosted<COptBarData> host(site);
    auto* grouping = host.Find<QTableWidget>("grouping");
    auto* title = host.Find<QLineEdit>("title");
    EXPECT_TRUE(title->isEnabled());
    title->setText(QStringLiteral("  "));
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(host.page.Check());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, baropt::kNoTitle);
    }
    grouping->item(0, 0)->setCheckState(Qt::Checked);
    host.Find<QPushButton>("autoFill")->click();
    EXPECT_EQ(title->text(), "$JOBNAME. - $APPLICATION.");
    EXPECT_EQ(host.page.Working().table->group_by, QStringList({"JOBNAME", "APPLICATION"}));
    grouping->item(0, 0)->setCheckState(Qt::Unchecked);
    grouping->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(title->isEnabled());
    EXPECT_TRUE(title->text().isEmpty());
    host.Leave();
    const Bar restarted = site.Restarted();
    EXPECT_TRUE(restarted.table->group_by.isEmpty());
    EXPECT_TRUE(restarted.table->tab_title_format.isEmpty());
}

TEST(OptBarData, ALockedPageKeepsTheLoadedTitleAndWritesNothing)
{
    Site site("[disabled_options]\nbarcharts.data = 1\n");
    Hosted<COptBarData> host(site);
    for (const char* name : {"expressions", "grouping", "title", "autoFill", "restore", "up", "down"})
        EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(host.Find<QLineEdit>("title")->text().isEmpty());
    EXPECT_TRUE(host.page.Check());
    EXPECT_EQ(host.page.Working().table->tab_title_format, "Application $APPLICATION.");
    EXPECT_TRUE(host.page.IsUnchanged());
    EXPECT_TRUE(site.cfg.m_usr.barcharts.empty());
}

TEST(OptBarStyles, ColoursHeightsAndSortChangeTheWorkingCopyAndSurviveARestart)
{
    Site site;
    Hosted<COptBarStyles> host(site);
    auto* bars = host.Find<QListWidget>("barStyles");
    ASSERT_EQ(bars->count(), 5);
    EXPECT_EQ(bars->currentItem()->text(), "ABEND");  // sorted
    auto* back = host.Find<CColorComboBox>("barBack");
    EXPECT_EQ(back->ColorAt(back->currentIndex()), host.page.Working().area->bar_styles.at("ABEND").bgcolor);

    bars->setCurrentRow(bars->count() - 1);  // WARN
    Choose(back, 0);
    const int red = back->ColorAt(0);
    Choose(host.Find<CLineComboBox>("lineType"), 2);
    auto* height = host.Find<QAbstractSpinBox>("height");
    EXPECT_EQ(height->text(), "70");
    for (int click = 0; click < 40; ++click)
        height->stepBy(1);
    EXPECT_EQ(host.page.Working().area->bar_styles.at("WARN").percent_height, 100);

    // "Custom...": Cancel keeps what was stored; a chosen colour is taken.
    auto* sheet = host.Find<CColorComboBox>("sheet");
    const int before = host.page.Working().area->bgcolor;
    SetColourChooser([](const QColor&, QWidget*) { return std::optional<QColor>(); });
    Choose(sheet, kCustomColourEntry);
    EXPECT_EQ(host.page.Working().area->bgcolor, before);
    EXPECT_EQ(sheet->ColorAt(sheet->currentIndex()), before);
    SetColourChooser([](const QColor&, QWidget*) { return QColor(1, 2, 3); });
    Choose(sheet, kCustomColourEntry);
    SetColourChooser({});
    EXPECT_EQ(host.page.Working().histogram->bgcolor, host.page.Working().area->bgcolor);
    EXPECT_NE(host.page.Working().area->bgcolor, before);

    auto* curves = host.Find<QListWidget>("curveStyles");
    curves->setCurrentRow(1);  // FAILED
    auto* curveBack = host.Find<CColorComboBox>("curveBack");
    Choose(curveBack, kCustomColourEntry);  // "Transparent" stands before "Custom..." here
    EXPECT_EQ(host.page.Working().histogram->curve_styles.at("FAILED").bgcolor, -1);

    auto* sort = host.Find<QComboBox>("sort");
    Choose(sort, 5);  // the fifth column
    EXPECT_EQ(host.page.Working().area->sort, "START_STAMP");
    host.Leave();

    Bar restarted = site.Restarted();
    EXPECT_EQ(restarted.area->bar_styles.at("WARN").bgcolor, red);
    EXPECT_EQ(restarted.area->bar_styles.at("WARN").lntype, 3);
    EXPECT_EQ(restarted.area->bar_styles.at("WARN").percent_height, 100);
    EXPECT_EQ(restarted.area->bar_styles.at("WARN").legend, "Ended, return code 4");
    EXPECT_EQ(restarted.histogram->curve_styles.at("FAILED").bgcolor, -1);
    EXPECT_EQ(restarted.area->sort, "START_STAMP");
    EXPECT_EQ(restarted.histogram->bgcolor, restarted.area->bgcolor);

    Choose(sort, 0);
    EXPECT_TRUE(host.page.Working().area->sort.isEmpty());
}

TEST(OptBarStyles, ALockedPageDisablesEverythingAndWritesNothing)
{
    Site site("[disabled_options]\nbarcharts.styles = 1\n");
    Hosted<COptBarStyles> host(site);
    for (const char* name : {"barStyles", "barBack", "barLine", "lineType", "height", "curveStyles", "curveBack",
             "curveLine", "sheet", "gridLines", "sort"})
        EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;
    host.Leave();
    EXPECT_TRUE(site.cfg.m_usr.barcharts.empty());
}

TEST(OptBarStyles, TheDialogListsEachBarDisplayWithItsTwoPages)
{
    Site site;
    COpt dialog(site.context);
    QTreeWidgetItem* barcharts = dialog.Tree()->topLevelItem(2);
    ASSERT_EQ(barcharts->text(0), "Barcharts");
    ASSERT_GE(barcharts->childCount(), 2);
    QTreeWidgetItem* runs = nullptr;
    for (int at = 0; at < barcharts->childCount(); ++at)
        if (barcharts->child(at)->text(0) == "Job run times")
            runs = barcharts->child(at);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->childCount(), 2);
    EXPECT_EQ(runs->child(0)->text(0), "Styles");
    EXPECT_EQ(runs->child(1)->text(0), "Data settings");
    dialog.ShowPage(runs->child(1));
    EXPECT_EQ(dialog.Caption(), "Job run times - Data settings");
    EXPECT_EQ(COpt::PageItem(runs->child(1))->key, kRuns);
    EXPECT_TRUE(qobject_cast<COptBarData*>(dialog.CurrentPage()));
}
