#include "options/ui/highlight_colors.h"

#include "browse/highlighter_cob.h"
#include "browse/ui/browse_edit_ctrl.h"
#include "config/user_records.h"
#include "toolkit/owner_drawn_combos.h"

#include <QComboBox>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Chooses entry `index` of a colour list as the user does.
void Choose(CColorComboBox* list, int index)
{
    ASSERT_TRUE(list);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

int KeywordOffset(const CBrowse2EditCtrl& preview)
{
    const int at = int(preview.BrowseText().indexOf(QStringLiteral("IDENTIFICATION")));
    EXPECT_EQ(preview.Highlighter()->ClassAt(at), CHighlighterCob::Keyword);
    return at;
}

TEST(HighlightColors, EditedColoursShowInGridAndPreviewAcrossLanguageSwitches)
{
    CHighlightColors dialog(DefaultHighlightColors());
    EXPECT_EQ(dialog.Languages()->itemText(0), QStringLiteral("Cobol"));
    EXPECT_EQ(dialog.Languages()->itemText(1), QStringLiteral("JCL"));
    EXPECT_EQ(dialog.CurrentLanguage(), QStringLiteral("Cobol"));
    ASSERT_TRUE(dialog.Preview()->Highlighter());
    EXPECT_EQ(dialog.Preview()->CharColour(KeywordOffset(*dialog.Preview())), QColor(0, 128, 0));

    Choose(dialog.List(QStringLiteral("Keyword")), 2);  // Blue
    EXPECT_EQ(dialog.Preview()->CharColour(KeywordOffset(*dialog.Preview())), QColor(0, 0, 255));
    dialog.Languages()->setCurrentIndex(1);
    EXPECT_EQ(dialog.CurrentLanguage(), QStringLiteral("JCL"));
    ASSERT_TRUE(dialog.List(QStringLiteral("Instream")));
    EXPECT_FALSE(dialog.List(QStringLiteral("Keyword")));
    dialog.Languages()->setCurrentIndex(0);
    CColorComboBox* keyword = dialog.List(QStringLiteral("Keyword"));
    EXPECT_EQ(keyword->ColorAt(keyword->currentIndex()), 0xFF0000);
    EXPECT_EQ(dialog.Preview()->CharColour(KeywordOffset(*dialog.Preview())), QColor(0, 0, 255));

    dialog.accept();
    EXPECT_EQ(dialog.Colours().at("Cobol").at("Keyword"), 0xFF0000);
    EXPECT_EQ(dialog.Colours().at("JCL"), DefaultHighlightColors().at("JCL"));
}

TEST(HighlightColors, ReopenedDialogPreviewsTheWorkingCopyAndNamesCustomColours)
{
    auto colours = DefaultHighlightColors();
    colours["Cobol"]["Keyword"] = 0x123456;
    CHighlightColors dialog(colours);
    EXPECT_EQ(dialog.Preview()->CharColour(KeywordOffset(*dialog.Preview())), QColor(0x56, 0x34, 0x12));
    CColorComboBox* keyword = dialog.List(QStringLiteral("Keyword"));
    EXPECT_EQ(keyword->currentIndex(), kCustomColourEntry);
    EXPECT_EQ(keyword->ColorAt(kCustomColourEntry), 0x123456);
    EXPECT_EQ(CHighlightColors::GetColorName(0x123456), QStringLiteral("Custom..."));
    EXPECT_EQ(CHighlightColors::GetColorName(0x008000), QStringLiteral("Dark green"));
    Choose(keyword, 0);
    dialog.reject();
    EXPECT_EQ(colours.at("Cobol").at("Keyword"), 0x123456);
}

// The sample's 80 columns show without a horizontal scroll, in a small and a large font.
TEST(HighlightColors, PreviewShowsTheSampleLinesWhole)
{
    for (const int points : {10, 14}) {
        CHighlightColors dialog(DefaultHighlightColors(), nullptr, points);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const CBrowse2EditCtrl* preview = dialog.Preview();
        int widest = 0;
        for (const QString& line : preview->toPlainText().split(QLatin1Char('\n')))
            widest = std::max(widest, preview->fontMetrics().horizontalAdvance(line));
        const int margins = 2 * int(preview->document()->documentMargin());
        EXPECT_GE(preview->viewport()->width(), widest + margins) << points << " points";
    }
}

}  // namespace
