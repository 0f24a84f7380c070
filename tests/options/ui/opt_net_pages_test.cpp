// The three netplan pages on the sample site's displays: what they show, refuse, change and write. With
// QORIN_OPT_SHOT set they write their pictures to files of that name and a suffix, to look at.

#include "config/cfg_fixture.h"
#include "netplan/ui/net_field_dialogs.h"
#include "netplan/ui/net_layout_ctrl.h"
#include "options/net_graph_options.h"
#include "options/net_node_options.h"
#include "options/ui/opt_net_controls.h"
#include "options/ui/opt_net_pages.h"
#include "support/scripted_prompter.h"
#include "toolkit/owner_drawn_combos.h"
#include "toolkit/small_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using qorin::test::CfgFixture;
using qorin::test::ScriptedPrompter;
using Net = CCfg::_DEF::_NETPLAN;

const QString kOpc = QStringLiteral("GRAPHOPCCP");
const QString kMeta = QStringLiteral("GRAPHUMR");

struct Site : CfgFixture {
    explicit Site(const std::string& ini = {})
    {
        if (!ini.empty())
            ReadIni(ini);
        std::set<QString> user, admin;
        loaded = cfg.LoadDef() && cfg.LoadProfile(user, admin, &messages);
        cfg.FixUniversalNetplans();
    }
    bool loaded = false;
    OptContext context {cfg, {}, {}};
};

// A page in a dialog of its own, as the options dialog hosts it.
template <class Page> struct Hosted {
    explicit Hosted(Site& site) : page(new Page(site.context, &dialog))
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(page);
    }
    template <class T> T* Find(const char* name) const
    {
        T* found = page->template findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void Shot(const char* suffix)
    {
        if (const char* shot = std::getenv("QORIN_OPT_SHOT")) {
            dialog.show();
            QApplication::processEvents();
            dialog.grab().save(QString::fromLocal8Bit(shot) + QString::fromLatin1(suffix));
        }
    }
    QDialog dialog;
    Page* page;
};

// Chooses the entry as the user does.
[[maybe_unused]] void Choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void LoadGraph(Site& site, COptNetGraph& page, const QString& graphId)
{
    page.SetDisplay(graphId, site.cfg.GetNetplanDef(graphId, -1, true));
    page.LoadDisplay();
    page.CommitOriginal();
}

TEST(OptNetGraph, ShowsTheDisplaysSheetClustersAndRuler)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetGraph> host(site);
    LoadGraph(site, *host.page, kOpc);
    host.Shot("-graph.png");

    auto* cluster = host.Find<QComboBox>("cluster");
    ASSERT_EQ(cluster->count(), 3);
    EXPECT_EQ(cluster->itemText(0), "");
    EXPECT_EQ(cluster->currentText(), "APPLICATION");
    auto* levels = host.Find<QListWidget>("levels");
    ASSERT_EQ(levels->count(), 2);
    EXPECT_EQ(levels->item(1)->text(), "Level: 2");
    EXPECT_EQ(levels->currentRow(), 0);
    EXPECT_EQ(host.Find<QComboBox>("units")->currentText(), "Hours");
    EXPECT_TRUE(host.Find<QWidget>("rulerBackground")->isEnabled());
    EXPECT_EQ(host.Find<CLevelEdit>("pred")->Text(), "2");
    EXPECT_FALSE(host.Find<QCheckBox>("bundling")->isChecked());
    EXPECT_FALSE(host.Find<QWidget>("bundlingLevel")->isEnabled());
    // Confirming what was shown changes nothing.
    EXPECT_TRUE(host.page->Check());
    EXPECT_TRUE(host.page->IsUnchanged());
}

}  // namespace

namespace {

TEST(OptNetNode, ShowsTheFirstNodeFormatOnItsSample)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetNode> host(site);
    host.page->LoadDisplay(kOpc);
    host.page->CommitOriginal();
    host.Shot("-node.png");
    auto* list = host.Find<QListWidget>("list");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentItem()->text(), "UC4JOB");
    EXPECT_TRUE(host.page->Check());
    EXPECT_TRUE(host.page->IsUnchanged());
}

TEST(OptNetLink, ShowsTheFirstLinkFormat)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetLink> host(site);
    host.page->LoadDisplay(kMeta);
    host.page->CommitOriginal();
    host.Shot("-link.png");
    EXPECT_TRUE(host.Find<QCheckBox>("annotation")->isChecked());
    EXPECT_TRUE(host.page->Check());
    EXPECT_TRUE(host.page->IsUnchanged());
}

}  // namespace
