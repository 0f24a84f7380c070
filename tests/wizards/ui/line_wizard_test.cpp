// The line chart wizard in its window: a chart defined from nothing, stored charts finished unchanged, and
// refused input that stores nothing.
#include "wizards/ui/chart_wizards.h"
#include "wizards/ui/line_sheet.h"
#include "wizards/ui/virtual_column_dialog.h"

#include "charts/chart_exchange.h"

#include "toolkit/owner_drawn_combos.h"

#include "support/scripted_prompter.h"
#include "wizard_fixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

using namespace qorin::test;
using linewizard::CWizzChartSheetLine;

namespace {

// The sample site's "Batch - Jobs - Run times", which its stored line charts are drawn on.
CTcpHPTPnl RunTimes()
{
    CTcpHPTPnl layout;
    layout.DSPL_NAME = "GRAPHOPCRUN";
    layout.HEADER = "Batch - Jobs - Run times";
    layout.AddColumn("JOBNAME", 1, 8, 0, 4, 8, 1);
    layout.AddColumn("APPLICATION", 9, 3, 0, 4, 3, 1);
    layout.AddColumn("RUN_DATE", 12, 8, 0, 8, 8, 31);
    layout.AddColumn("START_TIME", 20, 6, 0, 9, 6, 8);
    layout.AddColumn("START_STAMP", 26, 14, 0, 10, 14, 10);
    layout.AddColumn("END_STAMP", 40, 14, 0, 10, 14, 10);
    layout.AddColumn("SECONDS", 54, 6, 0, 2, 6, 2);
    layout.AddColumn("CPU", 60, 9, 2, 3, 9, 2);
    layout.AddColumn("RC", 69, 4, 0, 1, 4, 3);
    layout.AddColumn("STATUS", 73, 8, 0, 4, 8, 1);
    layout.AddColumn("RECORDS", 81, 12, 0, 13, 12, 2);
    layout.AddColumn("AMOUNT", 93, 16, 2, 7, 16, 2);
    layout.AddColumn("RUN_TIME", 109, 6, 0, 9, 6, 8);
    return layout;
}

QWidget* Page(CWizzChartSheetBase& sheet) { return sheet.ActivePage(); }

// Fills the "Virtual column" dialog once it is open and presses OK.
void AnswerVirtualColumn(const QString& name, const QString& base, const QString& function, const QString& format)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<linewizard::CVirtualColumn*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        Type(dialog, 1081, name);
        Choose(dialog, 1056, base);
        Type(dialog, 1223, function);
        Choose(dialog, 1061, format);
        dialog->OnClickedOK();
    });
}

}  // namespace

TEST(LineWizard, AChartFromNothingWithAVirtualDay)
{
    WizardBench bench;
    const CTcpHPTPnl layout = RunTimes();
    CWizzChartSheetLine sheet(layout, nullptr, nullptr, bench.Library());
    sheet.Start();
    sheet.show();
    QWidget* data = Page(sheet);
    AnswerVirtualColumn("Day", "START_STAMP", "left( 8 )", "YYYYMMDD");
    Press(data, 1090);
    ASSERT_EQ(Find<QTreeWidget>(data, 1234)->topLevelItemCount(), 1);
    EXPECT_EQ(Find<QTreeWidget>(data, 1234)->topLevelItem(0)->text(2), "LEFT(8)");
    Choose(data, 1056, "Day");
    Choose(data, 1057, "SECONDS");
    EXPECT_EQ(Find<QComboBox>(data, 1059)->currentText(), "Integer");  // preselected for an integer Y
    EXPECT_FALSE(Find<QComboBox>(data, 1058)->isEnabled());

    // Next, Back, Next: the day is column 14 once, and what was typed stays.
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    QWidget* curve = Page(sheet);
    ASSERT_NE(curve, data);
    Type(curve, 1226, "Run time");
    Press(sheet, CWizzChartSheetBase::ID_WIZBACK);
    ASSERT_EQ(Page(sheet), data);
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    ASSERT_EQ(Page(sheet), curve);
    EXPECT_EQ(Find<QLineEdit>(curve, 1226)->text(), "Run time");
    EXPECT_EQ(sheet.Model().Working().m_mapColumns.size(), 14u);
    EXPECT_EQ(sheet.Model().Working().m_mapColumns.at(14).HEADER, "Day");

    // One simple curve and no constant: the interline areas are skipped.
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(sheet.ActivePage()->GetPageId(), linewizard::kConstPage);
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    EXPECT_EQ(sheet.ActivePage()->GetPageId(), linewizard::kVerticalPage);
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    QWidget* options = Page(sheet);
    EXPECT_EQ(sheet.ActivePage()->GetPageId(), linewizard::kOptionsPage);
    EXPECT_EQ(Find<QLineEdit>(options, 1082)->text(), "Day");
    Type(options, 1081, "Daily run times");
    Press(sheet, CWizzChartSheetBase::ID_WIZFINISH);
    EXPECT_EQ(sheet.result(), kWizardFinished);

    const ChartLibrary saved = bench.Saved();
    const ChartLineDefinition* stored =
        FindChart(saved.line, QStringLiteral("GRAPHOPCRUN"), QStringLiteral("Daily run times"));
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->data && stored->single_curve && stored->options);
    EXPECT_EQ(stored->data->x, "Day");
    EXPECT_EQ(stored->data->num_format_y, 1);
    ASSERT_EQ(stored->data->virtual_columns.size(), 1u);
    EXPECT_EQ(stored->data->virtual_columns.front().fnc.Format(), "LEFT(8)");
    EXPECT_EQ(stored->single_curve->legend, "Run time");
    EXPECT_FALSE(stored->constants || stored->intersection || stored->vertical);
    EXPECT_EQ(sheet.Model().Working().DSPL_ID, 2000);
}

