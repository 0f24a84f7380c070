// The window of a time-bar document: a display of kind 5 shows its bars, the ribbon zooms, opens the table and a
// subchart of the selected span, and a double click on a run shows its details.

#include "../bar_fixture.h"

#include "support/fake_program_services.h"
#include "support/view_host.h"
#include "timebar/ui/bar_ctrl_wnd.h"
#include "timebar/ui/bar_view.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

using Host = qorin::test::ShowingViewHost;

std::shared_ptr<CQorinDocTab> Runs(int rows, LoadInfo loaded = {{"RUNS", QDateTime()}})
{
    FixtureSource source("BARJOBRUN");
    JobRuns(source, rows);
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(nullptr, nullptr, std::make_unique<CTcpHPSayLegend>(source.legend),
        std::make_unique<CTcpHPTPnl>(source.header), source.rows, std::move(loaded), 1, 0);
    return document;
}

// Opens a view of the runs; the program's printer dialog is cancelled.
struct RunsView {
    explicit RunsView(std::shared_ptr<CQorinDocTab> document)
    {
        EXPECT_TRUE(program.cfg.LoadDef());
        payload.document = std::move(document);
        payload.title = QStringLiteral("Runs");
        view = std::make_unique<BarView>(payload, host, program);
    }
    FakeProgramServices program;
    Host host;
    documents::DocumentPayload payload;
    std::unique_ptr<BarView> view;
};

TEST(BarView, RibbonCommandsActOnTheChart)
{
    ScriptedPrompter prompter;
    FakeProgramServices program;
    ASSERT_TRUE(program.cfg.LoadDef());
    Host host;
    documents::DocumentPayload payload;
    payload.document = Runs(30);
    payload.title = QStringLiteral("Runs");
    BarView view(payload, host, program);
    ASSERT_TRUE(view.Control() && view.Control()->IsInitialized());
    // The load time, also of a source without a valid one, and the chart's counts.
    EXPECT_EQ(host.panes, (QStringList {"Load time: ##TOOLTIP:RUNS: ", "Lines: 30", "Groups: 4"}))
        << host.panes.join(',').toStdString();
    ASSERT_EQ(view.GetLegendColumns().size(), 1u);
    EXPECT_EQ(view.GetLegendColumns()[0]->GetKind(), legend::Bars);

    const int zoom = view.Control()->Zoom();
    view.RunCommand(QStringLiteral("ID_BARCHART_BIGGER"));
    EXPECT_EQ(view.Control()->Zoom(), zoom + 10);
    view.RunCommand(QStringLiteral("ID_BARCHART_SMALLER"));
    EXPECT_EQ(view.Control()->Zoom(), zoom);

    EXPECT_FALSE(view.CommandStatus(QStringLiteral("ID_BARCHART_SUBCHART")).enabled);
    const auto& scale = view.Control()->Area()->scale;
    view.Control()->m_selection =
        CBarCtrl::TimeSelection {timebar::MakeTime(2024, 3, 5, 8, 5), timebar::MakeTime(2024, 3, 5, 8, 15), false};
    ASSERT_TRUE(scale.start.valid);
    ASSERT_TRUE(view.CommandStatus(QStringLiteral("ID_BARCHART_SUBCHART")).enabled);
    view.RunCommand(QStringLiteral("ID_BARCHART_SUBCHART"));
    view.RunCommand(QStringLiteral("ID_BARCHART_TABLE"));
    ASSERT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(host.opened[0].kind, KindTimeBar);
    EXPECT_EQ(host.opened[0].payload.title, "Runs (Subchart)");
    // The runs started at 08:00 and 08:10 meet 08:05 to 08:15.
    EXPECT_EQ(host.opened[0].payload.document->GetLines().size(), 2u);
    EXPECT_EQ(host.opened[1].kind, KindTable);
    EXPECT_EQ(host.opened[1].payload.document, payload.document);
    // With the document's table open, "Table" goes there and opens no other.
    StubView otherTable(KindTable, Runs(3).get());
    StubView table(KindTable, payload.document.get());
    host.shown = {&view, &otherTable, &table};
    view.RunCommand(QStringLiteral("ID_BARCHART_TABLE"));
    EXPECT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(host.activated, &table);

    // A double click on a run shows its style's fields.
    view.Widget()->resize(900, 500);
    view.Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.Widget()));
    const auto& rows = view.Control()->TableLayout().Rows();
    QTest::mouseDClick(view.Window()->TablePane(), Qt::LeftButton, {}, QPoint(20, rows[1].top + 3));
    ASSERT_FALSE(program.details.empty());
    EXPECT_EQ(program.details[0].first, "Job name");
}

TEST(BarView, AResultWithoutItsDefinitionShowsNoChart)
{
    ScriptedPrompter prompter {0};
    FakeProgramServices program;
    ASSERT_TRUE(program.cfg.LoadDef());
    Host host;
    documents::DocumentPayload payload;
    payload.document = Runs(3);
    const_cast<CTcpHPTPnl*>(payload.document->GetTPnl())->DSPL_NAME = QStringLiteral("UNKNOWN");
    BarView view(payload, host, program);
    EXPECT_FALSE(view.Control() && view.Control()->IsInitialized());
    EXPECT_EQ(BoxTexts(prompter), QStringList {CBarCtrl::kDefinitionNotFound});
    for (const char* command : {"ID_BARCHART_BIGGER", "ID_BARCHART_TABLE", "ID_EXPORT"})
        EXPECT_FALSE(view.CommandStatus(QLatin1String(command)).enabled) << command;
    EXPECT_TRUE(host.panes.isEmpty());
}

TEST(BarView, StatusPanesAndPrintingFollowTheChart)
{
    ScriptedPrompter prompter;
    const QDateTime loaded(QDate(2024, 3, 6), QTime(7, 30));
    RunsView w(Runs(12, {{"RUNS", loaded}, {"OLD", QDateTime()}}));
    ASSERT_TRUE(w.view->Control()->IsInitialized());
    ASSERT_EQ(w.host.panes.size(), 3);
    EXPECT_TRUE(w.host.panes[0].startsWith("Load time: ")) << w.host.panes[0].toStdString();
    EXPECT_EQ(w.host.panes.mid(1), (QStringList {"Lines: 12", "Groups: 4"}));
    // A display without line commands leaves a row's right click to the bars' own menu.
    bool handled = true;
    emit w.view->Window()->rowMenuRequested(0, QPoint(), handled);
    EXPECT_FALSE(handled);
    // Printing asks for the printer before the pages: a cancelled printer dialog opens no page dialog.
    bool pagesShown = false;
    QTimer::singleShot(0, [&pagesShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            pagesShown = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    w.view->RunCommand(QStringLiteral("ID_PRINT"));
    QApplication::processEvents();
    EXPECT_FALSE(pagesShown);
}

}  // namespace
