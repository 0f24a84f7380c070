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
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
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
void Choose(QComboBox* list, int index)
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

TEST(OptNetGraph, CheckRefusesLevelsOutOfRangeAndStoresWhatItAccepts)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetGraph> host(site);
    LoadGraph(site, *host.page, kOpc);
    host.dialog.show();
    auto* pred = host.Find<CLevelEdit>("pred");
    auto* succ = host.Find<CLevelEdit>("succ");
    auto* bundling = host.Find<CLevelEdit>("bundlingLevel");
    const struct {
        CLevelEdit* edit;
        const char* text;
        const QString& message;
    } refused[] = {
        {pred, "1000", netopt::kInvalidDependencyLevel},
        {pred, "-1", netopt::kInvalidDependencyLevel},
        {succ, "x", netopt::kInvalidDependencyLevel},
        {bundling, "3", netopt::kInvalidBundling},
        {bundling, "256", netopt::kInvalidBundling},
    };
    for (const auto& c : refused) {
        ScriptedPrompter prompter {MessageButton::Ok};
        const QString before = c.edit->Text();
        c.edit->SetText(QString::fromLatin1(c.text));
        EXPECT_FALSE(host.page->Check()) << c.text;
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, c.message);
        EXPECT_EQ(prompter.boxes[0].icon, MessageIcon::Error);
        c.edit->SetText(before);
    }
    pred->SetText(QString());
    succ->SetText(QStringLiteral("999"));
    for (const char* text : {"255", "4"}) {
        bundling->SetText(QString::fromLatin1(text));
        EXPECT_TRUE(host.page->Check()) << text;
    }
    EXPECT_EQ(host.page->Working().lncmd_pred, 0);
    EXPECT_EQ(host.page->Working().lncmd_succ, 999);
    EXPECT_EQ(host.page->Working().bundling, 4);
    EXPECT_FALSE(host.page->IsUnchanged());
}

TEST(OptNetGraph, BundlingIsSwitchedOnWithFourAndOffWithNothing)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetGraph> host(site);
    LoadGraph(site, *host.page, kOpc);
    host.dialog.show();
    auto* box = host.Find<QCheckBox>("bundling");
    auto* edit = host.Find<CLevelEdit>("bundlingLevel");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(edit->Text(), "4");
    EXPECT_TRUE(edit->isEnabled());
    edit->stepBy(3);
    ASSERT_TRUE(host.page->Check());
    EXPECT_EQ(host.page->Working().bundling, 7);
    host.page->Write();
    EXPECT_EQ(site.cfg.m_usr.netplans.at(kOpc).graph->bundling, 7);

    LoadGraph(site, *host.page, kOpc);
    ASSERT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_TRUE(edit->Text().isEmpty());
    ASSERT_TRUE(host.page->Check());
    host.page->Write();
    EXPECT_EQ(site.cfg.m_usr.netplans.at(kOpc).graph->bundling, 0);
    LoadGraph(site, *host.page, kOpc);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(edit->Text().isEmpty());
    EXPECT_FALSE(edit->isEnabled());
}

TEST(OptNetGraph, ClusterLevelsKeepTheirOwnChanges)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetGraph> host(site);
    LoadGraph(site, *host.page, kOpc);
    auto* levels = host.Find<QListWidget>("levels");
    auto* frame = host.Find<CColorComboBox>("frameColour");
    const int level1 = host.page->Working().cluster_formats.at(1).frcolor;
    levels->setCurrentRow(1);
    Choose(frame, 0);
    const int red = frame->ColorAt(0);
    // "Custom..." opens the colour dialog; its choice is taken at once.
    CNetNodeEditField::SetColourChooser([](const QColor&, QWidget*) { return QColor(1, 2, 3); });
    Choose(host.Find<CColorComboBox>("nodeTextColour"), netopt::ui::kCustomColour);
    CNetNodeEditField::SetColourChooser({});
    levels->setCurrentRow(0);
    EXPECT_EQ(netopt::ui::SelectedColour(*frame), level1);
    EXPECT_EQ(host.page->Working().cluster_formats.at(2).frcolor, red);
    EXPECT_EQ(host.page->Working().cluster_formats.at(2).txcolor, 0x030201);
    EXPECT_FALSE(host.page->IsUnchanged());
}

