#pragma once
// The program's command line, read before any Qt application object exists (Qt would take -style, -session
// and -reverse for itself and end a run without a display). The rules keep a path that begins with "/" a
// path:
//   - a switch is "/" or "-" followed (any case) by silent, showclient, ini=, lgn=, log= or starter=; the four
//     with a value are also taken bare in lower case ("log=/tmp/a.log");
//   - any other "-..." is rejected, any other "/..." is a path;
//   - NAME=value, with no "/" in NAME, is a script variable;
//   - else the first file may be a .bif script; .dat files are documents (extensions in any case);
//   - anything else is rejected.
// A rejected argument clears the valid flag and queues warning 6009 once per argument.

#include <QString>
#include <QStringList>

#include <map>

class StartupMessages;

// The variables that the two switches add for the batch window.
inline const QString kBifSilent = QStringLiteral("#BIF_SILENT#");
inline const QString kBifShowClient = QStringLiteral("#BIF_SHOWCLIENT#");

struct CQorinCommandLineInfo {
    bool valid = true;  // false once an argument was rejected
    QString scriptFile;  // the .bif file
    QStringList scripts;  // every .bif named, the rejected ones too: what their logons use is secret
    QString iniFile;  // "ini="
    QString logFile;  // "log="
    QString lgnFile;  // "lgn="
    QStringList documents;  // .dat files, in the order given, each once
    std::map<QString, QString> variables;  // script variables by name, with the two switch entries
    StartupMessages* messages = nullptr;
    long long starter = 0;  // "starter=": 0 none, -1 not a number
    bool hasStarter = false;  // "starter=" was given

    // One argument as the framework's per-parameter hook takes it: the text without its switch character and
    // whether it had one. `last` is accepted for the hook's shape; nothing waits for the end.
    void ParseParam(const QString& param, bool isSwitch, bool last);

    bool Silent() const { return variables.count(kBifSilent) > 0; }
    bool ShowClient() const { return variables.count(kBifShowClient) > 0; }
    // Nobody sees a window to answer: silent, and no main window asked for.
    bool Unattended() const { return Silent() && !ShowClient(); }
    // A batch run: nothing rejected, a script named, and not asked to show the main window.
    bool IsBatch() const { return valid && !scriptFile.isEmpty() && !ShowClient(); }
};

// Parses every argument after the program name.
CQorinCommandLineInfo ParseCommandLine(const QStringList& arguments, StartupMessages* messages);
// argv as the process got it, decoded in the locale's encoding; argv[0] is skipped.
QStringList CommandLineArguments(int argc, char** argv);
// Once parsed: the values of the script variables, which may be passwords, are zeroed in argv (which ps
// shows too), and the decoded arguments are wiped.
void WipeVariableValues(int argc, char** argv, QStringList& arguments);
