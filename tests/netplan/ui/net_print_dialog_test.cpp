// The page dialog of net printing: where the thumbnails go, which pages exist, what a click and OK choose,
// and the refusals. With QORIN_NET_SHOT set it writes the dialog's picture to that file, to look at.

#include "net_fixture.h"
#include "netplan/ui/net_print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorin::test {
namespace {

const std::string kNet = R"(<qorin_init><netplans>
  <graph id="GRAPHPRN" ver="1" label="Print net" net_class="">
    <column_names>
      <column pos="1" db_name="PRED" dspl_name="Predecessor"/>
      <column pos="2" db_name="SUCC" dspl_name="Job"/>
    </column_names>
    <nodes><node id="JOB" legend_pos="1" expr="1=1" layout="[[$SUCC]]"/></nodes>
    <links pred="PRED" succ="SUCC"><link id="L" expr="1=1" layout=""/></links>
  </graph></netplans></qorin_init>)";

const QSizeF kA4(210, 297);

TEST(NetPrintDialog, ThumbnailsTakeThePapersShapeCentred)
{
    // A portrait sheet in a wide area: as high as the area allows less the shadow, centred across.
    const std::vector<QRect> one = LayoutThumbnails(QRect(0, 0, 600, 400), 1, 1, 210.0 / 297.0, 3, 6);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], QRect(160, 3, 280, 394));
    const std::vector<QRect> grid = LayoutThumbnails(QRect(0, 0, 600, 400), 3, 2, 2.0, 3, 6);
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid[1].left() - grid[0].left(), grid[0].width() + 6);
    EXPECT_EQ(grid[3].top() - grid[0].top(), grid[0].height() + 6);
    EXPECT_NEAR(grid[0].width(), 2 * grid[0].height(), 2);
}

struct Chain {
    Chain() : host(kNet), rows(QStringLiteral("GRAPHPRN"))
    {
        rows.Column(QStringLiteral("PRED"), 8);
        rows.Column(QStringLiteral("SUCC"), 8);
        rows.Row({{}, QStringLiteral("J0")});
        for (int i = 1; i < 12; ++i)
            rows.Row({QStringLiteral("J%1").arg(i - 1), QStringLiteral("J%1").arg(i)});
        net = Build(host, rows);
    }
    ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok};
    FixtureHost host;
    FixtureSource rows;
    std::unique_ptr<CNetCtrl> net;
};

TEST(NetPrintDialog, SplitChoosesPagesAndOkHandsThemOver)
{
    Chain chain;
    ASSERT_TRUE(chain.net->IsInitialized());
    CNetPrint dialog(*chain.net, QStringLiteral("Plan"), QSizeF(297, 210));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Thumbnails().size(), 1u);
    EXPECT_EQ(dialog.UsedPagesLabel()->text(), QStringLiteral("Used pages: 1"));
    EXPECT_FALSE(dialog.NoCutCheck()->isEnabled());

    dialog.AcrossList()->setCurrentIndex(2);
    dialog.DownList()->setCurrentIndex(1);
    ASSERT_TRUE(dialog.NoCutCheck()->isEnabled());
    dialog.NoCutCheck()->setChecked(true);
    ASSERT_EQ(dialog.Thumbnails().size(), 6u);
    if (const char* shot = std::getenv("QORIN_NET_SHOT"))
        dialog.grab().save(QString::fromLocal8Bit(shot));

    // A chain is one row of nodes: the pages below it do not exist and cannot be chosen.
    const int existing = static_cast<int>(std::count_if(dialog.Thumbnails().begin(), dialog.Thumbnails().end(),
        [](const CNetPrintThumbnail& thumbnail) { return thumbnail.hasContent; }));
    EXPECT_EQ(dialog.UsedPages(), existing);
    ASSERT_LT(existing, 6);
    for (const CNetPrintThumbnail& thumbnail : dialog.Thumbnails())
        EXPECT_EQ(thumbnail.hasContent,
            chain.net->SplitPages(3, 2, true, 297.0 / 210.0).exists(thumbnail.row, thumbnail.column));
    const auto missing = std::find_if(dialog.Thumbnails().begin(), dialog.Thumbnails().end(),
        [](const CNetPrintThumbnail& thumbnail) { return !thumbnail.hasContent; });
    dialog.ClickAt(missing->rect.center());
    EXPECT_EQ(dialog.UsedPages(), existing);

    // Every page left out: OK refuses; one taken in again is all that is printed.
    for (const CNetPrintThumbnail& thumbnail : dialog.Thumbnails())
        if (thumbnail.hasContent)
            dialog.ClickAt(thumbnail.rect.center());
    EXPECT_EQ(dialog.UsedPagesLabel()->text(), QStringLiteral("Used pages: 0"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(chain.prompter.boxes.size(), 1u);
    EXPECT_EQ(chain.prompter.boxes[0].text, CNetPrint::kNoPageSelected);
    dialog.ClickAt(dialog.Thumbnails()[1].rect.center());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CNetCtrl::_PRINT_SETTINGS& settings = dialog.Settings();
    EXPECT_EQ(settings.across, 3);
    EXPECT_EQ(settings.down, 2);
    EXPECT_EQ(settings.noCut, 1);
    EXPECT_EQ(settings.titleSize, 10);
    EXPECT_EQ(settings.title, QStringLiteral("Plan"));
    EXPECT_EQ(settings.pages, (std::vector<std::pair<int, int>> {{1, 2}}));

    // Back to one page clears "Do not cut nodes".
    dialog.AcrossList()->setCurrentIndex(0);
    dialog.DownList()->setCurrentIndex(0);
    EXPECT_FALSE(dialog.NoCutCheck()->isChecked());
    EXPECT_FALSE(dialog.NoCutCheck()->isEnabled());
}

TEST(NetPrintDialog, NoPrinterEndsTheDialog)
{
    Chain chain;
    CNetPrint dialog(*chain.net, QString(), QSizeF());
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(chain.prompter.boxes.size(), 1u);
    EXPECT_EQ(chain.prompter.boxes[0].text, CNetPrint::kNoPrinter);
}

}  // namespace
}  // namespace qorin::test
