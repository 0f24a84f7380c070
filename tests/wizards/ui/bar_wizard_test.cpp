#include "wizards/ui/bar_pages.h"
#include "wizards/ui/bar_sheet.h"

#include "toolkit/owner_drawn_combos.h"

#include "support/scripted_prompter.h"
#include "wizard_fixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

using namespace qorin::test;

namespace {

struct BarBench : WizardBench {
    std::unique_ptr<CWizzChartSheetBar> Open(int kind, const ChartBarDefinition* edit = nullptr)
    {
        auto sheet = std::make_unique<CWizzChartSheetBar>(kind, layout, edit, Library());
        sheet->Start();
        sheet->show();
        return sheet;
    }
};

void Add(QWidget* page, const QString& value, const QString& legend)
{
    Type(page, 1231, value);
    Type(page, 1226, legend);
    Press(page, 1090);
}

}  // namespace

TEST(BarWizard, ANewChartStartsEmptyAndAnIntegerBundleFieldAsksForItsFormat)
{
    BarBench bench;
    auto sheet = bench.Open(1);
    QWidget* data = sheet->DataPage();
    EXPECT_TRUE(Find<QRadioButton>(data, 1221)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(data, 1218)->isChecked());
    EXPECT_EQ(Find<QComboBox>(data, 1256)->currentText(), "Manual");
    EXPECT_FALSE(Find<QComboBox>(data, 1265)->isEnabled());
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "No bundle field is selecetd.");
    }
    Choose(data, 1260, "PRIORITY");
    EXPECT_TRUE(Find<QComboBox>(data, 1265)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(data, 1265)->currentText(), "Integer");
    Choose(data, 1260, "CREATED");
    EXPECT_FALSE(Find<QComboBox>(data, 1265)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(data, 1265)->currentIndex(), -1);
    Choose(data, 1260, "PRIORITY");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(sheet->ActivePage(), sheet->BundlePage());

    // Bundles over the integer field.
    QWidget* bundles = sheet->BundlePage();
    struct Case {
        const char* value;
        const char* legend;
        const char* message;
    };
    const Case cases[] = {
        {"12a", "x",
            "You have entered a value that is not compatible with the format of the bundle data field. The "
            "requested format is: Integer"},
        {"", "x", "The value is not specified."},
        {"5", "", "The description is not specified."},
        {"5", "Five", nullptr},
        {"6", "five", "There already exists a bundle with the same value or description."},
        {"6", "Six", nullptr},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        if (c.message)
            prompter.Add(MessageButton::Ok);
        Add(bundles, c.value, c.legend);
        ASSERT_EQ(prompter.boxes.size(), c.message ? 1u : 0u) << c.value;
        if (c.message) {
            EXPECT_EQ(prompter.boxes[0].text, c.message);
        }
    }
    auto* grid = sheet->BundlePage()->Grid();
    grid->setCurrentItem(grid->topLevelItem(0));
    Type(bundles, 1226, "Five again");
    Press(bundles, 1095);
    EXPECT_EQ(grid->topLevelItem(0)->text(1), "Five again");
    grid->setCurrentItem(grid->topLevelItem(1));
    Press(bundles, 1157);  // Up
    EXPECT_EQ(grid->topLevelItem(0)->text(0), "6");
    EXPECT_EQ(sheet->BundlePage()->Record().bundles[0].value, "6");
    EXPECT_FALSE(Find<QPushButton>(bundles, 1157)->isEnabled());

    // Single series, then the options.
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(sheet->ActivePage(), sheet->SingleSeriesPage());
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "The description is not specified.");
    }
    Type(sheet->SingleSeriesPage(), 1226, "Jobs");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    QWidget* options = sheet->OptionsPage();
    EXPECT_EQ(Find<QLineEdit>(options, 1082)->text(), "PRIORITY");
    EXPECT_EQ(Find<QLineEdit>(options, 1083)->text(), "");
    EXPECT_EQ(Find<QComboBox>(options, 1235)->currentText(), "Right-Top");
    Type(options, 1081, "B");
    Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
    ASSERT_EQ(sheet->result(), kWizardFinished);

    const ChartLibrary saved = bench.Saved();
    const ChartBarDefinition* b = FindChart(saved.vbar, "OPCJOBS", "B");
    ASSERT_TRUE(b && b->data && b->bundle && b->single_series && b->options);
    EXPECT_FALSE(b->multi_series);
    EXPECT_EQ(b->data->bundle, "PRIORITY");
    EXPECT_EQ(b->data->bundle_num_format, 1);
    EXPECT_EQ(b->data->assignment, 2);
    ASSERT_EQ(b->bundle->bundles.size(), 2u);
    EXPECT_EQ(b->bundle->bundles[0].legend, "Six");
    EXPECT_EQ(b->single_series->legend, "Jobs");
    EXPECT_EQ(b->single_series->color, -2);
    EXPECT_EQ(b->options->vertical, 1);
    EXPECT_EQ(b->options->legend, 5);
    EXPECT_EQ(b->options->bundle_style, 1);
    EXPECT_EQ(b->options->labels, 1);
    EXPECT_EQ(b->options->fontsize, 14);

    // A lying chart of the same name is another chart.
    auto lying = bench.Open(0, b);
    Press(*lying, CWizzChartSheetBase::ID_WIZNEXT);
    Press(*lying, CWizzChartSheetBase::ID_WIZNEXT);
    Press(*lying, CWizzChartSheetBase::ID_WIZNEXT);
    Press(*lying, CWizzChartSheetBase::ID_WIZFINISH);
    ASSERT_EQ(lying->result(), kWizardFinished);
    const ChartLibrary both = bench.Saved();
    EXPECT_TRUE(FindChart(both.vbar, "OPCJOBS", "B"));
    ASSERT_TRUE(FindChart(both.hbar, "OPCJOBS", "B"));
    EXPECT_EQ(FindChart(both.hbar, "OPCJOBS", "B")->options->vertical, 0);
}

