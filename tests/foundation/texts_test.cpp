#include "foundation/clipboard.h"
#include "foundation/keywords.h"
#include "foundation/last_values.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/message_boxes.h"
#include "foundation/texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include "line_sink.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

using namespace CQoTools;

TEST(Texts, SplitAndJoin)
{
    const struct {
        const char *text, *separators;
        bool whole;
        QStringList items;
    } cases[] = {
        {"a;b", ";", false, {"a", "b"}},
        {"a::b", "::", true, {"a", "b"}},
        {"a,,b", ",", false, {"a", "", "b"}},
        {"a,", ",", false, {"a"}},
        {"", ",", false, {}},
        {";a;b", ";", false, {";a;b"}},
        {"a;b,c", ";,", false, {"a", "b", "c"}},
        {"a;b", ";,", true, {"a;b"}},
        {"abc", ",", false, {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split2List(c.text, c.separators, c.whole), c.items) << c.text;
        EXPECT_EQ(Split(c.text, c.separators, c.whole).size(), size_t(c.items.size())) << c.text;
    }
    EXPECT_EQ(Split2Set("b;a;b", ";"), (std::set<QString> {"a", "b"}));
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(JoinList({}, ", "), "");
    EXPECT_EQ(JoinSet({"b", "a"}, "|"), "a|b");
}

TEST(Texts, QuotingAndEscapes)
{
    EXPECT_EQ(Quote("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(QuoteInt(-4), "\"-4\"");
    EXPECT_EQ(QuoteBool(true), "\"1\"");
    EXPECT_EQ(QuoteBool(false), "\"0\"");
    EXPECT_EQ(HtmlEscape("a < b"), "a&nbsp;&lt;&nbsp;b");
    EXPECT_EQ(HtmlEscape(""), "&nbsp;");
    EXPECT_EQ(HtmlEscape("&lt;"), "&amp;lt;");
    EXPECT_EQ(HtmlEscape("\"'>"), "&quot;&apos;&gt;");
    EXPECT_EQ(ScaleDpi(10, 1.5), 15);
    EXPECT_EQ(ScaleDpi(10, 1.25), 13);
    EXPECT_EQ(ScaleDpi(10, 1.0), 10);
}

TEST(Keywords, TablesAreExact)
{
    int code = 9;
    EXPECT_FALSE(Str2Shape("Circle", code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Str2Shape("triangle_up", code));
    EXPECT_EQ(code, 11);
    EXPECT_EQ(Shape2Str(12), "");
    EXPECT_TRUE(Str2ErrorMode("skip", code));
    EXPECT_EQ(code, 4);
    EXPECT_TRUE(Str2LegendPos("right_top", code));
    EXPECT_EQ(code, 5);
    EXPECT_EQ(AxisFormat2Str(4), "hhmm");
    EXPECT_EQ(TimeUnit2Str(7), "year");
}

TEST(Keywords, Colours)
{
    const struct {
        const char* text;
        bool transparent, automatic, ok;
        int32_t colour;
    } cases[] = {
        {"10;20;30", false, false, true, 10 + 20 * 256 + 30 * 65536},
        {"10,20,30", false, false, true, 10 + 20 * 256 + 30 * 65536},
        {"10;20", false, false, false, 7},
        {"1;2;3;4", false, false, false, 7},
        {"1;256;3", false, false, false, 7},
        {"1;-2;3", false, false, false, 7},
        {"-4294967286;0;0", false, false, false, 7},
        {"1;18446744073709551626;3", false, false, false, 7},
        {"transparent", false, false, false, 7},
        {"transparent", true, false, true, -1},
        {"auto", false, true, true, -2},
        {"red", false, false, true, 0x0000FF},
        {"Red", false, false, false, 7},
    };
    for (const auto& c : cases) {
        int32_t colour = 7;
        EXPECT_EQ(Str2Color(c.text, colour, c.transparent, c.automatic), c.ok) << c.text;
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    EXPECT_EQ(Color2Str(10 + 20 * 256 + 30 * 65536, false, false), "10;20;30");
    EXPECT_EQ(Color2Str(0x0000FF, false, false), "red");
    EXPECT_EQ(Color2Str(0, false, false), "black");
    EXPECT_EQ(Color2Str(-2, false, true), "auto");
    EXPECT_EQ(Color2Str(-1, false, true), "auto");
    EXPECT_EQ(Color2Str(-1, true, true), "transparent");
    EXPECT_EQ(Color2Str(-1, false, false), "255;255;255");
}

TEST(Keywords, Fonts)
{
    LogFont font;
    ASSERT_TRUE(Str2Font("Courier New;12;bold underline", font));
    EXPECT_EQ(font.faceName, "Courier New");
    EXPECT_EQ(font.height, 12);
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.underline);
    EXPECT_FALSE(font.italic);
    EXPECT_EQ(font.charSet, 1);
    ASSERT_TRUE(Str2Font("Arial;0", font));
    EXPECT_EQ(font.height, 10);
    EXPECT_EQ(font.weight, 0);
    EXPECT_FALSE(Str2Font("", font));
    ASSERT_TRUE(Str2Font("a;1;b;c", font));
    EXPECT_EQ(font.faceName, "");
    ASSERT_TRUE(Str2Font(QString(40, 'x'), font));
    EXPECT_EQ(font.faceName.size(), 31);

    LogFont arial;
    arial.faceName = "Arial";
    arial.height = 10;
    EXPECT_EQ(Font2Str(arial), "Arial,10");
    arial.weight = 700;
    arial.italic = 1;
    EXPECT_EQ(Font2Str(arial), "Arial,10, bold italic");
    arial.weight = 600;
    EXPECT_EQ(Font2Str(arial), "Arial,10, italic");

    LogFont a = arial, b = arial;
    b.width = 1;
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a == b);
    b = a;
    b.height = 9;
    b.width = -5;
    EXPECT_TRUE(b < a);  // height decides before width
    EXPECT_TRUE(a == LogFont(a));
}

TEST(MessageBoxes, CaptionsLogLinesAndAnswers)
{
    CLog log;
    LineSink sink;
    log.SetOutputWindow(&sink);
    CLog::SetProcess(&log);
    qorin::test::ScriptedPrompter prompter {MessageButton::Ok, MessageButton::TryAgain, 1, 1, MessageButton::Cancel};
    EXPECT_EQ(InfoMessageBox("saved"), MessageButton::Ok);
    EXPECT_EQ(InfoMessageBoxButtons("failed", {{MessageButton::TryAgain, "Try again"}}), MessageButton::TryAgain);
    MessageBoxWarning("careful");
    log.SetLevels(2, 0, 0);
    MessageBoxError("broken", 16);
    EXPECT_EQ(MessageBoxQuestion("go on?", 35), MessageButton::Cancel);
    CLog::SetProcess(nullptr);

    ASSERT_EQ(prompter.boxes.size(), 5u);
    const char* captions[] = {"Information", "Information", "Warning", "Error", "Question"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(prompter.boxes[i].caption, captions[i]);
    EXPECT_EQ(prompter.boxes[1].buttons.size(), 2u);
    EXPECT_EQ(prompter.boxes[2].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.boxes[4].buttons.size(), 3u);
    // Level 3 logged the first three boxes; at level 2 the error box writes no line; questions never do.
    ASSERT_EQ(sink.lines.size(), 3);
    EXPECT_TRUE(sink.lines[0].contains(" I 01006 GUI message: saved"));
    EXPECT_TRUE(sink.lines[2].contains("GUI message: careful"));
}

TEST(LastValues, RoundTripAndMissingValues)
{
    qorin::test::TempDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    EXPECT_EQ(ReadLastValueInt("Search", "never"), 0u);
    EXPECT_TRUE(WriteLastValueInt("Search", "levels", 3));
    EXPECT_TRUE(WriteLastValue("Search", "text", "a b"));
    EXPECT_EQ(ReadLastValueInt("Search", "levels"), 3u);
    EXPECT_EQ(ReadLastValue("Search", "text"), "a b");
    EXPECT_EQ(ReadLastValueInt("Other", "levels"), 0u);
}

TEST(Clipboard, NeedsAnApplication)
{
    EXPECT_FALSE(CopyToClipboard("x"));
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    EXPECT_TRUE(CopyToClipboard("line\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line\r\n");
    EXPECT_EQ(ScaleDpi(10), CQoTools::ScaleDpi(10, QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0));
}

}  // namespace
