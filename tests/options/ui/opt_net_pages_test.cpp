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
    SetColourChooser([](const QColor&, QWidget*) { return QColor(1, 2, 3); });
    Choose(host.Find<CColorComboBox>("nodeTextColour"), kCustomColourEntry);
    SetColourChooser({});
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

// Clicks the field at (row, column) of the sample, as the user picks it.
void ClickField(CNetLayoutCtrl* sample, int row, int column)
{
    const QPoint at = sample->FieldCells(sample->layout->m_rows)[row][column].center();
    QTest::mouseClick(sample, Qt::LeftButton, {}, at);
}

// Answers the next modal dialog from a timer: `act` finds it and ends it.
template <class Dialog> void WhenShown(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
}

struct NodePage : Hosted<COptNetNode> {
    explicit NodePage(Site& site, const QString& graphId = kOpc) : Hosted(site)
    {
        page->LoadDisplay(graphId);
        page->CommitOriginal();
        dialog.show();
        QApplication::processEvents();
    }
    const Net::_NODE& Shown() const { return page->Working().nodes[Find<QListWidget>("list")->currentRow()]; }
};

TEST(OptNetNode, ShowsTheFirstNodeFormatOnItsSample)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    NodePage host(site);
    host.Shot("-node.png");
    auto* list = host.Find<QListWidget>("list");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentItem()->text(), "UC4JOB");
    EXPECT_EQ(host.Find<QComboBox>("shape")->currentIndex(), host.Shown().shape - 1);
    EXPECT_TRUE(host.Find<QCheckBox>("auto")->isChecked());
    EXPECT_FALSE(host.Find<QWidget>("width")->isEnabled());
    EXPECT_TRUE(host.page->Check());
    EXPECT_TRUE(host.page->IsUnchanged());
}

TEST(OptNetNode, WidthStepsFromAutoAndStaysWithinItsRange)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    NodePage host(site);
    auto* width = host.Find<CStepEdit>("width");
    auto* automatic = host.Find<QCheckBox>("auto");
    width->stepBy(1);
    EXPECT_EQ(width->Text(), "1");
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_TRUE(width->isEnabled());
    EXPECT_EQ(host.Shown().width, 1);
    EXPECT_EQ(host.Shown().fields.at("OPGJOBN").width, 1);
    width->SetText("1000");
    width->stepBy(1);
    EXPECT_EQ(host.Shown().width, 1000);
    automatic->click();
    EXPECT_TRUE(width->Text().isEmpty());
    EXPECT_EQ(host.Shown().width, 0);
    automatic->click();
    EXPECT_EQ(width->Text(), "30");
    EXPECT_EQ(host.Shown().width, 30);
    auto* thickness = host.Find<CStepEdit>("thickness");
    thickness->SetText("20");
    thickness->stepBy(1);
    EXPECT_EQ(host.Shown().thickness, 20);
    EXPECT_FALSE(host.page->IsUnchanged());
}

TEST(OptNetNode, FieldsAreAddedRemovedAndANodeWithoutFieldsIsRefused)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    NodePage host(site);
    auto* sample = host.Find<CNetLayoutCtrl>("sample");
    {
        ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok};
        host.Find<QPushButton>("remove")->click();
        host.Find<QPushButton>("edit")->click();
        ASSERT_EQ(prompter.boxes.size(), 2u);
        EXPECT_EQ(prompter.boxes[0].text, netopt::kClickToRemove);
        EXPECT_EQ(prompter.boxes[1].text, netopt::kClickToEdit);
    }
    WhenShown<CNetNodeAddField>([](CNetNodeAddField& dialog) {
        dialog.FieldList()->setCurrentIndex(dialog.FieldList()->findData(QStringLiteral("OPGOWNER")));
        dialog.accept();
    });
    host.Find<QPushButton>("add")->click();
    EXPECT_EQ(host.Shown().layout.GetText(), "[[$OPGJOBN--($OPGADID//$OPGOPNO)--$OPGPLSTART--$OPGOWNER]]");

    // Edit the owner field picked on the sample: its format changes, the node's does not.
    ClickField(sample, 3, 0);
    ASSERT_EQ(sample->SelectedField(), "OPGOWNER");
    WhenShown<CNetNodeEditField>([](CNetNodeEditField& dialog) {
        dialog.Lines()->SetText("3");
        dialog.accept();
    });
    host.Find<QPushButton>("edit")->click();
    EXPECT_EQ(host.Shown().fields.at("OPGOWNER").lines, 3);
    EXPECT_EQ(host.Shown().lines, 1);

    while (!sample->layout->m_rows.empty()) {
        ClickField(sample, 0, 0);
        host.Find<QPushButton>("remove")->click();
    }
    EXPECT_TRUE(host.Shown().layout.GetText().isEmpty());
    ScriptedPrompter prompter {MessageButton::Ok};
    EXPECT_FALSE(host.page->Check());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, netopt::kNoField);
}

