#include "batch/bif_parser.h"
#include "batch/statements.h"

#include "script_fixture.h"

using qorin::test::LogLines;

TEST(ScriptTokens, TakesEachKindOffTheFront)
{
    struct Case {
        const char* line;
        int kind;
        const char* value;
        const char* rest;
    };
    const Case cases[] = {
        {"  scan='abc'", BifToken::Word, "scan", "='abc'"},
        {"='abc'", BifToken::Comparison, "=", "'abc'"},
        {"'It''s' x", BifToken::Quoted, "'It's'", "x"},
        {"\"a'b\"", BifToken::Quoted, "\"a'b\"", ""},
        {"<>1", BifToken::Comparison, "<>", "1"},
        {">= 1", BifToken::Comparison, ">=", "1"},
        {"// note", BifToken::LineComment, "//", "note"},
        {"/* x", BifToken::BlockStart, "/*", "x"},
        {"*/ y", BifToken::BlockEnd, "*/", "y"},
        {"; z", BifToken::Separator, ";", "z"},
        {"'open", BifToken::Unterminated, "'open", "'open"},
        {"a*b/c", BifToken::Word, "a*b/c", ""},
        {"x//y", BifToken::Word, "x", "//y"},
        {"   ", BifToken::End, "", ""},
    };
    for (const Case& c : cases) {
        QString line = c.line;
        BifToken token = CBifParser::GetToken(line);
        EXPECT_EQ(token.kind, c.kind) << c.line;
        EXPECT_EQ(token.value.toStdString(), c.value) << c.line;
        EXPECT_EQ(line.toStdString(), c.rest) << c.line;
    }
}

TEST(ScriptTokens, UnquotesTheFirstStringOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"'It''s'", "It's"}, {"'  padded  '", "padded"}, {"'a' 'b'", "a"}, {" 'open ", "'open"}, {"plain ", "plain"}};
    for (const auto& [in, out] : cases) {
        QString argument = in;
        CBifCmd::Unquote(argument);
        EXPECT_EQ(argument.toStdString(), out) << in;
    }
}

TEST(ScriptVariables, ReplacesFromTheRightAndStopsAtAnUnknownName)
{
    CBifParser parser({}, {{"A", "1"}, {"B", "2"}}, 1, nullptr);
    const std::pair<const char*, const char*> known[] = {{"x ^a^ y ^B^", "x 1 y 2"}, {"^A^^B^", "12"}};
    for (const auto& [in, out] : known) {
        QString text = in;
        EXPECT_TRUE(parser.ReplaceVariables(text)) << in;
        EXPECT_EQ(text.toStdString(), out);
    }
    const std::pair<const char*, const char*> unknown[] = {
        {"x ^A^ y ^ZZ^", "x ^A^ y ^ZZ^"}, {"x ^ZZ^ y ^A^", "x ^ZZ^ y 1"}};
    for (const auto& [in, out] : unknown) {
        QString text = in;
        EXPECT_FALSE(parser.ReplaceVariables(text)) << in;
        EXPECT_EQ(text.toStdString(), out);
    }
    QString blank = "^a b^";
    EXPECT_TRUE(parser.ReplaceVariables(blank));
    EXPECT_EQ(blank, "^a b^");
}

TEST(ScriptVariables, AHundredNamesInOneTextAreALoop)
{
    CBifParser::Variables variables;
    QString ninetyNine, hundred;
    for (int n = 0; n < 100; ++n) {
        variables[QString("V%1").arg(n)] = "x";
        (n < 99 ? ninetyNine : hundred) += QString("^V%1^").arg(n);
    }
    hundred = ninetyNine + hundred;
    CBifParser parser({}, variables, 1, nullptr);
    LogLines log;
    EXPECT_TRUE(parser.ReplaceVariables(ninetyNine));
    EXPECT_EQ(ninetyNine, QString(99, 'x'));
    EXPECT_FALSE(parser.ReplaceVariables(hundred));
    EXPECT_TRUE(log.Has("loop in the expressions - in variables"));
}

TEST(ScriptParser, StripsCommentsAndNormalisesTokens)
{
    CBifParser parser("scan='abc' // rest\n/* one\ntwo */ exit\nsql = 'a /* b */ c'\n/* see http://x */ exit\n"
                      "x = 'it''s\n",
        {}, 1, nullptr);
    parser.StripComments();
    EXPECT_EQ(
        parser.m_lstLines, QStringList({"scan = 'abc'", "", "exit", "sql = 'a /* b */ c'", "exit", "x = 'it''s", ""}));
}

TEST(ScriptParser, ABlockCommentEndsAtItsFirstEndWhateverItHolds)
{
    LogLines log;
    for (const char* script : {"/* see http://x */ exit", "/* it's */ exit", "/* \"a */ exit"}) {
        CBifParser parser(script, {}, 1, nullptr);
        parser.StripComments();
        EXPECT_TRUE(parser.Parse()) << script;
        EXPECT_EQ(parser.StatementCount(), 1) << script;
    }
}

