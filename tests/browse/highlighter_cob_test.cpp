#include "browse/highlighter_cob.h"

#include "class_digits.h"

#include <gtest/gtest.h>

namespace {

QStringList Digits(const QString& text, int* recognised = nullptr)
{
    CHighlighterCob cob(text, DefaultColours());
    cob.Tokenize();
    if (recognised)
        *recognised = cob.Recognised();
    EXPECT_EQ(cob.Recognised(), cob.Counted());
    return ClassDigits(cob, text);
}

QString Repeat(char c, int count) { return QString(count, QLatin1Char(c)); }

TEST(HighlighterCob, KeywordTableHasItsWords)
{
    EXPECT_EQ(CHighlighterCob::KeywordCount(), 417);
    for (const char* word : {"ACCEPT", "CBL", "NATIVE_BINARY", "ZEROS", "DIVISION"})
        EXPECT_TRUE(CHighlighterCob::IsKeyword(QString::fromLatin1(word))) << word;
    for (const char* word : {"DATE", "EXEC", "END-EXEC", "PROCESS", "accept", "ZEROSS"})
        EXPECT_FALSE(CHighlighterCob::IsKeyword(QString::fromLatin1(word))) << word;
}

TEST(HighlighterCob, DivisionHeaderIsCounted)
{
    int recognised = 0;
    EXPECT_EQ(Digits(QStringLiteral("000100 identification division."), &recognised),
        QStringList {"4444442" + Repeat('3', 14) + "0" + Repeat('3', 8) + "6"});
    EXPECT_EQ(recognised, 1);
    Digits(QStringLiteral("       MOVE DIVISION TO X."), &recognised);
    EXPECT_EQ(recognised, 0);
}

struct Case {
    const char* name;
    QString text;
    QStringList digits;
};

class CobCases : public testing::TestWithParam<Case> { };

TEST_P(CobCases, Classes) { EXPECT_EQ(Digits(GetParam().text), GetParam().digits); }

INSTANTIATE_TEST_SUITE_P(HighlighterCob, CobCases,
    testing::Values(
        // The line's text only has to begin with CBL or PROCESS: a paragraph PROCESS-RECORD and CBLTEST count.
        Case {"PrefixMakesAnOptionLine", "       PROCESS-RECORD.\n CBLTEST X",
            {"0000000" + Repeat('9', 15), "0" + Repeat('9', 9)}},
        Case {"OptionLine", " CBL APOST,LIST\n       CBL X", {"0" + Repeat('9', 14), "0000000" + Repeat('9', 5)}},
        // A word has no column limit: one that runs on from column 69 takes the sequence area with it, while a
        // word that ends at column 72 leaves it Ignored.
        Case {"WordPastColumn72", Repeat(' ', 68) + "MOVE00000100", {Repeat('0', 68) + Repeat('A', 12)}},
        Case {"KeywordAtColumn72", Repeat(' ', 68) + "MOVE.0000100", {Repeat('0', 68) + "3333" + Repeat('4', 8)}},
        Case {"SharpSShiftsNothing", QString::fromUtf8("       DISPLAY STRAßE MOVE."),
            {"0000000" + Repeat('3', 7) + "0" + Repeat('A', 6) + "0" + "3333" + "6"}},
        Case {"CommentToColumn72", "000100*" + Repeat('X', 65) + "SEQ00001",
            {"444444" + Repeat('1', 66) + Repeat('4', 8)}},
        Case {"ExecBlock", "       EXEC SQL SELECT\n      * NOTE\n           END-EXEC.",
            {"0000000" + Repeat('8', 15), "000000" + Repeat('8', 6), Repeat('0', 11) + Repeat('8', 8) + "6"}},
        Case {"EndExecFollowedByLetter", "       EXEC SQL END-EXECX END-EXEC", {"0000000" + Repeat('8', 27)}},
        Case {"Literals", "       X'FF' N\"AB\" NX'41' 'IT''S'",
            {"0000000" + Repeat('5', 5) + "0" + Repeat('5', 5) + "0" + Repeat('5', 6) + "0" + Repeat('5', 7)}},
        Case {"OpenLiteralAndContinuation", "       DISPLAY 'ABC\n      -    'DEF'.",
            {"0000000" + Repeat('3', 7) + "0" + Repeat('5', 4), "0000002" + Repeat('0', 4) + Repeat('5', 5) + "6"}},
        Case {"NumbersAndWords", "       01 C01 WS-COUNT2 1ST",
            {"000000077"
             "0AAA0" +
                Repeat('A', 9) + "07AA"}},
        Case {"LowerCase", "       move x to y.",
            {"00000003333"
             "0A033"
             "0A6"}},
        Case {"SevenBlanksNoControl", "       PROGRAM-ID.  DEMO.", {"0000000" + Repeat('3', 10) + "600" + "AAAA6"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HighlighterCob, ColoursOfTheMapAndRestart)
{
    CHighlighterCob cob(QStringLiteral("       MOVE"), DefaultColours());
    cob.Tokenize();
    EXPECT_EQ(cob.ColorOf(CHighlighterCob::Keyword), 0x008000);
    EXPECT_EQ(cob.ColorOf(CHighlighterCob::Identifier), 0);
    HighlightClassColours changed = DefaultColours().at("Cobol");
    changed["Keyword"] = 0xFF0000;
    cob.LoadColors(changed);
    cob.Restart();
    cob.Tokenize();
    EXPECT_EQ(cob.ClassAt(7), CHighlighterCob::Keyword);
    EXPECT_EQ(cob.ColorOf(CHighlighterCob::Keyword), 0xFF0000);
    changed.erase("Exec");
    EXPECT_THROW(cob.LoadColors(changed), std::out_of_range);
}

}  // namespace