TEST(OptNetGraph, ResetBringsBackTheBuiltInSettingsOnlyWhenWritten)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    CCfg::_NET_GRAPH& user = site.cfg.m_usr.netplans[kOpc].graph.emplace();
    user.orientation = 2;
    user.bgcolor = 0x0000FF;
    user.cluster = QStringLiteral("OWNER");
    Hosted<COptNetGraph> host(site);
    LoadGraph(site, *host.page, kOpc);
    auto* orientation = host.Find<QComboBox>("orientation");
    EXPECT_EQ(orientation->currentIndex(), 1);
    host.Find<QPushButton>("reset")->click();
    EXPECT_EQ(orientation->currentIndex(), 0);
    EXPECT_EQ(host.Find<QComboBox>("cluster")->currentText(), "APPLICATION");
    EXPECT_EQ(site.cfg.m_usr.netplans.at(kOpc).graph->orientation, 2);
    ASSERT_TRUE(host.page->Check());
    ASSERT_FALSE(host.page->IsUnchanged());
    host.page->Write();
    const CCfg::_NET_GRAPH& written = *site.cfg.m_usr.netplans.at(kOpc).graph;
    EXPECT_EQ(written.orientation, 1);
    EXPECT_EQ(written.cluster, "APPLICATION");
    EXPECT_EQ(written.dep_pred, 2);
    EXPECT_TRUE(written.rank.has_value());
    EXPECT_NE(site.dir.read("user/qorin_setting.xml").find("<display id=\"GRAPHOPCCP\">"), std::string::npos);
}

TEST(OptNetGraph, ADisplayWithoutClustersOrRulerOffersNoneOfThem)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Net plain = site.cfg.GetNetplanDef(kOpc, -1, true);
    plain.clusters.clear();
    plain.cluster_formats.clear();
    plain.rank.reset();
    plain.selected.clear();
    Hosted<COptNetGraph> host(site);
    host.page->SetDisplay(kOpc, plain);
    host.page->LoadDisplay();
    host.page->CommitOriginal();
    host.Shot("-graph-plain.png");
    for (const char* name :
        {"cluster", "levels", "frameColour", "rulerBackground", "rulerText", "units", "borders", "rulerFontButton"})
        EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(host.Find<QComboBox>("cluster")->count(), 0);
    EXPECT_TRUE(host.Find<CFontPreview>("rulerFont")->IsNotSpecified());
    ASSERT_TRUE(host.page->Check());
    host.page->Write();
    EXPECT_FALSE(site.cfg.m_usr.netplans.at(kOpc).graph->rank.has_value());
    EXPECT_TRUE(site.cfg.m_usr.netplans.at(kOpc).graph->cluster.isEmpty());

    // An active cluster that the display does not have is not selected, and confirming forgets it.
    Net stale = site.cfg.GetNetplanDef(kOpc, -1, true);
    stale.selected = QStringLiteral("GONE");
    host.page->SetDisplay(kOpc, stale);
    host.page->LoadDisplay();
    EXPECT_EQ(host.Find<QComboBox>("cluster")->currentIndex(), -1);
    ASSERT_TRUE(host.page->Check());
    EXPECT_TRUE(host.page->Working().selected.isEmpty());
}

TEST(OptNetGraph, ALockedPageEnablesNothingButReset)
{
    Site site("[disabled_options]\nnetplans.graph = 1\n");
    ASSERT_TRUE(site.loaded);
    Hosted<COptNetGraph> host(site);
    LoadGraph(site, *host.page, kOpc);
    for (const char* name : {"orientation", "background", "cluster", "levels", "frameColour", "nodeBackColour",
             "nodeTextColour", "clusterFontButton", "rulerFontButton", "rulerBackground", "rulerText", "units",
             "borders", "pred", "succ", "bundling", "bundlingLevel"})
        EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(host.Find<QWidget>("reset")->isEnabled());
    for (QLabel* label : host.page->findChildren<QLabel*>())
        EXPECT_FALSE(label->isEnabled()) << label->text().toStdString();
}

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
