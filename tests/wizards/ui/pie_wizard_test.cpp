#include "wizards/ui/pie_pages.h"
#include "wizards/ui/pie_sheet.h"

#include "toolkit/owner_drawn_combos.h"

#include "support/scripted_prompter.h"
#include "wizard_fixture.h"

#include <QRadioButton>
#include <QTreeWidget>

using namespace qorin::test;

namespace {

struct PieBench : WizardBench {
    std::unique_ptr<CWizzChartSheetPie> Open(const ChartPieDefinition* edit = nullptr)
    {
        auto sheet = std::make_unique<CWizzChartSheetPie>(layout, edit, Library());
        sheet->Start();
        sheet->show();
        return sheet;
    }
};

}  // namespace

TEST(PieWizard, ASkippedSegmentPageLeavesNoSegmentsAndBackReturnsToTheDataPage)
{
    PieBench bench;
    auto sheet = bench.Open();
    CWizzChartPageBase* data = sheet->DataPage();
    Choose(data, 1255, "APPLICATION");
    EXPECT_EQ(Find<QComboBox>(data, 1256)->currentText(), "Manual");
    EXPECT_FALSE(Find<QComboBox>(data, 1251)->isEnabled());
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(sheet->ActivePage(), sheet->SegmentPage());

    QWidget* segments = sheet->SegmentPage();
    Type(segments, 1231, "abc");
    Type(segments, 1226, "One");
    Press(segments, 1090);
    ASSERT_EQ(sheet->SegmentPage()->Record().segments.size(), 1u);
    EXPECT_EQ(sheet->SegmentPage()->Record().segments[0].value, "ABC");
    EXPECT_EQ(sheet->SegmentPage()->Grid()->topLevelItem(0)->text(2), "Automatic");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    ASSERT_EQ(sheet->ActivePage(), sheet->DataPage());
    Choose(data, 1256, "Automatic");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(sheet->ActivePage(), sheet->OptionsPage());
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    EXPECT_EQ(sheet->ActivePage(), sheet->DataPage());
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);

    QWidget* options = sheet->OptionsPage();
    EXPECT_EQ(Find<QLineEdit>(options, 1059)->text(), "Batch - Jobs - Job overview");
    Type(options, 1081, "P");
    Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
    EXPECT_EQ(sheet->result(), kWizardFinished);
    EXPECT_EQ(bench.saves, 1);

    const ChartLibrary saved = bench.Saved();
    const ChartPieDefinition* p = FindChart(saved.pie, "OPCJOBS", "P");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->segment);
    ASSERT_TRUE(p->data && p->options);
    EXPECT_EQ(p->data->segment, "APPLICATION");
    EXPECT_EQ(p->data->sum, "");
    EXPECT_EQ(p->data->assignment, 1);
    EXPECT_EQ(p->options->legend, 6);
    EXPECT_EQ(p->options->fontsize, 14);
    EXPECT_EQ(p->options->label_description, 1);
    EXPECT_EQ(p->options->legend_percent, 1);
}

TEST(PieWizard, TheDataPageRefusesMissingFieldsWithItsMessages)
{
    PieBench bench;
    auto sheet = bench.Open();
    QWidget* data = sheet->DataPage();
    ScriptedPrompter prompter {MessageButton::Ok, MessageButton::Ok};
    Find<QRadioButton>(data, 1220)->click();
    EXPECT_TRUE(Find<QComboBox>(data, 1251)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(data, 1251)->count(), 4);  // PRIORITY, PLAN_START, AVG_SECONDS, AVG_RUN
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    Find<QRadioButton>(data, 1221)->click();
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, "No field is selected.");
    EXPECT_EQ(prompter.boxes[1].text, "No segment field is selected.");
    EXPECT_EQ(data->focusWidget(), Find<QComboBox>(data, 1255));
    EXPECT_EQ(sheet->ActivePage(), sheet->DataPage());
}

TEST(PieWizard, SegmentChecksAndTheFormatRule)
{
    PieBench bench;
    auto sheet = bench.Open();
    Choose(sheet->DataPage(), 1255, "PRIORITY");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    auto* page = sheet->SegmentPage();
    struct Case {
        const char* value;
        const char* description;
        const char* message;
    };
    const Case cases[] = {
        {"", "x", "The value is not specified."},
        {"1", " ", "The description is not specified."},
        {"12a", "x",
            "You have entered a value that is not compatible with the format of the segment data field. The "
            "requested format is: Integer"},
        {"5", "Five", nullptr},
        {" 6 ", "five", "There already exists a segment with the same value or description."},
        {"6", "Six", nullptr},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        if (c.message)
            prompter.Add(MessageButton::Ok);
        Type(page, 1231, c.value);
        Type(page, 1226, c.description);
        Press(page, 1090);
        ASSERT_EQ(prompter.boxes.size(), c.message ? 1u : 0u) << c.value;
        if (c.message) {
            EXPECT_EQ(prompter.boxes[0].text, c.message);
        }
    }
    ASSERT_EQ(page->Record().segments.size(), 2u);
    // Updating a row to its own texts is no duplicate.
    page->Grid()->setCurrentItem(page->Grid()->topLevelItem(0));
    Choose(page, 1253, "30");
    Press(page, 1095);
    EXPECT_EQ(page->Record().segments[0].explosion, 30);
    EXPECT_EQ(page->Grid()->topLevelItem(0)->text(3), "30");
    EXPECT_FALSE(Find<QPushButton>(page, 1157)->isEnabled());

    // Another column of the same format keeps the list; one of another format drops it.
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    Choose(sheet->DataPage(), 1255, "AVG_SECONDS");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(page->Grid()->topLevelItemCount(), 2);
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    Choose(sheet->DataPage(), 1255, "OWNER");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(page->Grid()->topLevelItemCount(), 0);
    EXPECT_TRUE(page->Record().segments.empty());
    ScriptedPrompter prompter {MessageButton::Ok};
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Please add at least one segment.");
}

