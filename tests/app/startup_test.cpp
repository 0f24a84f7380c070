#include "app/qorin_app.h"
#include "config/settings_file.h"
#include "recording_comm.h"
#include "shell/ui/small_dialogs.h"
#include "support/held_lock.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include "foundation/settings.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using qorin::test::ScriptedPrompter;
using qorin::test::TempDir;

// One start-up of the program in a folder of its own, with hooks that write down what they were asked.
struct Start {
    TempDir dir;
    RecordingComm comm;
    std::unique_ptr<CQorinApp> app;
    StartupMessages messages;
    QStringList steps;

    explicit Start(const std::string& ini = "")
    {
        for (const char* folder : {"program", "user", "log", "registry"})
            QDir(Folder()).mkpath(folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder() + "registry");
        dir.write("program/qorin.ini", ini);
        app = std::make_unique<CQorinApp>(&comm);
        app->m_folders = CCfg::Folders {Folder() + "program/", Folder() + "user/", Folder() + "log/", Folder()};
        app->m_hooks.runFirstStart = [] { return true; };  // the real dialog only where a test asks for it
    }
    QString Folder() const { return QString::fromStdString(dir.path()) + "/"; }
    void AllHooks()
    {
        StartupHooks& hooks = app->m_hooks;
        hooks.runFirstStart = [this] { return steps << "first start", true; };
        hooks.createMainFrame = [this] { return steps << "frame", true; };
        hooks.showMainFrame = [this] { steps << "show"; };
        hooks.showAdminInfo = [this] { steps << "admin"; };
        hooks.resizeMainFrame = [this](int w, int h) { steps << QStringLiteral("resize %1x%2").arg(w).arg(h); };
        hooks.logon = [this] { steps << "logon"; };
        hooks.logonWithFile = [this](const cfg::LogonFile& file) { steps << "lgn " + file.tcpFile + " " + file.user; };
        hooks.openFiles = [this](const QStringList& files, const std::map<QString, QString>& variables) {
            steps << "open " + files.join(',') + QStringLiteral(" %1").arg(variables.size());
        };
        hooks.keepVariables = [this](const QStringList& scripts, const std::map<QString, QString>& variables) {
            steps << "keep " + scripts.join(',') + QStringLiteral(" %1").arg(variables.size());
        };
        hooks.runBatch = [this](const BatchRun& run) {
            steps << "batch " + run.script + (run.variables.count(kBifSilent) ? " silent" : "");
            return 3;
        };
    }
    bool Begin(const QStringList& arguments)
    {
        CQorinCommandLineInfo info = ParseCommandLine(arguments, &messages);
        return app->InitInstance(info, messages);
    }
    QString Log(const QString& name) const
    {
        QFile file(Folder() + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST(Startup, TheMainWindowRunTakesItsStepsInOrder)
{
    Start run("app_width=900\napp_height=700\n");
    run.dir.write(
        "user/qorin_setting.xml", "<qorin_setting><global><startuplogon value=\"1\"/></global></qorin_setting>");
    run.dir.write("program/site.lgn", "PROD\r\nU1\r\nscrambled\r\n");
    run.AllHooks();
    // The frame makes its help launcher, so the help file is known by then.
    QString helpAtFrame;
    run.app->m_hooks.createMainFrame = [&] { return run.steps << "frame", helpAtFrame = run.app->m_helpFile, true; };
    ASSERT_TRUE(run.Begin({"a.dat", "b.dat", "/lgn=site.lgn", "/log=" + run.Folder() + "run.log"}));
    EXPECT_EQ(run.steps,
        QStringList(
            {"first start", "frame", "show", "admin", "resize 900x700", "logon", "lgn PROD U1", "open a.dat,b.dat 0"}));
    EXPECT_EQ(run.app->ExitInstance(), 0);
    const QString log = run.Log("run.log");
    EXPECT_TRUE(log.contains("Quarvix PC Client 1.0")) << log.toStdString();
    EXPECT_TRUE(log.contains(" Ended with RC=0")) << log.toStdString();
    EXPECT_FALSE(log.contains("W 04007"));
    EXPECT_EQ(run.app->m_helpKind, "CHM");
    EXPECT_EQ(helpAtFrame, run.Folder() + "program/qorin.chm");
}

TEST(Startup, FirstStartIsAskedUntilConfirmed)
{
    {
        Start run;
        run.AllHooks();
        run.app->m_hooks.runFirstStart = [] { return false; };
        EXPECT_FALSE(run.Begin({}));
        EXPECT_EQ(run.app->ExitInstance(), 8);
        EXPECT_FALSE(QSettings("Talvora", "QORIN").contains("Startup/first_start_done"));

        CQorinApp batch(&run.comm);
        batch.m_folders = run.app->m_folders;
        batch.m_hooks.runFirstStart = [] { return ADD_FAILURE() << "asked in a batch run", true; };
        batch.m_hooks.runBatch = [](const BatchRun&) { return 0; };
        StartupMessages messages;
        CQorinCommandLineInfo info = ParseCommandLine({"x.bif"}, &messages);
        EXPECT_FALSE(batch.InitInstance(info, messages));
        EXPECT_EQ(batch.ExitInstance(), 0);

        Start again;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, run.Folder() + "registry");
        again.AllHooks();
        ASSERT_TRUE(again.Begin({}));
        EXPECT_EQ(again.steps.value(0), "first start");
        EXPECT_TRUE(QSettings("Talvora", "QORIN").value("Startup/first_start_done").toBool());
        Start third;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, run.Folder() + "registry");
        third.AllHooks();
        ASSERT_TRUE(third.Begin({}));
        EXPECT_EQ(third.steps.value(0), "frame");
    }
    // The administrator chose the code page: nothing to ask.
    Start admin;
    admin.dir.write("program/qorin_setting.xml",
        "<qorin_setting><global><codepage value=\"USA, Canada, Brazil (IBM-037)\"/></global></qorin_setting>");
    admin.AllHooks();
    ASSERT_TRUE(admin.Begin({}));
    EXPECT_EQ(admin.steps.value(0), "frame");
}

// The real dialog: the choice is stored in the user's file, the library's table follows it, and the next start
// selects that table again without asking.
TEST(Startup, TheFirstStartDialogStoresTheCodePage)
{
    Start run;
    run.AllHooks();
    run.app->m_hooks.runFirstStart = nullptr;
    run.comm.tables = "(Old) Talvora Default;USA, Canada, Brazil (IBM-037);Japan (930<->932)";
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CFirstStart*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->List()->setCurrentIndex(dialog->List()->findText("Japan (930<->932)"));
        dialog->accept();
    });
    ASSERT_TRUE(run.Begin({}));
    EXPECT_EQ(run.steps.value(0), "frame");
    EXPECT_TRUE(run.comm.calls.contains("table 2"));
    EXPECT_EQ(run.app->m_cfg.m_usr.global.win_codepage, 932);
    EXPECT_TRUE(QSettings("Talvora", "QORIN").value("Startup/first_start_done").toBool());

    CQorinApp again(&run.comm);
    again.m_folders = run.app->m_folders;
    again.m_hooks.createMainFrame = [] { return true; };
    run.comm.calls.clear();
    StartupMessages messages;
    CQorinCommandLineInfo info = ParseCommandLine({}, &messages);
    ASSERT_TRUE(again.InitInstance(info, messages));
    EXPECT_EQ(again.m_cfg.m_usr.global.codepage, "Japan (930<->932)");
    EXPECT_EQ(again.m_cfg.m_usr.global.win_codepage, 932);
    EXPECT_EQ(run.comm.calls.value(0), "table 2");

    // Closing the dialog without a choice ends the run with 8.
    Start cancelled;
    cancelled.AllHooks();
    cancelled.app->m_hooks.runFirstStart = nullptr;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_FALSE(cancelled.Begin({}));
    EXPECT_EQ(cancelled.app->ExitInstance(), 8);
}

