// A script file as the run reads it (marks, line ends) and which of its variables the log never shows.
#include "batch/script_host.h"
#include "batch/script_run.h"

#include "foundation/text_file.h"
#include "script_fixture.h"
#include "support/temp_dir.h"

using namespace qorin::test;

namespace {

// The exit code of an unattended run of a script file that holds these bytes.
int RunFile(const std::string& bytes, const CBifParser::Variables& variables = {})
{
    TempDir dir;
    dir.write("s.bif", bytes);
    UnattendedScriptHost host;
    return RunScriptFile(QString::fromStdString(dir.file("s.bif")), variables, &host, ';').exitCode;
}

}  // namespace

TEST(ScriptText, MarksAndEveryLineEndAreReadAsWhatTheyAre)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string utf16 = std::string("\xff\xfe", 2) + std::string("e\0x\0i\0t\0\r\0\n\0s\0e\0t\0", 18);
    // Letters beyond Latin-1 around the ASCII of the statements.
    const std::string hebrew =
        std::string("\xff\xfe", 2) + std::string("e\0x\0i\0t\0\r\0\n\0\xe9\x05\xdc\x05 \0s\0", 20);
    const Case cases[] = {
        {"utf8 mark",
            "\xef\xbb\xbf"
            "exit\r\nset"},
        {"cr only", "exit\rset\r"},
        {"lf only", "exit\nset\n"},
        {"mixed", "exit\r\nset"},
        {"utf16 mark", utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        TempDir dir;
        dir.write("s.bif", c.bytes);
        QString text;
        ASSERT_TRUE(ReadScriptFile(QString::fromStdString(dir.file("s.bif")), text));
        EXPECT_EQ(text, "exit\r\nset\r\n");
    }
    TempDir dir;
    dir.write("s.bif", hebrew);
    QString text;
    ASSERT_TRUE(ReadScriptFile(QString::fromStdString(dir.file("s.bif")), text));
    EXPECT_EQ(text, QString::fromUtf8("exit\r\n\u05e9\u05dc s\r\n"));
}

TEST(ScriptText, AnEmptyFileIsNoScriptAndEndsWith8)
{
    struct Case {
        const char* name;
        std::string bytes;
        int exitCode;
    };
    const Case cases[] = {
        {"no byte", "", 8}, {"a mark alone", "\xef\xbb\xbf", 8}, {"utf16 mark alone", "\xff\xfe", 8},
        {"one empty line", "\n", 0},  // a line, though empty: the script runs and ends with TRUE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(RunFile(c.bytes), c.exitCode);
        EXPECT_EQ(log.Has("script started"), c.exitCode == 0) << log.All();
        EXPECT_EQ(log.Has("The script file is empty: "), c.exitCode == 8) << log.All();
    }
}

