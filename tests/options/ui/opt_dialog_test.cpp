#include "config/cfg.h"
#include "foundation/code_pages.h"
#include "options/ui/opt.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

// A configuration whose settings file goes to a folder of the test's own.
struct Options {
    Options()
    {
        const QString folder = QString::fromStdString(dir.path()) + QLatin1Char('/');
        cfg.Init({folder, folder, folder, folder});
        cfg.m_def.netplans["G1"][1].label = "Jobs - Flow";
        cfg.m_def.netplans["G2"][1].label = "Jobs - Data - Sets";
        cfg.m_def.netplans["G3"][1].label = "Single";
        cfg.m_usr.global.codepage = CQoTools::CodePageTableNames().value(0);
    }
    QString Saved() const
    {
        QFile file(cfg.m_userFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    TempDir dir;
    CCfg cfg;
    OptHelpTopic asked;
    OptContext context {cfg, [this](const OptHelpTopic& topic) { asked = topic; }, {}};
};

QTreeWidgetItem* Find(QTreeWidgetItem* parent, const QString& text)
{
    for (int at = 0; at < parent->childCount(); ++at)
        if (parent->child(at)->text(0) == text)
            return parent->child(at);
    return nullptr;
}

TEST(OptionsDialog, TheTreeGroupsDisplaysAndItemsWithoutAPageChangeNothing)
{
    Options options;
    COpt dialog(options.context);
    QTreeWidget& tree = *dialog.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    QTreeWidgetItem* general = tree.topLevelItem(0);
    QTreeWidgetItem* netplans = tree.topLevelItem(1);
    EXPECT_EQ(general->childCount(), 3);
    EXPECT_EQ(tree.topLevelItem(2)->text(0), "Barcharts");
    EXPECT_EQ(tree.topLevelItem(2)->childCount(), 0);
    ASSERT_EQ(netplans->childCount(), 2);
    QTreeWidgetItem* jobs = Find(netplans, "Jobs");
    ASSERT_TRUE(jobs);
    ASSERT_EQ(jobs->childCount(), 2);
    EXPECT_EQ(jobs->child(0)->text(0), "Data - Sets");
    EXPECT_FALSE(COpt::PageItem(jobs->child(0)));
    EXPECT_EQ(jobs->child(0)->child(1)->text(0), "Node styles");
    ASSERT_TRUE(Find(netplans, "Single"));

    ASSERT_TRUE(dialog.CurrentPage());
    EXPECT_EQ(dialog.CurrentPage()->Kind(), OptPage::General);
    EXPECT_EQ(tree.currentItem(), general->child(0));
    EXPECT_TRUE(general->isExpanded());
    for (QTreeWidgetItem* item : {general, netplans, jobs, jobs->child(1)}) {
        tree.setCurrentItem(item);
        EXPECT_EQ(dialog.CurrentPage()->Kind(), OptPage::General);
        EXPECT_EQ(dialog.Caption(), "Basic general options");
    }
    tree.setCurrentItem(jobs->child(0)->child(2));
    EXPECT_EQ(dialog.CurrentPage()->Kind(), OptPage::NetLink);
    EXPECT_EQ(dialog.Caption(), "Jobs - Data - Sets - Link styles");
    EXPECT_EQ(COpt::PageItem(jobs->child(0)->child(2))->key, "G2");
    EXPECT_TRUE(dialog.CurrentPage()->isVisibleTo(&dialog));

    // F1 outside the pages follows the page shown.
    dialog.show();
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_F1);
    EXPECT_EQ(options.asked.contextId, 136);
}

TEST(OptionsDialog, OpensAtTheLargestPageAndShrinksBelowItByScrolling)
{
    Options options;
    COpt dialog(options.context);
    QTreeWidget& tree = *dialog.Tree();
    const QSize full = dialog.size();
    // A screen smaller than the largest page still shows OK and Cancel.
    EXPECT_LT(dialog.minimumSizeHint().width(), 800);
    EXPECT_LT(dialog.minimumSizeHint().height(), 600);
    dialog.resize(700, 500);
    dialog.show();
    auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("page_scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->isAncestorOf(dialog.CurrentPage()));
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible());
    tree.setCurrentItem(Find(Find(tree.topLevelItem(1), "Single"), "Graph options"));
    EXPECT_EQ(dialog.CurrentPage()->Kind(), OptPage::NetGraph);
    EXPECT_TRUE(dialog.CurrentPage()->isVisible());
    EXPECT_GE(full.width(), dialog.CurrentPage()->minimumSizeHint().width());
    // The first page at its least size still shows its numbers whole.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    QApplication::processEvents();
    auto* rows = dialog.CurrentPage()->findChild<QLineEdit*>(QStringLiteral("maxrows"));
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->width(), rows->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    // A small page does not scroll for the size of the largest one.
    tree.setCurrentItem(tree.topLevelItem(0)->child(2));
    ASSERT_EQ(dialog.CurrentPage()->Kind(), OptPage::GeneralTab);
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    // Esc inside a scrolled page still ends the dialog.
    QTest::keyClick(dialog.CurrentPage(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(OptionsDialog, LeavingAChangedPageWritesItAndAFailedCheckKeepsIt)
{
    Options options;
    std::vector<OptPage> written;
    options.context.written = [&](OptPage page) { written.push_back(page); };
    COpt dialog(options.context);
    QTreeWidgetItem* general = dialog.Tree()->topLevelItem(0);
    dialog.Tree()->setCurrentItem(general->child(1));
    COptPageBase* net = dialog.CurrentPage();
    ASSERT_EQ(net->Kind(), OptPage::GeneralNet);
    auto* tooltips = net->findChild<QComboBox*>("tooltips");
    ASSERT_TRUE(tooltips);

    tooltips->setCurrentIndex(-1);
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        dialog.Tree()->setCurrentItem(general->child(2));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "Tooltips are not selected.");
    }
    EXPECT_EQ(dialog.CurrentPage(), net);
    EXPECT_EQ(dialog.Caption(), "Netplan general options");
    EXPECT_EQ(dialog.Tree()->currentItem(), general->child(2));
    EXPECT_TRUE(written.empty());

    tooltips->setCurrentIndex(0);  // "Disable"
    dialog.Tree()->setCurrentItem(general->child(1));  // the same item again retries
    EXPECT_EQ(options.cfg.m_usr.net_general.tooltips, 1);
    EXPECT_TRUE(options.Saved().contains("disabled"));
    ASSERT_EQ(written, std::vector<OptPage>({OptPage::GeneralNet}));

    // Unchanged pages are not written again, on leaving or on OK.
    dialog.Tree()->setCurrentItem(general->child(2));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(written.size(), 1u);
}

TEST(OptionsDialog, EnterInAPageIsOkAndChecksThePageShown)
{
    Options options;
    options.cfg.m_usr.global.codepage = "Not a table";
    COpt dialog(options.context);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* rows = dialog.CurrentPage()->findChild<QLineEdit*>("maxrows");
    ASSERT_TRUE(rows);
    rows->setText("-3");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        QTest::keyClick(rows, Qt::Key_Return);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "Missing or invalid option specified: Maximal number of data rows");
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), rows);

    // A stored code page the library does not list would fail the page: choose a listed one.
    auto* codePage = dialog.CurrentPage()->findChild<QComboBox*>("codepage");
    ASSERT_TRUE(codePage && codePage->count() > 0);
    codePage->setCurrentIndex(0);
    rows->setText("1500");
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options.cfg.m_usr.global.maxrows, 1500);
    EXPECT_TRUE(options.Saved().contains("1500"));
}

}  // namespace