TEST(Startup, ABatchRunEndsWithItsScriptsResult)
{
    Start run;
    run.AllHooks();
    EXPECT_FALSE(run.Begin({"/x/job.bif", "/silent", "OUT=/data/a.dat", "/lgn=ignored.lgn"}));
    EXPECT_EQ(run.steps, QStringList({"batch /x/job.bif silent"}));
    EXPECT_EQ(run.app->ExitInstance(), 3);

    // A script with a rejected argument, or with /showclient, opens in the main window.
    for (const QStringList& arguments :
        {QStringList {"/x/job.bif", "-bad", "A=1"}, QStringList {"/x/job.bif", "/showclient"}}) {
        Start shown;
        shown.AllHooks();
        shown.dir.write(
            "user/qorin_setting.xml", "<qorin_setting><global><startuplogon value=\"1\"/></global></qorin_setting>");
        ASSERT_TRUE(shown.Begin(arguments));
        EXPECT_EQ(shown.steps.back(), "open /x/job.bif 1");
        EXPECT_FALSE(shown.steps.contains("logon"));  // no start-up logon when a script was named
    }

    // Two scripts: the second is rejected, but the variable set is kept once with both, whose logons tell
    // its secrets.
    Start two;
    two.AllHooks();
    ASSERT_TRUE(two.Begin({"/x/a.bif", "/x/b.bif", "U=OP", "P=pw"}));
    EXPECT_EQ(two.steps.filter("keep"), QStringList({"keep /x/a.bif,/x/b.bif 2"}));
    EXPECT_EQ(two.steps.back(), "open /x/a.bif 2");

    // Asked to be silent, a run with a rejected argument or without a script ends at once.
    for (const QStringList& arguments : {QStringList {"/x/job.bif", "", "/silent"}, QStringList {"/silent"}}) {
        Start silent;
        silent.AllHooks();
        EXPECT_FALSE(silent.Begin(arguments + QStringList {"/log=" + silent.Folder() + "s.log"}));
        EXPECT_FALSE(silent.steps.contains("frame") || silent.steps.contains("first start"))
            << silent.steps.join(",").toStdString();
        EXPECT_EQ(silent.app->ExitInstance(), 8);
        EXPECT_TRUE(silent.Log("s.log").contains("The silent run does not start")) << silent.Log("s.log").toStdString();
    }

    Start engineless;
    EXPECT_FALSE(engineless.Begin({"/x/job.bif", "/silent", "/log=" + engineless.Folder() + "r.log"}));
    EXPECT_EQ(engineless.app->ExitInstance(), 8);
    const QString log = engineless.Log("r.log");
    EXPECT_TRUE(log.contains("E 00000 The script /x/job.bif cannot be run")) << log.toStdString();
    EXPECT_TRUE(log.contains(" Ended with RC=8")) << log.toStdString();
}

