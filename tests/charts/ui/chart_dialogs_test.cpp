#include "charts/ui/chart_explorer.h"
#include "charts/ui/chart_library_dialog.h"

#include "config/cfg.h"
#include "config/chart_settings.h"

#include "foundation/xml.h"
#include "toolkit/dialog_help.h"

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

const QString kExample = QStringLiteral(QORIN_SOURCE_DIR "/examples/chart_definitions.xml");

// A configuration whose settings file goes to a folder of the test's own, with the example charts.
struct Charts {
    Charts()
    {
        const QString folder = QString::fromStdString(dir.path()) + QLatin1Char('/');
        cfg.Init({folder, folder, folder, folder});
        ImportedChartList imported;
        EXPECT_TRUE(ChartExchange::ImportData(kExample, imported, cfg.m_usr.charts));
        // A second line chart of the job overview.
        const ChartLineDefinition line = cfg.m_usr.charts.line.begin()->second.charts.begin()->second;
        cfg.m_usr.charts.line["OPCJOBS"].name = "Batch - Jobs - Job overview";
        cfg.m_usr.charts.line["OPCJOBS"].charts.emplace("b", line);
        cfg.m_usr.charts.line["OPCJOBS"].charts.emplace("a", line);
    }
    // The charts the settings file holds now, as a restart reads them.
    ChartLibrary Saved() const
    {
        CXmlDoc doc;
        ChartLibrary charts;
        if (doc.Load(cfg.m_userFile) && doc.GetRoot())
            cfg::ReadChartSections(*doc.GetRoot(), charts);
        return charts;
    }
    TempDir dir;
    CCfg cfg;
};

QStringList Rows(const QTreeWidget& grid)
{
    QStringList rows;
    for (int at = 0; at < grid.topLevelItemCount(); ++at)
        rows << grid.topLevelItem(at)->text(0) + " " + grid.topLevelItem(at)->text(1);
    return rows;
}

QPushButton* Button(QDialog& dialog, const char* text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String(text))
            return button;
    return nullptr;
}

// Closes the next modal dialog (the import report) once it shows.
void AcceptNextDialog(QStringList* rows = nullptr)
{
    QTimer::singleShot(0, [rows] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* report = qobject_cast<CChartLibraryImportMsg*>(widget); report && report->isVisible()) {
                if (rows)
                    *rows = Rows(*report->Grid());
                report->accept();
            }
    });
}

TEST(ChartLibraryDialog, ListsOpensDeletesExportsAndImports)
{
    Charts charts;
    CChartLibrary library(charts.cfg, "OPCJOBS", "Batch - Jobs - Job overview");
    EXPECT_EQ(Rows(*library.Grid()),
        QStringList({"a Line", "b Line", "Jobs per class (doughnut) Pie",
            "Run time by application and class (3-D, stacked) Vertical bar",
            "Jobs per owner and class (3-D) Horizontal bar"}));
    EXPECT_FALSE(Button(library, "OK")->isEnabled());
    EXPECT_FALSE(Button(library, "Edit")->isEnabled());

    // Three rows selected, the current one deleted: only it goes, from the saved settings too.
    for (int at = 0; at < 3; ++at)
        library.Grid()->topLevelItem(at)->setSelected(true);
    library.Grid()->setCurrentItem(library.Grid()->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(Button(library, "Delete")->isEnabled());
    EXPECT_FALSE(Button(library, "Edit")->isEnabled());  // no wizard yet
    library.OnDelete();
    EXPECT_EQ(library.Grid()->topLevelItemCount(), 4);
    EXPECT_FALSE(charts.Saved().line.at("OPCJOBS").charts.count("b"));
    EXPECT_TRUE(charts.Saved().line.at("OPCJOBS").charts.count("a"));

    // The selection exported to a file, then imported into the emptied library.
    const QString path = QString::fromStdString(charts.dir.file("out.xml"));
    {
        ScriptedPrompter prompter {QStringList {path}};
        library.Grid()->clearSelection();
        library.Grid()->topLevelItem(2)->setSelected(true);
        library.Grid()->topLevelItem(3)->setSelected(true);
        library.OnExport();
        ASSERT_EQ(prompter.choices.size(), 1u);
        EXPECT_EQ(prompter.choices.front().path, "chart_definition.xml");
    }
    charts.cfg.m_usr.charts = {};
    library.FillGrid();
    EXPECT_EQ(library.Grid()->topLevelItemCount(), 0);
    {
        ScriptedPrompter prompter {QStringList {path}};
        QStringList report;
        AcceptNextDialog(&report);
        library.OnImport();
        EXPECT_EQ(report,
            QStringList({"Batch - Jobs - Job overview Run time by application and class (3-D, stacked)",
                "Batch - Jobs - Job overview Jobs per owner and class (3-D)"}));
    }
    EXPECT_EQ(library.Grid()->topLevelItemCount(), 2);
    EXPECT_EQ(charts.Saved().vbar.size(), 1u);

    // OK opens the current row.
    library.Grid()->setCurrentItem(library.Grid()->topLevelItem(1));
    library.OnOK();
    ASSERT_TRUE(library.Chosen());
    EXPECT_EQ(library.Chosen()->kind, ChartExchange::KindHBar);
    EXPECT_EQ(library.result(), QDialog::Accepted);
}

TEST(ChartSelectDialog, TableOpensTheTableEvenWithARowSelected)
{
    const std::vector<ChartExchange::ChartRow> rows {{ChartExchange::KindLine, "x"}, {ChartExchange::KindVBar, "x"}};
    CChartSelect select(rows);
    EXPECT_EQ(Rows(*select.Grid()), QStringList({"x Line", "x Vertical bar"}));
    select.Grid()->setCurrentItem(select.Grid()->topLevelItem(1));
    select.OnOK();
    EXPECT_EQ(select.Chosen(), rows[1]);
    select.OnTable();
    EXPECT_EQ(select.Chosen().kind, 0);
}

QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text)
{
    for (int at = 0; at < parent->childCount(); ++at)
        if (parent->child(at)->text(0) == text)
            return parent->child(at);
    return nullptr;
}