TEST(BarWizard, SeriesListsAreAllGivenOrAllAutomatic)
{
    BarBench bench;
    auto sheet = bench.Open(1);
    QWidget* data = sheet->DataPage();
    Choose(data, 1260, "APPLICATION");
    Choose(data, 1256, "Automatic");
    Find<QRadioButton>(data, 1219)->click();
    Choose(data, 1252, "CLASS");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(sheet->ActivePage(), sheet->MultiSeriesPage());
    QWidget* page = sheet->MultiSeriesPage();
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Add(page, "", "legend only");
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(
            prompter.boxes[0].text, "Both the value and the legend must be specified or both of them must be empty.");
    }
    Add(page, "", "");
    Add(page, "", "");  // automatic series are no duplicates
    Add(page, "a", "Class A");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text,
            "All values must be entered or all of them must be empty. It is not allowed to specify only values for "
            "some series.");
    }
    EXPECT_EQ(sheet->MultiSeriesPage()->Record().series[2].value, "A");
    auto* grid = sheet->MultiSeriesPage()->Grid();
    grid->setCurrentItem(grid->topLevelItem(2));
    Press(page, 1083);
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(sheet->ActivePage(), sheet->OptionsPage());
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    Press(*sheet, CWizzChartSheetBase::ID_WIZBACK);
    EXPECT_EQ(sheet->ActivePage(), sheet->DataPage());
}

TEST(BarWizard, EditingFindsColumnsWithoutRegardToCaseAndShowsTheStoredFormat)
{
    BarBench bench;
    ChartBarDefinition edit;
    edit.data.reset(new ChartBarDefinition::_PAGE_DATA {"avg_seconds", "Priority", "", 1, 4});
    edit.single_series.reset(new ChartBarDefinition::_PAGE_SINGLE_SERIES {-2, "Runs"});
    edit.options.reset(new ChartBarDefinition::_PAGE_OPTIONS);
    edit.options->name = "E";
    edit.options->fontsize = 13;  // not in the list
    edit.options->legend = 1;
    edit.options->bundle_style = 3;
    edit.options->title = "Run time a day by application and job class (sum of average run times)";
    auto sheet = bench.Open(1, &edit);
    QWidget* data = sheet->DataPage();
    EXPECT_TRUE(Find<QRadioButton>(data, 1220)->isChecked());
    EXPECT_EQ(Find<QComboBox>(data, 1251)->currentText(), "AVG_SECONDS");
    EXPECT_EQ(Find<QComboBox>(data, 1260)->currentText(), "PRIORITY");
    EXPECT_EQ(Find<QComboBox>(data, 1265)->currentText(), "HHMM");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(Find<QComboBox>(sheet->SingleSeriesPage(), 1252)->currentText(), "Automatic");
    EXPECT_EQ(Find<QLineEdit>(sheet->SingleSeriesPage(), 1226)->text(), "Runs");
    Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
    QWidget* options = sheet->OptionsPage();
    EXPECT_EQ(Find<QComboBox>(options, 1235)->currentText(), "None");
    EXPECT_EQ(Find<QComboBox>(options, 1236)->currentText(), "100% Stacked");
    EXPECT_EQ(Find<QComboBox>(options, 1172)->currentIndex(), -1);
    // A stored title longer than its field reads from its start.
    EXPECT_EQ(Find<QLineEdit>(options, 1059)->cursorPosition(), 0);
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "The font size is not selected.");
    }
    EXPECT_FALSE(FindChart(bench.cfg.m_usr.charts.vbar, "OPCJOBS", "E"));
    Choose(options, 1172, "12");
    Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
    ASSERT_EQ(sheet->result(), kWizardFinished);
    const ChartBarDefinition* e = FindChart(bench.cfg.m_usr.charts.vbar, "OPCJOBS", "E");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->data->sum, "AVG_SECONDS");
    EXPECT_EQ(e->options->fontsize, 12);
}