TEST(LineWizard, RefusedInputStaysAndStoresNothing)
{
    WizardBench bench;
    const QByteArray before = bench.File();
    const CTcpHPTPnl layout = RunTimes();
    CWizzChartSheetLine sheet(layout, nullptr, nullptr, bench.Library());
    sheet.Start();
    sheet.show();
    QWidget* data = Page(sheet);
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "No field is assigned to the X-axis.");
        EXPECT_EQ(Page(sheet), data);
        EXPECT_EQ(sheet.focusWidget(), Find<QComboBox>(data, 1056));
    }
    Choose(data, 1056, "START_STAMP");
    Choose(data, 1057, "SECONDS");
    Choose(data, 1059, "HHMM");
    Type(data, 1222, "25:00");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "The start time is not correct.");
    }
    Type(data, 1222, "06:00");
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);  // the legend is empty
    Type(Page(sheet), 1226, "Runs");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
        EXPECT_TRUE(prompter.boxes.empty());
    }
    // Constant lines on integers read as HHMM take times only.
    QWidget* constants = Page(sheet);
    Type(constants, 1231, "1200");
    Type(constants, 1226, "Noon");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(constants, 1090);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text,
            "You have entered a value that is not compatible with the format of the data field assigned to Y-axis. "
            "The requested format is: HH:MM");
    }
    EXPECT_EQ(Find<QTreeWidget>(constants, 1)->topLevelItemCount(), 0);
    Press(sheet, CWizzChartSheetBase::ID_WIZNEXT);
    // A 25-hour frequency on the timestamp axis is a day and an hour; a negative one is refused.
    QWidget* vertical = Page(sheet);
    Type(vertical, 1222, "5.3.2024");
    Choose(vertical, 1059, "1");
    Choose(vertical, 1057, "Red");
    Choose(vertical, 1056, "Solid");
    Type(vertical, 1223, "-1");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        Press(vertical, 1090);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(
            prompter.boxes[0].text, "You have entered an invalid frequency. The requested format is: DAYS:HH:MM:SS");
    }
    // "Custom..." opens the colour dialog and takes its colour.
    SetColourChooser([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(1, 2, 3)); });
    Choose(vertical, 1057, "Custom...");
    SetColourChooser({});
    EXPECT_EQ(
        Find<CColorComboBox>(vertical, 1057)->ColorAt(Find<CColorComboBox>(vertical, 1057)->currentIndex()), 0x030201);
    Press(sheet, CWizzChartSheetBase::IDCANCEL);
    EXPECT_NE(sheet.result(), kWizardFinished);
    EXPECT_EQ(bench.File(), before);
}

TEST(LineWizard, NextAndFinishLeaveEveryStoredLineChartAsItWas)
{
    WizardBench bench;
    ASSERT_TRUE(bench.cfg.SaveUserXml());
    const QByteArray before = bench.File();
    int dialogs = 0;
    SetColourChooser([&](const QColor&, QWidget*) {
        ++dialogs;
        return std::nullopt;
    });
    const CTcpHPTPnl layout = RunTimes();
    const ChartLibrary stored = bench.cfg.m_usr.charts;
    int edited = 0;
    for (const auto& [name, chart] : stored.line.at("GRAPHOPCRUN").charts) {
        CWizzChartSheetLine sheet(layout, nullptr, &chart, bench.Library());
        EXPECT_TRUE(NextAndFinish(sheet)) << name.toStdString();
        EXPECT_EQ(bench.File(), before) << name.toStdString();
        ++edited;
    }
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(dialogs, 0);
    SetColourChooser({});
}

TEST(LineWizard, NewAndEditReachTheLineWizard)
{
    WizardBench bench;
    chart_wizards::SetLineWizard(linewizard::RunLineWizard);
    EXPECT_TRUE(chart_wizards::HasWizard(ChartExchange::KindLine));
    const CTcpHPTPnl layout = RunTimes();
    // Edit of the stored chart: the wizard opens on it; Cancel builds nothing.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CWizzChartSheetLine*>(QApplication::activeModalWidget());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(Find<QComboBox>(sheet->ActivePage(), 1056)->currentText(), "STARTED");
        Press(*sheet, CWizzChartSheetBase::IDCANCEL);
    });
    EXPECT_FALSE(chart_wizards::EditChart(
        nullptr, ChartExchange::KindLine, "Payments against ledger", layout, nullptr, bench.Library()));
    // New, entry 0: the line wizard, whose Finish hands back a line chart.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CWizzChartSheetLine*>(QApplication::activeModalWidget());
        ASSERT_TRUE(sheet);
        QWidget* data = sheet->ActivePage();
        Choose(data, 1056, "START_STAMP");
        Choose(data, 1057, "SECONDS");
        Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        Type(sheet->ActivePage(), 1226, "Runs");
        for (int page = 0; page < 3; ++page)
            Press(*sheet, CWizzChartSheetBase::ID_WIZNEXT);
        Press(*sheet, CWizzChartSheetBase::ID_WIZFINISH);
    });
    const std::optional<BuiltChart> built =
        chart_wizards::NewChart(nullptr, chart_wizards::NewLine, layout, nullptr, bench.Library());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->chartKind, ChartExchange::KindLine);
    EXPECT_EQ(std::get<ChartLineDefinition>(built->definition).data->x, "START_STAMP");
    EXPECT_EQ(bench.saves, 0);  // no name: drawn, not stored
    chart_wizards::SetLineWizard({});
}
