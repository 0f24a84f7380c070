// The main window as the program builds it, over the stand-in: the windows it opens are its own and go with it.

#include "app/qorin_app.h"
#include "app/startup_hooks.h"
#include "browse/ui/browse_window.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "recording_comm.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_prompter.h"
#include "support/standin_fixture.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace {

using qorin::test::TempDir;

struct MainWindow : StandinFixture {
    TempDir home;
    RecordingComm comm;
    std::unique_ptr<CQorinApp> app;

    QString Folder() const { return QString::fromStdString(home.path()) + "/"; }
    CMainFrame* Start()
    {
        for (const char* folder : {"program", "user", "log", "registry"})
            QDir(Folder()).mkpath(folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder() + "registry");
        app = std::make_unique<CQorinApp>(&comm);
        app->m_folders = CCfg::Folders {Folder() + "program/", Folder() + "user/", Folder() + "log/", Folder()};
        app->m_hooks = BuildStartupHooks(*app);
        app->m_hooks.runFirstStart = [] { return true; };
        StartupMessages messages;
        CQorinCommandLineInfo info = ParseCommandLine({}, &messages);
        if (!app->InitInstance(info, messages))
            return nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* frame = dynamic_cast<CMainFrame*>(window))
                return frame;
        return nullptr;
    }
};

// File > Exit with a browse window open ends the run: the browse window is the frame's and goes with it.
TEST_F(MainWindow, ExitEndsTheRunWhileABrowseWindowIsOpen)
{
    ASSERT_EQ(Connect(), StatusOk);
    RequestContext context;
    protocol::Answers members;
    ASSERT_EQ(requests::GetResult(*connection_.tcp, 250, CSearchRequest(), 0, members, context), StatusOk);
    ASSERT_FALSE(members.rows.empty());
    const QByteArray member = members.rows[0]->Text();
    CMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    frame->GetSession().tcp = std::move(connection_.tcp);

    QPointer<CBrowse2> browse;
    bool opened = false;
    QTimer::singleShot(0, frame, [&] {
        frame->RunLineCommand({250, 1, true, {member}}, "Browse", "Sources - COBOL - Programs", frame);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* opened = qobject_cast<CBrowse2*>(window); opened && opened->isVisible())
                browse = opened;
        opened = browse;
        if (opened)
            frame->Commands().Run("ID_APP_EXIT");
    });
    QTimer::singleShot(20000, qApp, [] { qApp->exit(7); });  // a run that would not end
    EXPECT_EQ(qApp->exec(), 0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(browse.isNull());
    app->ExitInstance();
}

// A dependency net that finds nothing is logged as every answer is, "Records found: 0", before its box.
TEST_F(MainWindow, AnEmptyDependencyAnswerIsLoggedBeforeItsBox)
{
    ASSERT_EQ(Connect(), StatusOk);
    CMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    frame->GetSession().tcp = std::move(connection_.tcp);

    struct Lines : CLogSink {
        QStringList lines;
        void OutputLine(char, char, const QString& text) override { lines << text; }
    } sink;
    CLogSink* shown = CLog::Process().OutputWindow();
    CLog::Process().SetOutputWindow(&sink);
    struct Boxes : qorin::test::ScriptedPrompter {
        const QStringList* lines = nullptr;
        QStringList loggedBefore;
        int Ask(const MessageBoxRequest& request) override
        {
            if (request.text == QLatin1String("No data have been found."))
                loggedBefore = *lines;
            return qorin::test::ScriptedPrompter::Ask(request);
        }
    } boxes;
    boxes.lines = &sink.lines;
    for (int box = 0; box < 3; ++box)  // the server may say so first
        boxes.Add(int(MessageButton::Ok));
    frame->RunDepByLevel("Net", "OPCLEVELS", 1, 1, {"NO-SUCH-JOB"}, frame);
    CLog::Process().SetOutputWindow(shown);

    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, "No data have been found.");
    EXPECT_TRUE(boxes.loggedBefore.filter("Records found: 0").size() == 1) << sink.lines.join("\n").toStdString();
    app->ExitInstance();
}

}  // namespace