TEST(ChartExplorerDialog, ChecksActOnWhatIsChecked)
{
    Charts charts;
    CChartExplorer explorer(charts.cfg);
    QTreeWidgetItem* root = explorer.Tree()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_TRUE(root->isExpanded());
    QTreeWidgetItem* lines = root->child(0);
    EXPECT_FALSE(lines->isExpanded());
    ASSERT_EQ(lines->childCount(), 2);  // the run times and the job overview
    EXPECT_FALSE(Button(explorer, "Delete")->isEnabled());
    // Charts are edited from a table's library, where the display's columns are at hand.
    QStringList buttons;
    for (const QPushButton* button : explorer.findChildren<QPushButton*>())
        buttons << button->text().remove(QLatin1Char('&'));
    EXPECT_EQ(buttons, (QStringList {"Delete", "Import", "Export", "Close"}));

    // One of a display's two charts checked and deleted: the other stays, in the tree and the file.
    QTreeWidgetItem* overview = Child(lines, "Batch - Jobs - Job overview");
    ASSERT_TRUE(overview);
    Child(overview, "a")->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Button(explorer, "Delete")->isEnabled());
    explorer.OnDelete();
    EXPECT_EQ(overview->childCount(), 1);
    EXPECT_TRUE(charts.Saved().line.at("OPCJOBS").charts.count("b"));
    EXPECT_FALSE(charts.Saved().line.at("OPCJOBS").charts.count("a"));
    EXPECT_FALSE(Button(explorer, "Delete")->isEnabled());

    // A checked kind exports all below it: two displays, the lower one first.
    const QString path = QString::fromStdString(charts.dir.file("lines.xml"));
    {
        ScriptedPrompter prompter {QStringList {path}};
        lines->setCheckState(0, Qt::Checked);
        explorer.OnExport();
    }
    CXmlDoc doc;
    ASSERT_TRUE(doc.Load(path));
    const CXmlSection* first = doc.GetSection("qorin_chart display");
    ASSERT_TRUE(first);
    QString id;
    first->GetAttribute("id", id);
    EXPECT_EQ(id, lines->child(1)->child(0)->data(0, CChartExplorer::DisplayRole).toString());

    // The checked kind deleted: its charts go, the kind node stays; an import brings them back.
    explorer.OnDelete();
    EXPECT_TRUE(charts.Saved().line.empty());
    EXPECT_EQ(explorer.Tree()->topLevelItem(0)->child(0)->childCount(), 0);
    {
        ScriptedPrompter prompter {QStringList {path}};
        AcceptNextDialog();
        explorer.OnImport();
    }
    EXPECT_EQ(charts.Saved().line.size(), 2u);
    EXPECT_EQ(explorer.Tree()->topLevelItem(0)->child(0)->childCount(), 2);
}

}  // namespace