// The main window's saves run on its thread: with another live client holding the settings lock, a save
// gives up within about a second with its box, so the window keeps answering.
TEST(Startup, AWindowsSaveWaitsForAnotherClientsLockAboutASecond)
{
    Start run;
    run.AllHooks();
    ASSERT_TRUE(run.Begin({}));
    qorin::test::HeldLock held(run.app->m_cfg.m_userFile + ".lock");
    ScriptedPrompter prompter {MessageButton::Ok};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(run.app->m_cfg.SaveUserXml());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_TRUE(held.Release());
}

TEST(Startup, WithoutAMainFrameTheRunEndsWithEight)
{
    Start run("bad line\n");
    EXPECT_FALSE(run.Begin({}));
    EXPECT_EQ(run.app->ExitInstance(), 8);
    QStringList logs = QDir(run.Folder() + "log").entryList({"Qorin*.log"});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0], "Qorin.log");  // no dated name without archive_log_files
    const QString log = run.Log("log/Qorin.log");
    EXPECT_TRUE(log.contains("W 04001 Invalid statement in INI file at line: 1")) << log.toStdString();
    EXPECT_TRUE(log.contains("The main window cannot be opened")) << log.toStdString();
}

TEST(Startup, ConnectionSecurityGoesToTheLibrary)
{
    Start run("tcpcrypt=3\ntcpprotocol=1\ntcpcommonname=server.example\ntcppemca=/nowhere/ca.pem\n");
    run.AllHooks();
    ScriptedPrompter prompter {MessageButton::Ok};
    ASSERT_TRUE(run.Begin({}));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "The file specified in TCPPEMCA parameter was not found.");
    EXPECT_EQ(run.comm.calls, QStringList({"protocol 1", "level 1", "crypt 3", "name server.example"}));

    run.comm.calls.clear();
    CCfg::_TCP_SECURITY security;
    security.tcpcrypt = -1;
    EXPECT_EQ(run.app->SetTcpSecurity(&security), 0);
    EXPECT_EQ(run.comm.calls, QStringList({"protocol -1", "level 1", "name ", "ca "}));

    Start smartCard("tcpcrypt=4\n");
    smartCard.AllHooks();
    ASSERT_TRUE(smartCard.Begin({}));
    EXPECT_TRUE(smartCard.messages.Has(4012));
}

TEST(Startup, TheLogFileNamedOnTheCommandLineOrADatedOne)
{
    Start dated("archive_log_files=24\n");
    dated.AllHooks();
    ASSERT_TRUE(dated.Begin({}));
    const QStringList logs = QDir(dated.Folder() + "log").entryList({"Qorin-*.log"});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].endsWith("-" + dated.app->m_startCounter + ".log")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].startsWith("Qorin-" + dated.app->m_startTime.toString("yyyy-MM-dd-HH-mm-ss")));
}

TEST(Startup, LogonFileAndHomeUrl)
{
    Start run("config_directory=" + std::string() + "\n");
    run.AllHooks();
    run.dir.write("program/qorin.url", "url=http://intra/qorin\r\n");
    ASSERT_TRUE(run.Begin({"lgn=missing.lgn", "/log=" + run.Folder() + "r.log"}));
    EXPECT_FALSE(run.steps.join(',').contains("lgn"));
    EXPECT_TRUE(run.Log("r.log").contains("E 06004 Logon failed"));
    EXPECT_EQ(run.app->m_homeUrl, "http://intra/qorin");
}

