#pragma once
// A whole script run from its file, as the batch window and an unattended start run it: the start lines,
// the file, the parse, the run with four fresh managers, and the exit code. Nothing here waits for a user.

#include "batch/bif_parser.h"

#include <QString>

#include <map>
#include <set>

class ScriptHost;

// The script text: 8-bit text in the ANSI code page or UTF-16LE after its mark; trailing white space cut,
// lines joined with CR LF. False (message 6010 or 6011 logged) when it cannot be read, and with an error
// logged when it is no such text (UTF-16BE, UTF-16 without its mark, UTF-32, an FF FE mark before text of
// another form, NUL bytes).
bool ReadScriptFile(const QString& path, QString& text);
// The names (upper case) of the variables never written anywhere (CBifParser::SecretVariables), also when the
// script could not be read (an empty text): then those whose name says password.
std::set<QString> PasswordVariables(const QString& text, const CBifParser::Variables& variables);

// True, with its error logged, when the stripped lines hold text but no statement or label the reader knows
// (another code page's bytes, binary data): run, such a script would do nothing and report success.
bool HoldsNoStatement(const CBifParser& parser);

struct ScriptRunResult {
    int exitCode = 8;  // 0 when the run ended with TRUE
    bool exitReached = false;  // an exit statement ended the run
};
// Runs a parsed script with four fresh managers; the output file still open at the end is closed, and a
// failure there fails the run. The parser keeps its statements' counts for the caller.
bool ExecuteScript(CBifParser& parser, QChar csvSeparator);
// Parses and runs the text; the output file still open at the end is closed, and a failure there fails the run.
ScriptRunResult RunScript(
    const QString& text, const CBifParser::Variables& variables, ScriptHost* host, int batch, QChar csvSeparator);
// The batch run of a script file: the start lines (variables named, passwords masked), the file and the run;
// a file that is no text ends the run before a variable is named.
// The variables are the run's own: once the script is parsed the values of those that a logon line names or
// whose name says password are zeroed in every copy, the caller's too, as no statement needs them then.
ScriptRunResult RunScriptFile(
    const QString& path, const CBifParser::Variables& variables, ScriptHost* host, QChar csvSeparator);
