// Start-up and shut-down of the program, in the order of the steps that build it.

#include "app/comm_library.h"
#include "app/qorin_app.h"
#include "app/shell_settings.h"
#include "batch/script_pictures.h"
#include "config/code_page_file.h"
#include "config/startup_messages.h"
#include "foundation/catalogue.h"
#include "foundation/code_pages.h"
#include "foundation/files.h"
#include "foundation/last_values.h"
#include "foundation/message_boxes.h"
#include "foundation/settings.h"
#include "foundation/string_table.h"
#include "shell/help_topics.h"
#include "toolkit/themes.h"
#include "toolkit/window_memory.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

#include <cstdio>

namespace {

const QString kCaFileMissing = QStringLiteral("The file specified in TCPPEMCA parameter was not found.");
const QString kFirstStartKey = QStringLiteral("Startup/first_start_done");

// The program's settings store: "Talvora\QORIN\" names the organisation and the application.
QSettings Registry()
{
    const QStringList path =
        CQoTools::LoadResString(StringId::RegistryPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return QSettings(QSettings::UserScope, path.value(0), path.value(1));
}

// What no window will show goes to the error stream as well.
void PrintProblems(const StartupMessages& messages, const QString& last)
{
    for (const StartupMessage& message : messages.Messages())
        if (message.kind == 'E' || message.kind == 'W')
            std::fputs(message.line.toLocal8Bit().constData(), stderr);
    std::fprintf(stderr, "%s\n", last.toLocal8Bit().constData());
}

}  // namespace

bool CQorinApp::Fail(int exitCode)
{
    EndStarter();
    m_exitCode = exitCode;
    return false;
}

void CQorinApp::ReportStartFailure(const StartupMessages& messages, const QString& why)
{
    LogStartBanner();
    FlushStartupMessages(messages);
    m_log.Error(why);
    PrintProblems(messages, why);
}

void CQorinApp::OpenLog(const CQorinCommandLineInfo& commandLine)
{
    const CCfg::_USR::_GLOBAL& global = m_cfg.m_usr.global;
    // The protocol trace is written to the log folder whether or not the log is named.
    CQoTools::DeleteOldLogFiles(m_cfg.m_folders.log, QStringLiteral("Data"), m_cfg.m_ini.archive_log_files);
    if (!commandLine.logFile.isEmpty()) {
        m_log.OpenFile(commandLine.logFile, global.msglevel, global.trclevel, global.netlevel);
        return;
    }
    QDir().mkpath(m_cfg.m_folders.log);
    m_log.Open(m_cfg.m_folders.log, global.msglevel, global.trclevel, global.netlevel, m_cfg.m_ini.archive_log_files,
        m_startTime, m_startCounter);
}

// Never in a batch run, and not once the program ran with a confirmed first start or the administrator chose
// the code page. The marker is written only when the dialog is confirmed, so a batch run or a cancelled dialog
// leaves the next interactive run to ask.
bool CQorinApp::FirstStartNeeded(const std::set<QString>& adminKeys) const
{
    return !m_batch && !Registry().value(kFirstStartKey).toBool() && !adminKeys.count(QStringLiteral("codepage"));
}

int CQorinApp::RunBatch(const CQorinCommandLineInfo& commandLine, const StartupMessages& messages)
{
    if (m_hooks.runBatch)
        return m_hooks.runBatch({commandLine.scriptFile, commandLine.variables, &messages, [this, &messages] {
                                     LogStartBanner();
                                     FlushStartupMessages(messages);
                                 }});
    const QString why = QStringLiteral("The script %1 cannot be run: this build of the program has no script "
                                       "engine.")
                            .arg(commandLine.scriptFile);
    ReportStartFailure(messages, why);
    return 8;
}

bool CQorinApp::InitInstance(CQorinCommandLineInfo& commandLine, StartupMessages& messages)
{
    m_batch = commandLine.IsBatch();
    m_starter = commandLine.starter;

    // The configuration: INI file, custom code pages, the administrator's and the user's settings.
    if (m_folders)
        m_cfg.Init(*m_folders);
    else
        m_cfg.Init();
    // The main window's saves run on its thread: they wait for another client's lock no longer than it may
    // stop answering.
    if (!m_batch)
        m_cfg.m_saveLockWait = CCfg::kWindowLockWait;
    m_cfg.ReadIni(messages, commandLine.iniFile);
    CodePageNames names;
    names.libraryTables = m_comm.TableList().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    names.known = Settings().customCodePages;
    CustomCodePages custom;
    if (ReadCodePageFile(m_cfg.SiteFiles(QStringLiteral("ccp")), names, messages, custom))
        Settings().customCodePages = std::move(custom);
    m_cfg.m_knownCodePage = [tables = names.libraryTables](const QString& name) {
        return tables.contains(name) || Settings().customCodePages.count(name) > 0;
    };
    std::set<QString> userKeys, adminKeys;
    // The user's stored passwords are read with the site's key file.
    Settings().cryptKey = m_cfg.m_ini.cryptkey;
    {
        // The log is not open yet: what the settings log on the way (the box of a save that failed) waits for it.
        StartupCapture capture(messages);
        m_cfg.LoadProfile(userKeys, adminKeys, &messages);
    }
    ApplyUserSettings();

    OpenLog(commandLine);
    if (!m_cfg.LoadDef())
        return Fail(8);
    m_cfg.FixUniversalNetplans();
    RegisterNetPictures(m_cfg);
    RegisterBarPictures(m_cfg);
    RegisterChartPictures(m_cfg);

    // A run that was asked to be silent never waits for a window: a rejected argument ends it here, before the
    // first start's dialog and the administrator's note.
    if (!m_batch && commandLine.Unattended()) {
        ReportStartFailure(messages,
            QStringLiteral("The silent run does not start: the command line names no script or holds invalid "
                           "parameters."));
        return Fail(8);
    }
    if (FirstStartNeeded(adminKeys)) {
        if (!(m_hooks.runFirstStart ? m_hooks.runFirstStart() : RunFirstStart()))
            return Fail(8);
        QSettings registry = Registry();
        registry.setValue(kFirstStartKey, true);
    }
    if (m_cfg.m_ini.debug_mode)
        InitDebugLog();
    // The theme windows start in, where there are windows.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && !(m_batch && commandLine.Silent()))
        ApplyTheme(StartTheme());

    if (m_cfg.m_ini.pki_interface == 0 && m_cfg.m_ini.tcp.tcpcrypt == 4)
        messages.Add(4012);
    if (SetTcpSecurity() == 9)
        CQoTools::MessageBoxError(kCaFileMissing);  // a silent run's prompter logs it instead
    m_lastPkiKey = CQoTools::ReadLastText(QStringLiteral("logon"), QStringLiteral("pki_key"));

    if (m_batch) {
        EndStarter();
        m_exitCode = RunBatch(commandLine, messages);
        return false;
    }

    // The frame's help launcher is made with the frame.
    const help::Files helpFiles = help::ChooseFiles(m_cfg.m_ini.help_format, m_cfg.m_folders.program);
    m_helpKind = helpFiles.kind;
    m_helpFile = helpFiles.file;
    if (!m_hooks.createMainFrame || !m_hooks.createMainFrame()) {
        ReportStartFailure(
            messages, QStringLiteral("The main window cannot be opened: this build of the program has none."));
        return Fail(8);
    }
    LogStartBanner();
    FlushStartupMessages(messages);

    if (m_hooks.showMainFrame)
        m_hooks.showMainFrame();
    EndStarter();
    if (m_hooks.showAdminInfo)
        m_hooks.showAdminInfo();
    ReadUrlFile();
    if (m_cfg.m_ini.app_width > 0 && m_cfg.m_ini.app_height > 0 && m_hooks.resizeMainFrame)
        m_hooks.resizeMainFrame(m_cfg.m_ini.app_width, m_cfg.m_ini.app_height);
    if (m_cfg.m_usr.global.startuplogon && commandLine.scriptFile.isEmpty() && m_hooks.logon)
        m_hooks.logon();
    if (!commandLine.lgnFile.isEmpty())
        AutoLogon(commandLine.lgnFile);
    if (!commandLine.documents.isEmpty() && m_hooks.openFiles)
        m_hooks.openFiles(commandLine.documents, {});
    if (!commandLine.scriptFile.isEmpty() && !commandLine.variables.empty() && m_hooks.keepVariables)
        m_hooks.keepVariables(commandLine.scripts, commandLine.variables);
    if (!commandLine.scriptFile.isEmpty() && m_hooks.openFiles)
        m_hooks.openFiles({commandLine.scriptFile}, commandLine.variables);
    return true;
}

int CQorinApp::ExitInstance()
{
    // A batch run's log is its record: a run whose log lost lines, its end banner too, has failed, as one
    // whose output file lost them has. The error stream was told when the first line was lost.
    const auto logLost = [this] { return m_batch && m_exitCode == 0 && m_log.WriteFailed(); };
    if (logLost())
        m_exitCode = 8;
    m_log.WriteEndBanner(m_exitCode);
    if (logLost())
        m_exitCode = 8;
    return m_exitCode;
}
