#pragma once
// The program's one application object: what lives for the whole run and belongs to no window. It owns the
// configuration, the trace log, the busy flag, the start time and run number that name the dated log files,
// the display maps of the logon, the smart-card interface and the process's exit code, and it runs start-up.
// Lower layers never reach for it: it hands them what they need through the foundation's settings record and
// its look-up seams.

#include "config/cfg.h"
#include "config/command_line.h"
#include "config/startup_messages.h"
#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "foundation/log_file.h"
#include "toolkit/busy_flag.h"

#include "app/startup_hooks.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>

class CommLibrary;
struct ShellSettings;
class QPrintDialog;
class QPrinter;
class QWidget;
namespace Tvl {
class OsslScardIf;
}

class CQorinApp : public CQoTools::DisplayLookup {
public:
    using CCfg = ::CCfg;
    using _STARTUP_MSG = StartupMessage;

    explicit CQorinApp(CommLibrary* comm = nullptr);
    ~CQorinApp() override;
    CQorinApp(const CQorinApp&) = delete;
    CQorinApp& operator=(const CQorinApp&) = delete;

    // Start-up; true when the main window runs. `messages` collects what comes before a window shows it.
    bool InitInstance(CQorinCommandLineInfo& commandLine, StartupMessages& messages);
    // Writes the end banner; the result is the process's exit code.
    int ExitInstance();

    void LogStartBanner();
    void FlushStartupMessages(const StartupMessages& messages);
    // Applies the block (the INI's without one) to the communication library; 9 when its CA file is missing.
    int SetTcpSecurity(const CCfg::_TCP_SECURITY* security = nullptr);
    // Makes the smart-card interface ready when the INI names one; failures are reported, quietly in the log.
    bool SetupPKI(bool quiet);
    void InitDebugLog();
    void ReadUrlFile();
    void AutoLogon(const QString& lgn);
    // The first-start dialog, which asks for the code page; true when the user confirmed it.
    bool RunFirstStart();
    // The position of a code page's table (a custom code page counts as its source) in the library's list, or -1.
    int CodePageTableIndex(const QString& name);
    // Makes a code page the user's, with its Windows code page and custom mapping; does not save.
    void ChooseCodePage(const QString& name);
    // Puts the user's general settings into effect: the copies the layers read and the translation table of
    // the chosen code page, which serves every conversation from then on. Start-up and the options use it.
    void ApplyUserSettings();
    // The settings the foundation, the conversation and the writers read, from the configuration as it is.
    void PublishSettings();
    // Asks for the printer and its settings; the dialog, which stays the application's, or none when the user
    // cancelled. Each call replaces the dialog of the one before. All printing of nets uses its printer.
    QPrintDialog* GetPrintDialog(QWidget* parent = nullptr);
    // The application's printer settings, made on first use.
    QPrinter& Printer();
    // The main frame's settings, from the configuration and this run's home URL and last smart-card key.
    ShellSettings GetShellSettings() const;
    // Ends the process that started this one, if it named itself; once per run.
    void EndStarter();
    // A write past the process's file-size limit (ulimit -f) then fails as on a full disk, which the writers
    // report and take back, instead of ending the process with what it has not saved yet.
    static void FailWritesPastFileSizeLimit();
    // Memory that runs out where nothing catches it (in a library's own start-up, before main, in a library
    // that went on after its allocation failed and then faulted, or in one that ends the process itself) ends
    // the process with the program's message and exit code 8, not with the C++ runtime's abort, a signal or
    // the library's code. A fault with memory to spare, a signal that another process sent and a fatal error of
    // Qt's that is no failed allocation keep their default end and core image.
    static constexpr char kOutOfMemory[] = "Qorin: out of memory\n";
    static void EndOnUncaughtOutOfMemory();
    // Qt's messages that say an allocation failed are noted for the readers of built-in data; a fatal one ends
    // as out of memory, and any other fatal error keeps its own end. Before Qt starts.
    static void WatchQtMessages();
    // From here on the process ends by its own word: an exit with memory short keeps its code.
    static void EndingOnItsOwn();
    // What main caught: the message and the log's end, then the process ends with 8 at once. Nothing is torn
    // down: Qt's font database, freed with memory exhausted, crashes.
    [[noreturn]] void EndOutOfMemory();
    // A failed allocation, or a thread that could not get its stack.
    static bool IsOutOfMemory(const std::exception_ptr& failure);
    // Only a real other process is signalled: 0 and 1 are no process a starter can be, -1 (a "starter=" that
    // was no number) would reach every process of the user, and our own id would end this run.
    static bool IsOtherProcess(long long starter, long long self) { return starter > 1 && starter != self; }

    // CQoTools::DisplayLookup
    std::map<int, QString> DisplayNames() const override { return m_displayNames; }
    std::map<QString, int> DisplayVersions() const override { return m_displayVersions; }
    bool HasDefinition(CQoTools::DefinitionKind kind, const QString& graphId) const override;
    std::optional<QString> DefinitionLabel(
        CQoTools::DefinitionKind kind, const QString& graphId, int version) const override;
    std::optional<QString> DefinitionClass(
        CQoTools::DefinitionKind kind, const QString& graphId, int version) const override;

    CCfg m_cfg;
    CLog m_log;
    BusyFlag m_busy;
    QDateTime m_startTime;
    QString m_startCounter;  // the run number of the dated log names
    LogFile m_debugLog;  // the claim on the library's debug log, which the library writes itself
    QString m_buildDate;  // "Mmm dd yyyy", the compiler's form
    QString m_buildTime;  // "hh:mm:ss"
    bool m_batch = false;
    int m_exitCode = 0;
    QString m_homeUrl;
    QString m_lastPkiKey;  // the smart-card key chosen last, remembered between runs
    QString m_helpKind;  // "CHM", "PDF" or "HTML"
    QString m_helpFile;
    std::map<int, QString> m_displayNames;  // display number -> name, from the logon
    std::map<QString, int> m_displayVersions;  // display name -> version
    std::map<QString, QString> m_displayTexts;  // display name -> its text
    Tvl::OsslScardIf* m_pki = nullptr;
    std::unique_ptr<QPrintDialog> m_printDialog;
    StartupHooks m_hooks;
    std::optional<CCfg::Folders> m_folders;  // instead of this user's folders (tests)

private:
    bool Fail(int exitCode);
    // The banner, the start's messages and why the run cannot go on: in the log and on the error stream.
    void ReportStartFailure(const StartupMessages& messages, const QString& why);
    void OpenLog(const CQorinCommandLineInfo& commandLine);
    bool FirstStartNeeded(const std::set<QString>& adminKeys) const;
    int RunBatch(const CQorinCommandLineInfo& commandLine, const StartupMessages& messages);

    CommLibrary& m_comm;
    long long m_starter = 0;
    bool m_starterEnded = false;
};