TEST(ScriptText, MasksEveryVariableALogonLineNamesAndWhatMakesItsPassword)
{
    struct Case {
        const char* script;
        CBifParser::Variables variables;
        std::set<QString> secret;
    };
    const Case cases[] = {
        {"logon = 'a.tcp;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}, {"OUT", "o"}}, {"U", "P"}},
        {"/* c */ logon = 'a.tcp;^u^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon = 'a.tcp;^U^;^P^' // x;y", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"exit\rLOGON = 'a.tcp,^U^,^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon 'a.tcp;^P^'", {{"P", "s3cret"}}, {"P"}}, {"pkilogon = '^CFG^'", {{"CFG", "PROD"}}, {"CFG"}},
        {"logon = '^CONN^'", {{"CONN", "a.tcp;alice;s3cret"}}, {"CONN"}},
        {"logon = 'a.tcp;alice;^A^^B^'", {{"A", "s3"}, {"B", "cret"}}, {"A", "B"}},
        {"logon = 'a.tcp;alice;s3cret'\rset_title = '^T^'", {{"T", "s3cret"}}, {"T"}},
        {"// logon = 'a.tcp;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {}},
        // Meant as a logon: a misspelt keyword, a label, a no-break space, a reference with blanks.
        {"logn = 'STANDIN;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"login = 'STANDIN;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"log on = 'STANDIN;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon: = 'STANDIN;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon\xa0= 'STANDIN;^U^;^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"pkilgon = '^CFG^'", {{"CFG", "PROD"}}, {"CFG"}},
        // No "=": the keyword is the line's first word or its first two, in any case, with a colon or not.
        {"logon STANDIN;^U^;^P^", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"LoGoN STANDIN;^U^;^P^", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon: STANDIN;^U^;^P^", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon:STANDIN;^U^;^P^", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"pkilogn STANDIN;^U^;^P^", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"log on STANDIN;^U^;'^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logon STANDIN;alice;s3cret\rset_title = '^T^'", {{"T", "s3cret"}}, {"T"}},
        {"goto logon\rlogon:\rif ^A^ = 'x'", {{"A", "a"}}, {}},
        // Two letters off, with a logon's three parts in its reversed or its comma shape; not without them.
        {"lgoonn = '^P^;^U^;STANDIN'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logggon = 'STANDIN,^U^,^P^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"logggon = '^P^'", {{"P", "s3cret"}}, {}},
        {"logon = 'STANDIN;^U^;^ P ^'", {{"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        // The user and password places of a value of three parts, under any keyword; not the configuration.
        {"heading = '^CFG^;^U^;^P^'", {{"CFG", "PROD"}, {"U", "alice"}, {"P", "s3cret"}}, {"U", "P"}},
        {"heading = '^A^;^B^'\rset_title = '^T^'\rlogo_file = '^T^'", {{"A", "a"}, {"B", "b"}, {"T", "t"}}, {}},
        {"exit", {{"Standin_Password", "x"}, {"my_pwd", "y"}, {"PASS", "z"}, {"USER", "u"}},
            {"STANDIN_PASSWORD", "MY_PWD", "PASS"}},
        {"", {{"DB_PASSWORD", "x"}, {"OUT", "o"}}, {"DB_PASSWORD"}},  // a script that could not be read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QString text = QString::fromLatin1(c.script);
        text.replace('\r', "\r\n");
        EXPECT_EQ(PasswordVariables(text, c.variables), c.secret);
    }
}

// A typo in a logon line must not put its password into the log: not in the variable list, not in the
// errors and warnings that echo the line, whatever form the password takes there (a quote in it undone).
TEST(ScriptText, NoLogonLineWritesItsPasswordIntoTheLog)
{
    struct Case {
        const char* script;
        const char* line;  // a line the log must hold, with the secrets masked; empty: none
    };
    const Case cases[] = {
        {"logon = 'STANDIN,^U^,^P^'", "failed to open file: STANDIN"},
        {"logon = 'STANDIN ^U^ ^P^'", "failed to open file: STANDIN *** ***"},
        {"logon = 'STANDIN;^U^';^P^'", ""},
        {"logon = 'STANDIN;^P^'", ""},
        {"logon = 'STANDIN;^U^;^P^;x'", ""},
        {"logon = 'STANDIN;^P^;^U^;x'", "Connection file STANDIN;***.tcp not found"},
        {"logon = '^P^;^U^;STANDIN'", "Connection file ***.tcp not found"},
        {"logon = 'STANDIN;^U^;^P^' x", "text after the closing quote is ignored: ***"},
        {"logon = 'STANDIN;^U^;^P^", ""},
        {"logon 'STANDIN;^U^;^P^'", ""},
        {"logon = 'STANDIN;^U^;^P^'", ""},
    };
    struct Password {
        const char* value;
        std::vector<const char*> shown;  // what the log must not hold
        bool quoted;  // the value stays whole in a quoted text: the lines of the cases are logged
    };
    const Password passwords[] = {
        {"Qx-71pw", {"Qx-71pw"}, true}, {"Zq7''secretPW", {"secretPW", "Zq7"}, true},  // logs on as Zq7'secretPW
        {"Zq7'secretPW", {"secretPW", "Zq7"}, false},  // ends the quoted value early
    };
    for (const Password& password : passwords)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.script) + " with " + password.value);
            LogLines log;
            EXPECT_EQ(RunFile(std::string(c.script) + "\r\nexit\r\n", {{"U", "OPERATOR"}, {"P", password.value}}), 8);
            EXPECT_TRUE(log.Has("Using variable: P = ***")) << log.All();
            for (const char* shown : password.shown)
                EXPECT_FALSE(log.Has(shown)) << log.All();
            if (QString::fromLatin1(c.script).contains("^U^")) {
                EXPECT_TRUE(log.Has("Using variable: U = ***")) << log.All();
                EXPECT_FALSE(log.Has("OPERATOR")) << log.All();
            }
            if (*c.line && password.quoted) {
                EXPECT_TRUE(log.Has(c.line)) << log.All();
            }
        }
}

// A logon line that is not read as one (an unknown statement, a label) still names its user and password.
TEST(ScriptText, AMisspeltLogonLineLogsNoPassword)
{
    const char* scripts[] = {"logn = 'STANDIN;^U^;^P^'", "login = 'STANDIN;^U^;^P^'", "log on = 'STANDIN;^U^;^P^'",
        "logon: = 'STANDIN;^U^;^P^'", "logon\xa0= 'STANDIN;^U^;^P^'", "logon = 'STANDIN;^U^;^ P ^'",
        "logon STANDIN;^U^;^P^", "LoGoN STANDIN;^U^;^P^", "logon: STANDIN;^U^;^P^", "pkilogn STANDIN;^U^;^P^"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        LogLines log;
        RunFile(std::string(script) + "\r\nexit\r\n", {{"U", "OPERATOR"}, {"P", "Zq7#secretPW"}});
        EXPECT_TRUE(log.Has("Using variable: P = ***")) << log.All();
        EXPECT_TRUE(log.Has("Using variable: U = ***")) << log.All();
        EXPECT_FALSE(log.lines.join('\n').contains("secretPW", Qt::CaseInsensitive)) << log.All();
    }
}

// Masking cuts out what a secret put into a statement, never the program's own words that happen to spell it:
// the README's password is "operator".
TEST(ScriptText, MaskingLeavesTheProgramsOwnWords)
{
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"logon = 'STANDIN;^U^;^P^'\r\nscan = ''\r\nif JOBNAME\r\nend-if\r\nend-scan",
            "invalid expression: an operator is expected after JOBNAME"},
        {"separator\r\nlogon = 'STANDIN;^U^;^P^'", "error   (line 001): no file is opened"},
        {"logon = 'STANDIN;^U^;^P^' x", "text after the closing quote is ignored: ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LogLines log;
        RunFile(std::string(c.script) + "\r\n", {{"U", "opened"}, {"P", "operator"}});
        EXPECT_TRUE(log.Has(c.line)) << log.All();
        EXPECT_FALSE(log.Has("***.tcp")) << log.All();
    }
}

// A path made of a secret: neither the statement's error nor the file's trace shows it.
TEST(ScriptText, AnOutputPathMadeOfASecretIsMaskedInTheTraceToo)
{
    LogLines log;
    TempDir dir;
    dir.write("s.bif", "create_csv_file = '/nonexistent-qorin/^DB_PASSWORD^/a/b.csv'\r\n");
    CLog& process = CLog::Process();
    const int message = process.MessageLevel(), trace = process.TraceLevel(), protocol = process.ProtocolLevel();
    process.SetLevels(message, 1, protocol);
    UnattendedScriptHost host;
    const int code =
        RunScriptFile(QString::fromStdString(dir.file("s.bif")), {{"DB_PASSWORD", "Zq7secretPW"}}, &host, ';').exitCode;
    process.SetLevels(message, trace, protocol);
    EXPECT_EQ(code, 8);
    EXPECT_EQ(log.Count("failed to open file: /nonexistent-qorin/***/a/b.csv"), 2) << log.All();  // error, trace
    EXPECT_FALSE(log.Has("secretPW")) << log.All();
}

// Read byte for byte, such a file would run as lines of unknown statements, its logon unseen and its
// password logged with the variables.
TEST(ScriptText, AFileThatIsNoTextEndsWith8BeforeAVariableIsNamed)
{
    const std::string script = "logon = 'STANDIN;OPERATOR;^P^'\r\nexit\r\n";
    auto wide = [&](bool big) {
        std::string bytes;
        for (char c : script)
            bytes += big ? std::string {'\0', c} : std::string {c, '\0'};
        return bytes;
    };
    std::string utf32 = "\xff\xfe" + std::string(2, '\0');
    for (char c : script)
        utf32 += std::string {c, '\0', '\0', '\0'};
    const std::pair<const char*, std::string> cases[] = {
        {"utf16 big-endian mark", "\xfe\xff" + wide(true)},
        {"utf16 big-endian, no mark", wide(true)},
        {"utf16 little-endian, no mark", wide(false)},
        {"utf32 little-endian mark", utf32},
        {"utf16 mark before utf-8", "\xff\xfe" + script + "set_title = '\xc3\xa9'\r\n"},
        {"utf16 mark before 8-bit text", "\xff\xfe" + script + "set_title = '\xe9\xe8'\r\n"},
        {"utf16 mark before an odd byte", "\xff\xfe" + wide(false) + "x"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogLines log;
        TempDir dir;
        dir.write("s.bif", bytes);
        UnattendedScriptHost host;
        EXPECT_EQ(
            RunScriptFile(QString::fromStdString(dir.file("s.bif")), {{"P", "Zq7#secretPW"}}, &host, ';').exitCode, 8);
        EXPECT_TRUE(log.Has("The script file is no text that can be read")) << log.All();
        EXPECT_FALSE(log.Has("Using variable")) << log.All();
        EXPECT_FALSE(log.Has("secretPW")) << log.All();
        QString text;
        EXPECT_FALSE(ReadScriptFile(QString::fromStdString(dir.file("s.bif")), text));
    }
}

// Text in which no line is a statement: a script in EBCDIC as a binary transfer from the host leaves it,
// binary data without a NUL, or 8-bit text after an FF FE mark, which reads as CJK letters. Each line would be an
// unknown statement, the run a success, and the password unseen beside the variables.
TEST(ScriptText, TextOfNoKnownStatementEndsWith8BeforeAVariableIsNamed)
{
    const QString script =
        QStringLiteral("logon = 'STANDIN;OPERATOR;^P^'\r\nsql = 'select JOBNAME from v_jobs'\r\nexit\r\n");
    const QByteArray ebcdic = CStdioFileEx::ToNarrow(script, 37);
    ASSERT_FALSE(ebcdic.contains('\0'));
    std::string binary;
    for (uint32_t x = 7; binary.size() < 4096;) {
        x = x * 1103515245u + 12345u;
        binary += char(1 + (x >> 16) % 255);
    }
    struct Case {
        const char* name;
        std::string bytes;
        int exitCode;
    };
    const Case cases[] = {
        {"EBCDIC (cp037)", ebcdic.toStdString(), 8},
        {"binary, no NUL", binary, 8},
        // One line end in UTF-16, so that the text passes for UTF-16 after its mark.
        {"FF FE before 8-bit text", "\xff\xfe" + script.toStdString() + std::string("\n\0", 2), 8},
        {"unknown words alone", "hello there\r\nfoo = 'bar'\r\n", 8},
        // Run as before:
        {"one known statement among unknown ones", "hello there\r\nexit\r\n", 0},
        {"a label alone", "start:\r\n", 0},
        {"comments alone", "// a comment\r\n/* a block\r\n of them */\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(RunFile(c.bytes, {{"P", "Zq7#secretPW"}}), c.exitCode) << log.All();
        EXPECT_EQ(log.Has("no known statement or label found; the script is not run"), c.exitCode == 8) << log.All();
        EXPECT_EQ(log.Has("Using variable"), c.exitCode == 0) << log.All();
        EXPECT_EQ(log.Has("script finished, result: TRUE"), c.exitCode == 0) << log.All();
        if (c.exitCode == 8) {
            EXPECT_FALSE(log.Has("secretPW")) << log.All();
        }
    }
}

TEST(ScriptText, AnUnreadableScriptStillHidesPasswordVariables)
{
    LogLines log;
    TempDir dir;
    UnattendedScriptHost host;
    RunScriptFile(
        QString::fromStdString(dir.file("none.bif")), {{"OUT", "o.csv"}, {"LOGON_PWD", "pw-secret"}}, &host, ';');
    EXPECT_TRUE(log.Has("Using variable: OUT = o.csv"));
    EXPECT_TRUE(log.Has("Using variable: LOGON_PWD = ***"));
    EXPECT_FALSE(log.Has("pw-secret")) << log.All();
}

TEST(ScriptText, TextAfterAClosingQuoteIsWarnedAbout)
{
    struct Case {
        const char* script;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {"create_csv_file = 'g.csv' 'h.csv'", "text after the closing quote is ignored: 'h.csv'"},
        {"sql = 'SELECT 1' ; drop everything", "text after the closing quote is ignored: ; drop everything"},
        {"create_csv_file = 'g.csv'   ", ""},
        {"set_title = 'it''s'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LogLines log;
        Managers run;
        RunText(c.script, run, nullptr, {}, false);
        if (*c.warning)
            EXPECT_TRUE(log.Has(c.warning)) << log.All();
        else
            EXPECT_FALSE(log.Has("closing quote")) << log.All();
    }
}
