// A script file as the run reads it (marks, line ends) and which of its variables the log never shows.
#include "batch/script_host.h"
#include "batch/script_run.h"

#include "script_fixture.h"
#include "support/temp_dir.h"

using namespace qorin::test;

TEST(ScriptText, MarksAndEveryLineEndAreReadAsWhatTheyAre)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string utf16 = std::string("\xff\xfe", 2) + std::string("e\0x\0i\0t\0\r\0\n\0s\0e\0t\0", 18);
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
        TempDir dir;
        dir.write("s.bif", c.bytes);
        UnattendedScriptHost host;
        EXPECT_EQ(RunScriptFile(QString::fromStdString(dir.file("s.bif")), {}, &host, ';').exitCode, c.exitCode);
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
// errors and warnings that echo the line.
TEST(ScriptText, NoLogonLineWritesItsPasswordIntoTheLog)
{
    const char* scripts[] = {
        "logon = 'STANDIN,^U^,^P^'",
        "logon = 'STANDIN ^U^ ^P^'",
        "logon = 'STANDIN;^U^';^P^'",
        "logon = 'STANDIN;^P^'",
        "logon = 'STANDIN;^U^;^P^;x'",
        "logon = 'STANDIN;^P^;^U^;x'",  // the password in the configuration name, which the failure names
        "logon = 'STANDIN;^U^;^P^",
        "logon 'STANDIN;^U^;^P^'",
        "logon = 'STANDIN;^U^;^P^'",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        LogLines log;
        TempDir dir;
        dir.write("s.bif", std::string(script) + "\r\nexit\r\n");
        UnattendedScriptHost host;
        EXPECT_EQ(
            RunScriptFile(QString::fromStdString(dir.file("s.bif")), {{"U", "OPERATOR"}, {"P", "Qx-71pw"}}, &host, ';')
                .exitCode,
            8);
        EXPECT_TRUE(log.Has("Using variable: P = ***")) << log.All();
        EXPECT_FALSE(log.Has("Qx-71pw")) << log.All();
        if (QString::fromLatin1(script).contains("^U^")) {
            EXPECT_TRUE(log.Has("Using variable: U = ***")) << log.All();
            EXPECT_FALSE(log.Has("OPERATOR")) << log.All();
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
