// F1 as the program answers it: the window's own topic, through the help launcher, reaches the browser that
// the desktop registers for HTML, at the topic's address.

#include "../timebar/bar_fixture.h"

#include "charts/ui/chart_library_dialog.h"
#include "foundation/code_pages.h"
#include "options/ui/opt.h"
#include "shell/ui/help.h"
#include "support/fake_program_services.h"
#include "support/recording_opener.h"
#include "timebar/ui/bar_view.h"
#include "toolkit/busy_flag.h"
#include "toolkit/dialog_help.h"
#include "toolkit/frame_window.h"
#include "toolkit/ribbon.h"

#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

// The program's launcher on an installed HTML help; the addresses F1 asked for.
struct HelpRun {
    HelpRun()
    {
        QDir(folder()).mkpath("Html");
        dir.write("Html/index.html", "<html/>");
        UseHelp(&help);
    }
    ~HelpRun() { UseHelp(nullptr); }
    QString folder() const { return QString::fromStdString(dir.path()); }
    // The address of the last start, after the browser's own arguments.
    std::string Asked() const
    {
        const QList<QStringList>& started = recording.opener->started;
        return started.isEmpty() ? std::string() : started.back().mid(2).join(' ').toStdString();
    }
    std::string Address(const QString& topic = {}) const
    {
        const QString index = "file://" + folder() + "/Html/index.html";
        return (topic.isEmpty() ? index : index + "?" + topic + ".html").toStdString();
    }

    TempDir dir;
    OpenerRecording recording;
    CHelp help {"HTML", folder() + "/Html/index.html"};
};

}  // namespace

TEST(HelpKeys, OptionsDialogOpensThePageShownElseTheDialogsTopic)
{
    HelpRun run;
    const QString folder = run.folder() + '/';
    CCfg cfg;
    cfg.Init({folder, folder, folder, folder});
    cfg.m_usr.global.codepage = CQoTools::CodePageTableNames().value(0);  // the basic page lets go of a valid one
    OptContext context {cfg, [](const OptHelpTopic& topic) { OpenDialogHelp(topic.topic, topic.contextId); }, {}};
    COpt dialog(context);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget* pages = dialog.Tree();
    QTest::keyClick(pages, Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address("hlp_ui_ribbon_home_opt_gen_basic"));
    pages->setCurrentItem(pages->topLevelItem(0)->child(1));
    QTest::keyClick(pages, Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address("hlp_ui_ribbon_home_opt_gen_netplan"));
}

TEST(HelpKeys, TimeBarViewInTheFrameOpensItsTopicAndTheFrameWithoutAViewTheContents)
{
    HelpRun run;
    BusyFlag busy;
    ViewRegistry registry;
    FrameWindow frame(busy, registry);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(&frame, Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address());

    FakeProgramServices program;
    ASSERT_TRUE(program.cfg.LoadDef());
    FixtureSource source("BARJOBRUN");
    JobRuns(source, 20);
    documents::DocumentPayload payload;
    payload.document = std::make_shared<CQorinDocTab>();
    payload.document->SetData(nullptr, nullptr, std::make_unique<CTcpHPSayLegend>(source.legend),
        std::make_unique<CTcpHPTPnl>(source.header), source.rows, LoadInfo {{"RUNS", QDateTime()}}, 1, 0);
    payload.title = QStringLiteral("Runs");
    DocumentView* view = frame.AddDocument(std::make_unique<BarView>(payload, frame, program));
    QWidget* inside = view->Widget()->findChildren<QWidget*>().value(0, view->Widget());
    QTest::keyClick(inside, Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address("hlp_displays_barcharts"));
    // Outside the view, in the ribbon, the frame answers with the active view's topic.
    run.recording.opener->started.clear();
    QTest::keyClick(&frame.GetRibbon(), Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address("hlp_displays_barcharts"));
}

TEST(HelpKeys, ChartLibraryOpensItsTopicAndAMessageBoxWithoutOneTheContents)
{
    HelpRun run;
    const QString folder = run.folder() + '/';
    CCfg cfg;
    cfg.Init({folder, folder, folder, folder});
    CChartLibrary library(cfg, "OPCJOBS", "Batch - Jobs - Job overview");
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    QTest::keyClick(library.Grid(), Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address("hlp_ui_ribbon_table_chart"));
    EXPECT_EQ(run.recording.opener->started.size(), 1);

    // A window that declares no topic and does not answer F1 itself opens the contents.
    QWidget plain;
    plain.show();
    QTest::keyClick(&plain, Qt::Key_F1);
    EXPECT_EQ(run.Asked(), run.Address());
}