TEST(Startup, SmartCardSetUpReportsEachFailure)
{
    Start run("pki_interface=pkcs11\n");
    run.AllHooks();
    ASSERT_TRUE(run.Begin({"/log=" + run.Folder() + "r.log"}));
    run.comm.registerResult = 1;
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(run.app->SetupPKI(false));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "Failed to register PKI interface.");
    }
    EXPECT_EQ(run.app->m_pki, nullptr);
    {
        ScriptedPrompter quiet;
        EXPECT_FALSE(run.app->SetupPKI(true));
        EXPECT_TRUE(quiet.boxes.empty());
    }
    EXPECT_EQ(run.Log("r.log").count("E 06025 Failed to register PKI interface"), 2);

    Start none;
    none.AllHooks();
    ASSERT_TRUE(none.Begin({"/log=" + none.Folder() + "r.log"}));
    EXPECT_TRUE(none.app->SetupPKI(false));
    EXPECT_TRUE(none.Log("r.log").contains("I 01025"));
}

TEST(Startup, DebugModeStartsTheLibrarysLogger)
{
    Start run("debug_mode=y\n");
    run.AllHooks();
    run.dir.write("log/Debug-2020-01-01-00-00-00-1.log", "old");
    ASSERT_TRUE(run.Begin({}));
    const QString calls = run.comm.calls.join('\n');
    EXPECT_TRUE(calls.contains("pathMask='" + run.Folder() + "log/Debug.log'")) << calls.toStdString();
    EXPECT_TRUE(calls.contains("prologue Quarvix PC Client 1.0"));
    EXPECT_FALSE(QFile::exists(run.Folder() + "log/Debug-2020-01-01-00-00-00-1.log"));
}

TEST(Startup, TheStarterIsEndedOnceAndOnlyWhenItIsAnotherProcess)
{
    QProcess starter;
    starter.start("sleep", {"30"});
    ASSERT_TRUE(starter.waitForStarted());
    Start run;
    run.AllHooks();
    ASSERT_TRUE(run.Begin({"/starter=" + QString::number(starter.processId())}));
    EXPECT_TRUE(starter.waitForFinished(5000));
    EXPECT_EQ(starter.exitStatus(), QProcess::CrashExit);  // ended by the signal

    Start self;
    self.AllHooks();
    ASSERT_TRUE(self.Begin({"/starter=" + QString::number(QCoreApplication::applicationPid())}));

    // Which ids are signalled at all; -1 is never tried, as it would reach every process of the user.
    const struct {
        long long starter;
        bool signalled;
    } cases[] = {{-1, false}, {0, false}, {1, false}, {4711, false}, {4712, true}, {2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CQorinApp::IsOtherProcess(c.starter, 4711), c.signalled) << c.starter;
}

TEST(Startup, DisplayLookupsReadTheDefinitions)
{
    Start run("[universal_netplans]\nmynet.1.label = Mine\n");
    run.AllHooks();
    ASSERT_TRUE(run.Begin({}));
    EXPECT_EQ(CQoTools::GetDisplayKind("GRAPHUNI"), CQoTools::DisplayKindNetplan);
    EXPECT_EQ(CQoTools::GetDisplayKind("MYNET"), CQoTools::DisplayKindNetplan);
    EXPECT_EQ(CQoTools::GetDisplayKind("JOBS"), CQoTools::DisplayKindTable);
    EXPECT_EQ(CQoTools::GetNetplanLabel("GRAPHUNI", 1), "Universal netplan");
    run.app->m_cfg.m_def.netplans["JOBNET"][2].net_class = "CNetJob";
    EXPECT_EQ(CQoTools::GetNetplanClass("JOBNET", 2), "CNetJob");
    EXPECT_EQ(CQoTools::GetNetplanClass("JOBNET", 1), "");  // that version exactly
    EXPECT_EQ(CQoTools::GetExplorerClass("JOBNET", 2), "");
}

}  // namespace

namespace {

TEST(PrintDialog, KeptWhenConfirmedAndReplacedEachTime)
{
    CQorinApp app(nullptr);
    auto answer = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                accept ? dialog->accept() : dialog->reject();
        });
    };
    answer(true);
    QPrintDialog* first = app.GetPrintDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->testOption(QAbstractPrintDialog::PrintToFile));  // the PDF printer
    EXPECT_FALSE(first->testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(first->testOption(QAbstractPrintDialog::PrintPageRange));
    answer(false);
    EXPECT_EQ(app.GetPrintDialog(), nullptr);
    EXPECT_EQ(app.m_printDialog, nullptr);
}

}  // namespace