TEST(PieWizard, RenamingAndReplacingCharts)
{
    PieBench bench;
    auto finish = [&](const ChartPieDefinition* edit, const QString& name) {
        auto sheet = bench.Open(edit);
        if (!edit) {
            Choose(sheet->DataPage(), 1255, "CLASS");
            Choose(sheet->DataPage(), 1256, "Automatic");
        }
        Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        Type(sheet->OptionsPage(), 1081, name);
        Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
        return sheet->result() == kWizardFinished;
    };
    ASSERT_TRUE(finish(nullptr, "P"));
    const ChartPieDefinition p = *FindChart(bench.cfg.m_usr.charts.pie, "OPCJOBS", "P");
    ASSERT_TRUE(finish(&p, "Q"));  // renamed: no question, both kept
    EXPECT_TRUE(FindChart(bench.cfg.m_usr.charts.pie, "OPCJOBS", "P"));
    EXPECT_TRUE(FindChart(bench.cfg.m_usr.charts.pie, "OPCJOBS", "Q"));

    const QByteArray before = bench.File();
    {
        ScriptedPrompter prompter {MessageButton::No};
        EXPECT_FALSE(finish(nullptr, "Q"));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(
            prompter.boxes[0].text, "There already exists a chart with the same name. Do you want to overwrite it?");
        EXPECT_EQ(prompter.boxes[0].icon, MessageIcon::Question);
    }
    EXPECT_EQ(bench.File(), before);
    EXPECT_TRUE(finish(nullptr, "q"));  // names compare with case
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        const ChartPieDefinition q = *FindChart(bench.cfg.m_usr.charts.pie, "OPCJOBS", "Q");
        EXPECT_FALSE(finish(&q, " "));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(
            prompter.boxes[0].text, "The name can't be empty when you are editing an existing chart. Please enter it.");
    }
    // A new chart without a name is built but not stored.
    const int saves = bench.saves;
    auto sheet = bench.Open();
    Choose(sheet->DataPage(), 1255, "CLASS");
    Choose(sheet->DataPage(), 1256, "Automatic");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
    EXPECT_EQ(sheet->result(), kWizardFinished);
    EXPECT_EQ(bench.saves, saves);
    ASSERT_TRUE(sheet->Built().options && sheet->Built().data);
    EXPECT_EQ(sheet->Built().data->segment, "CLASS");
}

TEST(PieWizard, CancelStoresNothing)
{
    PieBench bench;
    const QByteArray before = bench.File();
    auto sheet = bench.Open();
    Choose(sheet->DataPage(), 1255, "CLASS");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    Press(*sheet, CWizzChartSheetBase::IDCANCEL);
    EXPECT_NE(sheet->result(), kWizardFinished);
    EXPECT_EQ(bench.File(), before);
    EXPECT_EQ(bench.saves, 0);
}

TEST(PieWizard, CustomColourOpensTheDialogOnlyWhenChosen)
{
    PieBench bench;
    int opened = 0;
    SetColourChooser([&](const QColor&, QWidget*) {
        ++opened;
        return std::optional<QColor>(QColor(0x12, 0x34, 0x56));
    });
    ChartPieDefinition edit;
    edit.data.reset(new ChartPieDefinition::_PAGE_DATA {"", "CLASS", 2});
    edit.segment.reset(new ChartPieDefinition::_PAGE_SEGMENT);
    edit.segment->segments.push_back({"A", "Class A", 0x00abcdef, 20});
    auto sheet = bench.Open(&edit);
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    auto* page = sheet->SegmentPage();
    page->Grid()->setCurrentItem(page->Grid()->topLevelItem(0));  // loads the custom colour
    EXPECT_EQ(opened, 0);
    auto* colour = Find<CColorComboBox>(page, 1252);
    EXPECT_EQ(colour->currentIndex(), 17);
    EXPECT_EQ(colour->ColorAt(17), 0x00abcdef);
    Choose(page, 1252, "Custom...");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(colour->ColorAt(colour->currentIndex()), 0x00563412);
    SetColourChooser({});
}

// An automatic chart keeps the segments that colour its data segments; a manual one turned automatic drops them.
TEST(PieWizard, AnEditedChartKeepsItsSegmentsOnlyWhenItWasAutomatic)
{
    PieBench bench;
    for (const int assignment : {1, 2}) {
        ChartPieDefinition edit;
        edit.data.reset(new ChartPieDefinition::_PAGE_DATA {"", "CLASS", assignment});
        edit.segment.reset(new ChartPieDefinition::_PAGE_SEGMENT);
        edit.segment->segments.push_back({"A", "Class A", 0x00abcdef, 20});
        edit.options.reset(new ChartPieDefinition::_PAGE_OPTIONS);
        edit.options->name = QStringLiteral("S%1").arg(assignment);
        edit.options->legend = 6;
        auto sheet = bench.Open(&edit);
        Choose(sheet->DataPage(), 1256, "Automatic");
        Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        ASSERT_EQ(sheet->ActivePage(), sheet->OptionsPage());
        Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
        ASSERT_EQ(sheet->result(), kWizardFinished);
        EXPECT_EQ(bool(sheet->Built().segment), assignment == 1) << assignment;
    }
}