TEST(OptNetNode, WritesEveryNodeFormatAndResetWritesTheBuiltInOnes)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    NodePage host(site);
    host.Find<QListWidget>("list")->setCurrentRow(2);
    auto* text = host.Find<CColorComboBox>("textColour");
    Choose(text, 0);
    EXPECT_EQ(host.Shown().txcolor, text->ColorAt(0));
    ASSERT_TRUE(host.page->Check());
    ASSERT_FALSE(host.page->IsUnchanged());
    host.page->Write();
    host.page->CommitOriginal();
    const auto& user = site.cfg.m_usr.netplans.at(kOpc).nodes;
    ASSERT_EQ(user.size(), 5u);
    EXPECT_EQ(user[2].txcolor, text->ColorAt(0));

    host.page->LoadDisplay(kOpc);
    host.page->CommitOriginal();
    EXPECT_EQ(host.page->Working().nodes[2].txcolor, text->ColorAt(0));
    host.Find<QPushButton>("reset")->click();
    ASSERT_FALSE(host.page->IsUnchanged());
    host.page->Write();
    EXPECT_TRUE(site.cfg.m_usr.netplans.at(kOpc).nodes == site.cfg.GetNetplanDef(kOpc, -1, false).nodes);
}

TEST(OptNetNode, AUniversalDisplayListsItsNamedNodesAndALockedPageChangesNothing)
{
    Site site("[universal_netplans]\ngraphuni.1.label = Universal\nmynet.1.label = Mine\nmynet.1.node.rect = Job\n"
              "mynet.1.node.oval = Step\n[disabled_options]\nnetplans.node = 1\n");
    ASSERT_TRUE(site.loaded);
    NodePage host(site, QStringLiteral("MYNET"));
    auto* list = host.Find<QListWidget>("list");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Step");  // OVAL comes first in the definition
    EXPECT_EQ(host.Shown().id, "OVAL");
    for (const char* name : {"list", "visible", "shape", "lineType", "backColour", "width", "auto", "add", "edit",
             "remove", "zoom", "sample", "fontButton"})
        EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(host.Find<QWidget>("reset")->isEnabled());
}

struct LinkPage : Hosted<COptNetLink> {
    explicit LinkPage(Site& site, const QString& graphId) : Hosted(site)
    {
        page->LoadDisplay(graphId);
        page->CommitOriginal();
        dialog.show();
        QApplication::processEvents();
    }
    const Net::_LINK& Shown() const { return page->Working().links[Find<QListWidget>("list")->currentRow()]; }
};

TEST(OptNetLink, AnAnnotationIsSwitchedOnPlainAndOffWithItsFields)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    LinkPage host(site, kOpc);
    auto* annotation = host.Find<QCheckBox>("annotation");
    auto* sample = host.Find<CNetLayoutCtrl>("sample");
    ASSERT_FALSE(annotation->isChecked());
    for (const char* name : {"backColour", "textColour", "fontButton", "add", "remove", "zoom"})
        EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;

    annotation->click();
    EXPECT_TRUE(host.Find<QWidget>("add")->isEnabled());
    EXPECT_EQ(host.Find<QComboBox>("backColour")->currentText(), "White");
    EXPECT_EQ(host.Find<QComboBox>("textColour")->currentText(), "Black");
    EXPECT_EQ(host.Shown().font.faceName, "Arial");
    WhenShown<CNetNodeAddField>([](CNetNodeAddField& dialog) {
        dialog.FieldList()->setCurrentIndex(dialog.FieldList()->findData(QStringLiteral("OPGADPRED")));
        dialog.accept();
    });
    host.Find<QPushButton>("add")->click();
    EXPECT_EQ(host.Shown().layout.GetText(), "[[$OPGADPRED]]");
    host.Shot("-link-annotated.png");
    Choose(host.Find<CColorComboBox>("backColour"), 3);  // yellow
    EXPECT_EQ(host.Shown().bgcolor, 0x00FFFF);
    EXPECT_EQ(sample->nodeFormat->fields.at("OPGADPRED").bgcolor, 0x00FFFF);

    auto* thickness = host.Find<CStepEdit>("thickness");
    thickness->SetText("20");
    thickness->stepBy(1);
    EXPECT_EQ(host.Shown().thickness, 20);

    ClickField(sample, 0, 0);
    host.Find<QPushButton>("remove")->click();
    EXPECT_TRUE(host.Shown().layout.GetText().isEmpty());
    annotation->click();
    EXPECT_EQ(sample->nodeFormat, nullptr);
    EXPECT_TRUE(host.Find<CFontPreview>("font")->IsNotSpecified());
    ASSERT_TRUE(host.page->Check());
    ASSERT_FALSE(host.page->IsUnchanged());
    host.page->Write();
    const auto& user = site.cfg.m_usr.netplans.at(kOpc).links;
    ASSERT_EQ(user.size(), 2u);
    EXPECT_EQ(user[0].thickness, 20);
}

TEST(OptNetLink, ALockedAnnotationCannotBeRearrangedAndComesBackAsBuiltIn)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    LinkPage host(site, kMeta);
    host.Shot("-link.png");
    auto* annotation = host.Find<QCheckBox>("annotation");
    auto* sample = host.Find<CNetLayoutCtrl>("sample");
    ASSERT_TRUE(annotation->isChecked());
    EXPECT_FALSE(host.Find<QWidget>("add")->isEnabled());
    EXPECT_FALSE(host.Find<QWidget>("remove")->isEnabled());
    EXPECT_TRUE(sample->readOnly);
    const QString builtIn = host.Shown().layout.GetText();
    annotation->click();
    EXPECT_TRUE(host.Shown().layout.GetText().isEmpty());
    annotation->click();
    EXPECT_EQ(host.Shown().layout.GetText(), builtIn);
    EXPECT_TRUE(host.page->IsUnchanged());

    Choose(host.Find<QComboBox>("routing"), 1);
    host.Find<QPushButton>("reset")->click();
    EXPECT_EQ(host.Find<QComboBox>("routing")->currentIndex(), 0);
    EXPECT_TRUE(host.page->IsUnchanged());
}

}  // namespace
