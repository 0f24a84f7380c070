#include "options/opt_general.h"

#include <gtest/gtest.h>

namespace {

using Global = CCfg::_USR::_GLOBAL;

general::Input Valid()
{
    general::Input input;
    input.outputLines = "500";
    input.wildAll = "*";
    input.wildOne = "?";
    input.csv = ";";
    input.msgLevel = "2";
    input.defaultView = "Table";
    input.defaultViewTab = "Chart if it exists";
    input.codePage = "Known";
    input.dateFormat = "Windows";
    return input;
}

int KnownOnly(const QString& name) { return name == "Known" ? 3 : -1; }

TEST(GeneralPageInput, EachRuleRefusesWithItsMessageAndControl)
{
    struct Case {
        void (*change)(general::Input&);
        const char* message;
        const char* control;
    };
    const Case cases[] = {
        {[](general::Input& i) { i.outputLines = "-1"; }, "Invalid number of log lines specified.", "outputlines"},
        {[](general::Input& i) { i.outputLines = "lots"; }, "Invalid number of log lines specified.", "outputlines"},
        {[](general::Input& i) { i.maxRows = "-5"; },
            "Missing or invalid option specified: Maximal number of data rows", "maxrows"},
        {[](general::Input& i) { i.browseLines = "99999999999"; },
            "Missing or invalid option specified: Maximal number of browsed lines", "browselines"},
        {[](general::Input& i) { i.wildAll = "**"; }, "Missing of invalid wildcard specified.", "wild_all"},
        {[](general::Input& i) { i.wildOne = " "; }, "Missing of invalid wildcard specified.", "wild_one"},
        {[](general::Input& i) { i.csv = ""; }, "Invalid CSV separator is specified.", "csv"},
        {[](general::Input& i) { i.msgLevel = ""; }, "The message level is not selected.", "msglevel"},
        {[](general::Input& i) { i.defaultView = ""; }, "The default view of graphical displays is not selected.",
            "default_view"},
        {[](general::Input& i) { i.defaultViewTab = ""; }, "The default view of tabular displays is not selected.",
            "default_view_tab"},
        {[](general::Input& i) { i.codePage = ""; }, "The codepage is not selected.", "codepage"},
        {[](general::Input& i) { i.dateFormat = ""; }, "The format is not selected.", "date_format"},
        {[](general::Input& i) { i.codePage = "Unknown"; }, "The codepage is not selected.", "codepage"},
    };
    for (const Case& c : cases) {
        general::Input input = Valid();
        c.change(input);
        Global working;
        const std::optional<OptFault> fault = general::Read(input, working, KnownOnly);
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->control, c.control);
    }
}

TEST(GeneralPageInput, NumbersWildcardsAndSeparatorAreReadAsTheyAreMeant)
{
    general::Input input = Valid();
    input.outputLines = "";  // empty is 0
    input.maxRows = " 120 rows ";  // trimmed, text after the number ignored
    input.browseLines = "+7";
    input.wildAll = " %";  // trimmed
    input.csv = " ";  // a blank separator stays
    input.trace = true;
    input.keepFilter = true;
    Global working;
    ASSERT_FALSE(general::Read(input, working, KnownOnly));
    EXPECT_EQ(working.outputlines, 0);
    EXPECT_EQ(working.maxrows, 120);
    EXPECT_EQ(working.browselines, 7);
    EXPECT_EQ(working.wild_all, QLatin1Char('%'));
    EXPECT_EQ(working.csv, QLatin1Char(' '));
    EXPECT_EQ(working.msglevel, 2);
    EXPECT_EQ(working.default_view, QLatin1Char('T'));
    EXPECT_EQ(working.default_view_tab, QLatin1Char('C'));
    EXPECT_EQ(working.date_format, QLatin1Char('W'));
    EXPECT_EQ(working.codepage, "Known");
    EXPECT_EQ(working.trclevel, 1);
    EXPECT_EQ(working.netlevel, 0);
    EXPECT_EQ(working.keepfilter, 1);

    // What was read before a failure keeps its new value.
    input.dateFormat = "";
    Global partly;
    ASSERT_TRUE(general::Read(input, partly, KnownOnly));
    EXPECT_EQ(partly.maxrows, 120);
    EXPECT_EQ(partly.default_view, QLatin1Char('T'));
    EXPECT_EQ(partly.codepage, Global().codepage);
}

TEST(GeneralPageInput, StoredValuesShowAsThePageShowsThem)
{
    Global global;
    global.outputlines = 0;
    global.maxrows = 250;
    global.default_view = QLatin1Char('X');
    global.default_view_tab = QLatin1Char('T');
    global.date_format = QLatin1Char('x');
    global.netlevel = 2;
    const general::Input input = general::InputOf(global);
    EXPECT_EQ(input.outputLines, "");
    EXPECT_EQ(input.maxRows, "250");
    EXPECT_EQ(input.defaultView, "Graphic");
    EXPECT_EQ(input.defaultViewTab, "Table");
    EXPECT_EQ(input.dateFormat, "Server");
    EXPECT_TRUE(input.network);

    EXPECT_EQ(
        general::CodePageChoices({"A", "IBM-930<->943", "B", "x939<->943"}, {"Mine"}), QStringList({"A", "B", "Mine"}));
}

TEST(GeneralPageInput, LockedGroupsMatchTheirKeyExactly)
{
    EXPECT_EQ(LockedControls(general::Locks(), {"general.basic.csv", "general.basic.Max", "other"}),
        std::set<QString>({"csv", "csv_label"}));
    EXPECT_EQ(LockedControls(general_net::Locks(), {"general.netplan.misc"}),
        std::set<QString>({"tooltips", "tooltips_label"}));
}

TEST(GeneralNetPageInput, OnlySelectedColorsKeepsColoursAndEveryListMustBeChosen)
{
    CCfg::_USR::_NET_GENERAL working;
    ASSERT_FALSE(general_net::Read({0, 2, 0x123456, 0x654321}, working));
    EXPECT_EQ(working.mark_style, 2);
    EXPECT_EQ(working.tooltips, 3);
    EXPECT_EQ(working.bgcolor, 0xFFFFFF);
    EXPECT_EQ(working.lncolor, 0);
    ASSERT_FALSE(general_net::Read({3, 0, 0x123456, 0x654321}, working));
    EXPECT_EQ(working.mark_style, 4);
    EXPECT_EQ(working.tooltips, 1);
    EXPECT_EQ(working.bgcolor, 0x123456);
    EXPECT_EQ(working.lncolor, 0x654321);

    struct Case {
        general_net::Input input;
        const char* message;
        const char* control;
    };
    const Case cases[] = {
        {{-1, 1, {}, {}}, "The mark style is not specified.", "mark_style"},
        {{3, 1, {}, 0}, "The background color is not specified.", "bgcolor"},
        {{3, 1, 0, {}}, "The line color is not specified.", "lncolor"},
        {{1, -1, {}, {}}, "Tooltips are not selected.", "tooltips"},
    };
    for (const Case& c : cases) {
        const std::optional<OptFault> fault = general_net::Read(c.input, working);
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->control, c.control);
    }
    EXPECT_EQ(general_net::StyleIndexOf(1), 2);  // "Inverted colors"
    EXPECT_EQ(general_net::StyleIndexOf(7), -1);
    EXPECT_EQ(general_net::TooltipIndexOf(0), -1);
}

}  // namespace
