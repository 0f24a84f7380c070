#include "foundation/caption_bar.h"
#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "support/scripted_prompter.h"

#include "line_sink.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Prompter, StylesGiveButtonsIconAndDefault)
{
    const struct {
        int style;
        std::vector<int> buttons;
        MessageIcon icon;
        int defaultButton;
    } cases[] = {
        {16, {1}, MessageIcon::Error, 1}, {36, {6, 7}, MessageIcon::Question, 6},
        {35 + MessageStyle::DefaultSecond, {6, 7, 2}, MessageIcon::Question, 7},
        {35 + MessageStyle::DefaultThird, {6, 7, 2}, MessageIcon::Question, 2},
        {48 + 1, {1, 2}, MessageIcon::Warning, 1},
        {4 + MessageStyle::DefaultThird, {6, 7}, MessageIcon::None, 6},  // no third button: the first
    };
    for (const auto& c : cases) {
        const MessageBoxRequest request = MessageBoxRequest::FromStyle("c", "t", c.style);
        std::vector<int> ids;
        for (const PromptButton& button : request.buttons)
            ids.push_back(button.id);
        EXPECT_EQ(ids, c.buttons) << c.style;
        EXPECT_EQ(request.icon, c.icon) << c.style;
        EXPECT_EQ(request.defaultButton, c.defaultButton) << c.style;
    }
    const MessageBoxRequest custom =
        MessageBoxRequest::FromStyle("c", "t", 64, {{MessageButton::TryAgain, "Try again"}});
    ASSERT_EQ(custom.buttons.size(), 2u);
    EXPECT_EQ(custom.buttons[1].id, 246);
    EXPECT_EQ(custom.buttons[1].text, "Try again");
}

TEST(Prompter, UnattendedRunsLogAndTakeTheDefault)
{
    CLog log;
    LineSink sink;
    log.SetOutputWindow(&sink);
    CLog::SetProcess(&log);
    LoggingPrompter prompter;
    MessageBoxRequest request = MessageBoxRequest::FromStyle("Question", "Overwrite?", 35 + 256);
    EXPECT_EQ(prompter.Ask(request), MessageButton::No);
    request.logged = true;
    prompter.Ask(request);
    EXPECT_TRUE(prompter.ChooseSaveFile({"Save as", "/tmp"}).isEmpty());
    // The program's boxes log their text once; its questions are never logged.
    Prompter::SetProcess(&prompter);
    EXPECT_EQ(CQoTools::MessageBoxQuestion("Replace the key file?", 36), MessageButton::Yes);
    CQoTools::MessageBoxWarning("careful");
    Prompter::SetProcess(nullptr);
    CLog::SetProcess(nullptr);
    ASSERT_EQ(sink.lines.size(), 3) << sink.lines.join('\n').toStdString();
    EXPECT_TRUE(sink.lines[0].contains(" I 01006 GUI message: Overwrite?"));
    EXPECT_TRUE(sink.lines[1].contains("GUI message: Save as"));
    EXPECT_TRUE(sink.lines[2].contains("GUI message: careful"));
}

TEST(Prompter, ScriptedAnswersReplaceTheProcessPrompter)
{
    {
        qorin::test::ScriptedPrompter scripted {MessageButton::Yes, QStringList {"/tmp/a.csv"}};
        EXPECT_EQ(&Prompter::Process(), &scripted);
        EXPECT_EQ(Prompter::Process().Ask(MessageBoxRequest::FromStyle("c", "q", 36)), MessageButton::Yes);
        EXPECT_EQ(Prompter::Process().ChooseSaveFile({"Export"}), "/tmp/a.csv");
        EXPECT_TRUE(scripted.Done());
        EXPECT_EQ(scripted.boxes.at(0).text, "q");
    }
    EXPECT_NE(dynamic_cast<LoggingPrompter*>(&Prompter::Process()), nullptr);
}

struct FakeCaptionBar : CQoTools::CaptionBarHost {
    void SetReloadMenu(const QString& m) override { menu = m; }
    void ShowNotice(const QString& t, const QString& b, const QColor& bg, const QColor& fg) override
    {
        text = t;
        button = b;
        background = bg;
        foreground = fg;
        shown = true;
    }
    void HideNotice() override
    {
        text.clear();
        shown = false;
    }
    QString menu = "unset", text, button;
    QColor background, foreground;
    bool shown = false;
};