TEST(ChartDialogs, HelpTopicAndColumnShares)
{
    Charts charts;
    std::vector<std::pair<QString, int>> asked;
    SetDialogHelp([&asked](const QString& topic, int context) { asked.emplace_back(topic, context); });
    CChartLibrary library(charts.cfg, "OPCJOBS", "Batch - Jobs - Job overview");
    CChartSelect select({{ChartExchange::KindLine, "x"}});
    CChartLibraryImportMsg report({{"Display", "x", "Line"}});
    CChartExplorer explorer(charts.cfg);
    for (QDialog* dialog : std::initializer_list<QDialog*> {&library, &select, &report, &explorer}) {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_F1);
        ASSERT_EQ(asked.size(), 1u) << dialog->windowTitle().toStdString();
        EXPECT_EQ(asked.front(), std::pair(QStringLiteral("hlp_ui_ribbon_table_chart"), 228));
        asked.clear();
        dialog->hide();
    }
    SetDialogHelp({});

    // Name 300 and Type 130, or Display 200, Name 100 and Type 100: a wider grid keeps the shares.
    struct Case {
        QTreeWidget* grid;
        std::vector<int> widths;
    };
    for (const Case& c : {Case {library.Grid(), {300, 130}}, Case {report.Grid(), {200, 100, 100}}}) {
        QDialog* dialog = qobject_cast<QDialog*>(c.grid->window());
        for (int width : {0, 430}) {
            dialog->resize(dialog->sizeHint().width() + width, dialog->sizeHint().height());
            dialog->show();
            QApplication::processEvents();
            const double scale = double(c.grid->columnWidth(0)) / c.widths[0];
            EXPECT_GE(c.grid->columnWidth(0), c.widths[0]);
            for (size_t at = 1; at < c.widths.size(); ++at)
                EXPECT_NEAR(c.grid->columnWidth(int(at)), c.widths[at] * scale, 2) << at;
            dialog->hide();
        }
    }

    // A long name widens the report at those shares rather than being cut.
    const QString name = "Jobs per owner and class";
    CChartLibraryImportMsg wide({{"Batch - Jobs - Job overview", name, "Vertical bar"}});
    wide.show();
    QApplication::processEvents();
    const int most = wide.screen()->availableGeometry().width() * 3 / 4 / 4;  // the name's share of the most
    EXPECT_GE(
        wide.Grid()->columnWidth(1), std::min(QFontMetrics(wide.Grid()->font()).horizontalAdvance(name), most - 2));
    EXPECT_NEAR(wide.Grid()->columnWidth(0), 2 * wide.Grid()->columnWidth(1), 2);
}

TEST(ChartLibraryDialog, EditRunsTheWizardOfTheKindAndDrawsTheChartUnderItsNewName)
{
    Charts charts;
    CChartLibrary library(charts.cfg, "OPCJOBS", "Batch - Jobs - Job overview");
    std::vector<ChartExchange::ChartRow> edited;
    std::optional<QString> answer = QString("renamed");
    library.SetEdit(
        [&](const ChartExchange::ChartRow& row) {
            edited.push_back(row);
            return answer;
        },
        [](int kind) { return kind != ChartExchange::KindLine; });
    library.Grid()->setCurrentItem(library.Grid()->topLevelItem(0));  // a line chart: no wizard
    EXPECT_FALSE(Button(library, "Edit")->isEnabled());
    library.Grid()->setCurrentItem(library.Grid()->topLevelItem(2));
    ASSERT_TRUE(Button(library, "Edit")->isEnabled());
    library.OnEdit();
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0].kind, ChartExchange::KindPie);
    ASSERT_TRUE(library.Chosen());
    EXPECT_EQ(library.Chosen()->name, "renamed");
    EXPECT_EQ(library.result(), QDialog::Accepted);

    // A cancelled wizard closes the library without a chart.
    CChartLibrary again(charts.cfg, "OPCJOBS", "Batch - Jobs - Job overview");
    answer.reset();
    again.SetEdit([&](const ChartExchange::ChartRow&) { return answer; });
    again.Grid()->setCurrentItem(again.Grid()->topLevelItem(2));
    again.OnEdit();
    EXPECT_FALSE(again.Chosen());
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST(ChartDialogs, TheImportReportNamesTheChartsLeftOutWithTheirReasons)
{
    const ImportedChartList leftOut {{"Display", "y", "Pie", "invalid legend in the options section"}};
    CChartLibraryImportMsg both({{"Display", "x", "Line"}}, nullptr, leftOut);
    both.show();
    QApplication::processEvents();
    EXPECT_TRUE(both.Grid()->isVisible());
    ASSERT_TRUE(both.LeftOutGrid()->isVisible());
    ASSERT_EQ(both.LeftOutGrid()->topLevelItemCount(), 1);
    EXPECT_EQ(both.LeftOutGrid()->headerItem()->text(3), "Reason");
    EXPECT_EQ(both.LeftOutGrid()->topLevelItem(0)->text(3), "invalid legend in the options section");

    CChartLibraryImportMsg none({}, nullptr, leftOut);
    none.show();
    QApplication::processEvents();
    EXPECT_FALSE(none.Grid()->isVisible());
    EXPECT_TRUE(none.LeftOutGrid()->isVisible());

    CChartLibraryImportMsg stored({{"Display", "x", "Line"}});
    stored.show();
    QApplication::processEvents();
    EXPECT_FALSE(stored.LeftOutGrid()->isVisible());
}
