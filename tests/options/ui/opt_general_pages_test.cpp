#include "config/cfg.h"
#include "foundation/code_pages.h"
#include "foundation/log.h"
#include "options/ui/opt_general_net_page.h"
#include "options/ui/opt_general_page.h"
#include "options/ui/opt_general_tab_page.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "toolkit/owner_drawn_combos.h"
#include "toolkit/small_controls.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

struct Pages {
    Pages()
    {
        const QString folder = QString::fromStdString(dir.path()) + QLatin1Char('/');
        cfg.Init({folder, folder, folder, folder});
        cfg.m_usr.global.codepage = CQoTools::CodePageTableNames().value(0);
        context.written = [this](OptPage page) { written.push_back(page); };
    }
    TempDir dir;
    CCfg cfg;
    OptContext context {cfg, {}, {}};
    std::vector<OptPage> written;
};

bool Enabled(const QWidget& page, const char* name)
{
    const auto* control = page.findChild<QWidget*>(name);
    EXPECT_TRUE(control) << name;
    return control && control->isEnabled();
}

TEST(GeneralPage, LockedGroupsDisableTheirControlsAndTheCodePageListHidesTheConversions)
{
    Pages pages;
    pages.cfg.m_ini.disabled_options = {"general.basic.view", "general.basic.CSV"};
    COptGeneral page(pages.context);
    EXPECT_FALSE(Enabled(page, "default_view"));
    EXPECT_FALSE(Enabled(page, "default_view_tab_label"));
    EXPECT_TRUE(Enabled(page, "csv"));
    EXPECT_TRUE(Enabled(page, "codepage"));

    const auto* list = page.findChild<QComboBox*>("codepage");
    for (int at = 0; at < list->count(); ++at) {
        EXPECT_FALSE(list->itemText(at).contains("930<->943")) << list->itemText(at).toStdString();
        EXPECT_FALSE(list->itemText(at).contains("939<->943")) << list->itemText(at).toStdString();
    }
    EXPECT_EQ(list->currentText(), pages.cfg.m_usr.global.codepage);
    EXPECT_TRUE(page.Check());
    EXPECT_TRUE(page.IsUnchanged());  // what was shown reads back unchanged
}

TEST(GeneralPage, WritingSavesAndAppliesTheLogLevelsAtOnce)
{
    Pages pages;
    CLog& log = CLog::Process();
    const int message = log.MessageLevel(), trace = log.TraceLevel(), protocol = log.ProtocolLevel();
    pages.cfg.m_usr.global.trclevel = 1;
    COptGeneral page(pages.context);
    page.findChild<QComboBox*>("msglevel")->setCurrentText("1");
    page.findChild<QCheckBox*>("trclevel")->setChecked(false);
    page.findChild<QCheckBox*>("netlevel")->setChecked(true);
    ASSERT_TRUE(page.Check());
    ASSERT_FALSE(page.IsUnchanged());
    page.Write();
    page.CommitOriginal();
    EXPECT_EQ(log.MessageLevel(), 1);
    EXPECT_EQ(log.TraceLevel(), 0);
    EXPECT_EQ(log.ProtocolLevel(), 1);
    EXPECT_EQ(pages.cfg.m_usr.global.msglevel, 1);
    EXPECT_EQ(pages.written, std::vector<OptPage>({OptPage::General}));
    EXPECT_TRUE(QFile::exists(pages.cfg.m_userFile));
    EXPECT_TRUE(page.Check());
    EXPECT_TRUE(page.IsUnchanged());
    log.SetLevels(message, trace, protocol);
}

TEST(GeneralPage, OnlyAConfirmedHighlighterDialogChangesTheColours)
{
    Pages pages;
    COptGeneral page(pages.context);
    auto* button = page.findChild<QPushButton*>("highlighter");
    COptGeneral::SetHighlightEditor([](auto& colours, int, QWidget*) {
        colours["JCL"]["Comment"] = 0x010203;
        return false;
    });
    button->click();
    EXPECT_TRUE(page.IsUnchanged());
    COptGeneral::SetHighlightEditor([](auto& colours, int, QWidget*) {
        colours["JCL"]["Comment"] = 0x010203;
        return true;
    });
    button->click();
    EXPECT_FALSE(page.IsUnchanged());
    EXPECT_EQ(page.Working().syntax_highlighter.at("JCL").at("Comment"), 0x010203);
    EXPECT_NE(pages.cfg.m_usr.global.syntax_highlighter.at("JCL").at("Comment"), 0x010203);
}