TEST(ScriptParser, ChecksBlocksLabelsAndArguments)
{
    struct Case {
        const char* script;
        bool ok;
        const char* line;
    };
    const Case cases[] = {
        {"// only comments\n\n", true, "parsing finished, 0 commands found, errors: 0, warnings: 0"},
        {"Start:\ngoto START", true, "parsing finished, 2 commands found, errors: 0, warnings: 0"},
        {"a:\nA:", false, "error   (line 002): more labels with the same name exist"},
        {"goto nowhere", false, "error   (line 001): unknown label is referred"},
        {"if RC > 0\nend-if", false, "error   (line 001): if statement must be located inside of scan block"},
        {"end-if", false, "error   (line 001): no matching if command found"},
        {"scan = ''\nexit", false, "error   (line 001): missing matching end-scan"},
        {"end-scan", false, "error   (line 001): no matching scan command found"},
        {"lncmd_exec_scan = 'x'", false, "lncmd_exec_scan statement must be located inside of scan block"},
        {"'quoted' statement", true, "warning (line 001): unknown statement found; it is skipped"},
        {"legend = Y\nlegend = N", true, "parsing finished, 2 commands found, errors: 0, warnings: 1"},
        {"stop_on_empty = 'Y'", false, "error   (line 001): =N|Y expected"},
        {"csv_separator = ' '", false, "= followed with just one character (csv separator) expected"},
        {"csv_separator ;", false, "= expected after csv_separator command"},
        {"max_data_rows = -5", false, "error   (line 001): =INTEGER expected"},
        {"load_pred = 100", false, "error   (line 001): =[0-99] expected"},
        {"lncmd_exec = 'a;b;c'", false, "='cmd' or ='title;cmd' expected"},
        {"lncmd_exec = 'JOBS;'", true, "parsing finished, 1 commands found, errors: 0, warnings: 0"},
        {"set_title = ''", false, "error   (line 001): empty title found"},
        {"loop_condition = 'a;'", false, "empty title or column found"},
        {"goto", false, "label or =label expected"},
        {"if RC >\nend-if", false, "invalid expression: "},
        {"logon", false, "= expected after logon command"},
        // A keyword with a colon is the statement, which says what is wrong; alone it stays a label.
        {"logon: STANDIN;U;P", false, "error   (line 001): = expected after logon command"},
        {"logon:\ngoto logon", true, "parsing finished, 2 commands found, errors: 0, warnings: 0"},
        {"create_gif_file = 'a.gif'", true, "requested graphic format is not supported, using PNG format instead"},
        {"create_csv_file 'a.csv'", false, "='filename' expected"},
        {"x = ^NOPE^", true, "warning (line 001): unknown variable(s) found"},
        {"close = log", true, "close=log command has been removed"},
    };
    for (const Case& c : cases) {
        LogLines log;
        CBifParser parser(c.script, {}, 1, nullptr);
        parser.StripComments();
        EXPECT_EQ(parser.Parse(), c.ok) << c.script;
        EXPECT_TRUE(log.Has(c.line)) << c.script << "\n" << log.All();
    }
}

TEST(ScriptParser, LineCommandSplitsTitleAndCommandAtTheFirstInnerSemicolon)
{
    const struct {
        const char* script;
        const char* title;
        const char* command;
    } cases[] = {
        {"lncmd_exec = 'Successors'", "", "Successors"},
        {"lncmd_exec = ' JOBS ; Successors '", "JOBS", "Successors"},
        {"lncmd_exec = 'JOBS;'", "", "JOBS"},
        {"lncmd_exec = ';Run times'", "", ";Run times"},
    };
    for (const auto& c : cases) {
        LogLines log;
        CBifParser parser(c.script, {}, 1, nullptr);
        parser.StripComments();
        ASSERT_TRUE(parser.Parse()) << c.script << "\n" << log.All();
        const auto* statement = dynamic_cast<const CBifCmdLnCmd*>(parser.Statement(0));
        ASSERT_NE(statement, nullptr) << c.script;
        EXPECT_EQ(statement->m_strTitle, c.title) << c.script;
        EXPECT_EQ(statement->m_strCommand, c.command) << c.script;
    }
}

TEST(ScriptParser, KeywordsAreCaseInsensitiveAndSqlTakesTwoForms)
{
    LogLines log;
    CBifParser parser("SCAN = ''\nEnd-Scan\nsql = 'x'\nseperator\nseparator", {}, 1, nullptr);
    parser.StripComments();
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(parser.Statement(0)->Kind(), BifKind::Scan);
    EXPECT_EQ(parser.Statement(1)->Kind(), BifKind::EndScan);
    EXPECT_EQ(parser.Statement(2)->m_strText, "= 'x'");
    EXPECT_NE(dynamic_cast<const CBifCmdSeperator*>(parser.Statement(3)), nullptr);
    EXPECT_NE(dynamic_cast<const CBifCmdSeperator*>(parser.Statement(4)), nullptr);
    EXPECT_EQ(CBifParser::GetAllKeywords().size(), 58);
    EXPECT_EQ(CBifParser::GetKeywords().size(), 51);
    EXPECT_TRUE(CBifParser::GetKeywords().contains("separator"));
    EXPECT_FALSE(CBifParser::GetKeywords().contains("seperator"));
}

TEST(ScriptParser, FindsAGotoLaterInTheSameBlock)
{
    LogLines log;
    CBifParser parser("a:\nscan = ''\nset_title = 'x'\nscan = ''\ngoto a\nend-scan\nend-scan\ngoto a", {}, 1, nullptr);
    parser.StripComments();
    ASSERT_TRUE(parser.Parse());
    EXPECT_FALSE(parser.HasGotoAfter(parser.Statement(2)));  // the inner block's goto is not in its block
    EXPECT_TRUE(parser.HasGotoAfter(parser.Statement(3)));
}