TEST(CaptionBar, ReloadButtonOnlyWhereAllowed)
{
    CQoTools::ShowCaptionBar("no host");  // nothing to show it on, nothing happens
    FakeCaptionBar bar;
    CQoTools::SetCaptionBarHost(&bar);
    Settings().allowReload = false;
    CQoTools::ShowCaptionBar("More rows", "reload");
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.menu, "");
    EXPECT_EQ(bar.button, "");
    EXPECT_EQ(bar.background, QColor(231, 102, 16));
    EXPECT_EQ(bar.foreground, Qt::white);
    Settings().allowReload = true;
    CQoTools::ShowCaptionBar("Second", "reload");
    EXPECT_EQ(bar.text, "Second");
    EXPECT_EQ(bar.menu, "reload");
    EXPECT_EQ(bar.button, "Reload");
    CQoTools::ShowCaptionBar("Third");
    EXPECT_EQ(bar.button, "");
    CQoTools::HideCaptionBar();
    EXPECT_FALSE(bar.shown);
    EXPECT_EQ(bar.text, "");
    CQoTools::SetCaptionBarHost(nullptr);
    Settings().allowReload = false;
}

struct FakeDisplays : CQoTools::DisplayLookup {
    std::map<int, QString> DisplayNames() const override { return {{5, "NET"}, {2, "TAB"}, {9, "NET"}, {7, "BAR"}}; }
    std::map<QString, int> DisplayVersions() const override { return {{"NET", 3}}; }
    bool HasDefinition(CQoTools::DefinitionKind kind, const QString& id) const override
    {
        return definitions.count({kind, id}) > 0;
    }
    std::optional<QString> DefinitionLabel(CQoTools::DefinitionKind kind, const QString& id, int version) const override
    {
        if (HasDefinition(kind, id) && version == 3)
            return id + " label";
        return std::nullopt;
    }
    std::set<std::pair<CQoTools::DefinitionKind, QString>> definitions = {
        {CQoTools::DefinitionKind::Netplan, "NET"},
        {CQoTools::DefinitionKind::BarChart, "BAR"},
        {CQoTools::DefinitionKind::BarChart, "NET"},
        {CQoTools::DefinitionKind::NetplanExplorer, "EXP"},
        {CQoTools::DefinitionKind::NetDefinition, "RAW"},
    };
};

TEST(DisplayLookup, NumbersKindsAndLabels)
{
    using namespace CQoTools;
    EXPECT_EQ(GetDisplayKindById(5), DisplayKindTable);  // nothing registered
    FakeDisplays displays;
    SetDisplayLookup(&displays);
    EXPECT_EQ(GetDisplayId("NET"), 5);  // the lowest number of that name
    EXPECT_EQ(GetDisplayId("net"), 0);
    EXPECT_EQ(GetDisplayVersion("NET"), 3);
    EXPECT_EQ(GetDisplayVersion("TAB"), 0);
    EXPECT_EQ(GetDisplayKind("NET"), DisplayKindNetplan);
    EXPECT_EQ(GetDisplayKind("BAR"), DisplayKindBarChart);
    EXPECT_EQ(GetDisplayKind("EXP"), DisplayKindNetplanExplorer);
    EXPECT_EQ(GetDisplayKind("RAW"), DisplayKindNetplan);
    EXPECT_EQ(GetDisplayKindById(7), DisplayKindBarChart);
    EXPECT_EQ(GetDisplayKindById(99), DisplayKindTable);
    EXPECT_EQ(GetNetplanLabel("NET", 3), "NET label");
    EXPECT_EQ(GetNetplanLabel("NET", 2), "");  // exactly that version
    EXPECT_EQ(GetExplorerLabel("EXP", 3), "EXP label");
    EXPECT_EQ(GetBarChartLabel("BAR", 3), "BAR label");
    EXPECT_EQ(GetBarChartLabel("TAB", 3), "");
    SetDisplayLookup(nullptr);
}

}  // namespace