TEST(GeneralNetPage, ACustomColourShowsInCustomAndOtherStylesClearTheColours)
{
    Pages pages;
    pages.cfg.m_usr.net_general = {4, 3, 0x123456, 0x000080};
    COptGeneralNet page(pages.context);
    auto* style = page.findChild<QComboBox*>("mark_style");
    auto* background = page.findChild<CColorComboBox*>("bgcolor");
    auto* line = page.findChild<CColorComboBox*>("lncolor");
    EXPECT_EQ(style->currentIndex(), 3);
    EXPECT_EQ(background->currentIndex(), 16);  // "Custom..."
    EXPECT_EQ(background->ColorAt(16), 0x123456);
    EXPECT_EQ(line->currentText(), "Dark red");
    ASSERT_TRUE(page.Check());
    EXPECT_TRUE(page.IsUnchanged());

    style->setCurrentIndex(0);  // "Pickmarks"
    EXPECT_FALSE(background->isEnabled());
    EXPECT_EQ(line->currentIndex(), -1);
    // "Selected colors" again: both lists open and empty until the user picks.
    style->setCurrentIndex(3);
    EXPECT_TRUE(background->isEnabled());
    EXPECT_EQ(background->currentIndex(), -1);
    EXPECT_EQ(line->currentIndex(), -1);
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(page.Check());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "The background color is not specified.");
    }
    style->setCurrentIndex(0);
    ASSERT_TRUE(page.Check());
    page.Write();
    EXPECT_EQ(pages.cfg.m_usr.net_general, (CCfg::_USR::_NET_GENERAL {2, 3, 0xFFFFFF, 0}));

    // An unknown tooltip code selects nothing, and confirming then fails.
    pages.cfg.m_usr.net_general.tooltips = 7;
    pages.cfg.m_ini.disabled_options = {"general.netplan.marking"};
    COptGeneralNet again(pages.context);
    EXPECT_FALSE(Enabled(again, "mark_style"));
    EXPECT_FALSE(Enabled(again, "lncolor_label"));
    EXPECT_TRUE(Enabled(again, "tooltips"));
    ScriptedPrompter prompter {MessageButton::Ok};
    EXPECT_FALSE(again.Check());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Tooltips are not selected.");
}

TEST(GeneralTabPage, AChosenFontIsWrittenAndALockedPageOffersNoChoice)
{
    Pages pages;
    pages.cfg.m_usr.tab_font.faceName = "DejaVu Sans";
    pages.cfg.m_usr.tab_font.height = 9;
    pages.cfg.m_usr.tab_font.weight = 400;
    CFontPreview::SetFontChooser([](const QFont& initial, QWidget*) -> std::optional<QFont> {
        QFont font = initial;
        font.setFamily("dejavu sans");
        font.setPointSize(12);
        return font;
    });
    {
        COptGeneralTab page(pages.context);
        ASSERT_TRUE(page.Check());
        EXPECT_TRUE(page.IsUnchanged());
        page.findChild<QPushButton*>("tab_font_button")->click();
        ASSERT_TRUE(page.Check());
        EXPECT_FALSE(page.IsUnchanged());
        page.Write();
        EXPECT_EQ(pages.cfg.m_usr.tab_font.height, 12);
        EXPECT_EQ(pages.cfg.m_usr.tab_font.faceName, "dejavu sans");  // a face differing only in case counts
        EXPECT_EQ(pages.written, std::vector<OptPage>({OptPage::GeneralTab}));
    }
    pages.cfg.m_ini.disabled_options = {"general.table.appearance"};
    COptGeneralTab locked(pages.context);
    EXPECT_FALSE(Enabled(locked, "tab_font_button"));
    EXPECT_FALSE(Enabled(locked, "tab_font"));
}

}  // namespace
