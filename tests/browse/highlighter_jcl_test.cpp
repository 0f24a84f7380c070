#include "browse/highlighter_jcl.h"

#include "class_digits.h"

#include <gtest/gtest.h>

namespace {

struct Tokenized {
    QStringList digits;
    int recognised;
    int counted;
};

Tokenized Jcl(const QString& text)
{
    CHighlighterJcl jcl(text, DefaultColours());
    jcl.Tokenize();
    return {ClassDigits(jcl, text), jcl.Recognised(), jcl.Counted()};
}

TEST(HighlighterJcl, ExecLineCountsTheEmptyCommentAtItsLineFeed)
{
    const Tokenized with = Jcl(QStringLiteral("//S1 EXEC PGM=X\n"));
    EXPECT_EQ(with.digits, QStringList {"222205555066676"});
    EXPECT_EQ(with.recognised, 3);
    EXPECT_EQ(with.counted, 3);
    const Tokenized without = Jcl(QStringLiteral("//S1 EXEC PGM=X"));
    EXPECT_EQ(without.digits, QStringList {"222205555066676"});
    EXPECT_EQ(without.recognised, 2);
    EXPECT_EQ(without.counted, 2);
}

struct Case {
    const char* name;
    const char* text;
    QStringList digits;
};

class JclCases : public testing::TestWithParam<Case> { };

TEST_P(JclCases, Classes) { EXPECT_EQ(Jcl(QString::fromLatin1(GetParam().text)).digits, GetParam().digits); }

INSTANTIATE_TEST_SUITE_P(HighlighterJcl, JclCases,
    testing::Values(
        // DLM keeps "//" lines instream; the continuation after the comment line continues the operands.
        Case {"Dlm", "//IN DD *,DLM=$$\n//X JOB\n$$ END\n//S EXEC P,\n//* C\n//  A='B''C' REM\n",
            {"2222055067666766", "9999999", "334444", "22205555067", "11111", "2200678888881111"}},
        Case {"InstreamEndsAtDelimiter", "//I DD *\nDATA LINE\n/* X\n//N EXEC",
            {"22205506", "999999999", "3344", "22205555"}},
        Case {"DataEndsAtStatement", "//I DD DATA\nA\n//N", {"22205506666", "9", "222"}},
        Case {"LowerCaseIsNoKeyword", "//S exec P", {"2220000006"}},
        Case {"StringAcrossContinuation", "//S EXEC P='A\n//  B' X", {"2220555506788", "22888811"}},
        // The continued string's first character is taken unseen, so an apostrophe there closes nothing.
        Case {"ContinuedStringTakesItsFirstCharacter", "//S EXEC P='A\n//'B\n//  C'",
            {"2220555506788", "2288", "228888"}},
        // After a bare "//" the line feed is that unseen character, so the string takes the next line whole.
        Case {"BareSlashesLetTheStringRunOn", "//S EXEC P='A\n//\n//T EXEC Q", {"2220555506788", "22", "8888888888"}},
        Case {"NoCommaNewStatement", "//S DD A\n//  B", {"22205506", "22000"}},
        Case {"CommentKeepsContinuation", "//S DD A,\n//* NOTE\n//   B=1", {"222055067", "11111111", "22000676"}},
        Case {"IfThen", "//I IF (A=1\n// | B) THEN\n//X", {"22205507676", "220706705555", "222"}},
        Case {"RouteTakesBlanks", "/*ROUTE PRINT R1", {"5555555066666666"}},
        Case {"Jobparm", "/*JOBPARM L=5 C", {"555555555067611"}},
        Case {"OutputThenOperands", "/*OUTPUT A COPIES=2", {"5555555506066666676"}},
        // Job-group operands continue after "=" or ",", never have a comment field, and end without one.
        Case {"JobGroup", "//G JOBGROUP\n//A AFTER NAME=X,\n//  WHEN=(RC<4)\n//B",
            {"222055555555", "22205555506666767", "220066667766667", "222"}},
        Case {"PlainLines", "HELLO\nWORLD", {"00000", "00000"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HighlighterJcl, Column72)
{
    // An operation field reaching column 72 leaves the rest of the line to the sequence area.
    const QString operation = QStringLiteral("//S") + QString(69, QLatin1Char(' ')) + QStringLiteral("EXEC");
    EXPECT_EQ(Jcl(operation).digits, QStringList {QStringLiteral("222") + QString(68, QLatin1Char('0')) + "44444"});
    // From column 72 operands are comment, and a comma in column 71 continues nothing.
    const QString operands = QStringLiteral("//S DD A=") + QString(61, QLatin1Char('B')) + QStringLiteral(",X\n//  Y");
    EXPECT_EQ(Jcl(operands).digits,
        (QStringList {QStringLiteral("222055067") + QString(61, QLatin1Char('6')) + "71", "22000"}));
}

TEST(HighlighterJcl, NonJclIsPlainAndUnconvincing)
{
    CHighlighterJcl empty(QString(), DefaultColours());
    empty.Tokenize();
    EXPECT_EQ(empty.Counted(), 0);
    EXPECT_FALSE(empty.IsConvincing());
    CHighlighterJcl prose(QStringLiteral("some text\nmore text\n"), DefaultColours());
    prose.Tokenize();
    EXPECT_EQ(prose.Recognised(), 0);
    EXPECT_EQ(prose.Counted(), 2);
    EXPECT_FALSE(prose.IsConvincing());
}

TEST(HighlighterJcl, ColoursRestartAndMissingNames)
{
    CHighlighterJcl jcl(QStringLiteral("//* C\n"), DefaultColours());
    jcl.Tokenize();
    EXPECT_EQ(jcl.ColorOf(CHighlighterJcl::Comment), 0xADA414);
    EXPECT_EQ(jcl.ColorOf(CHighlighterJcl::Sequence), 0xADA414);
    EXPECT_EQ(jcl.ColorOf(0), 0);
    HighlightClassColours changed = DefaultColours().at("JCL");
    changed["Comment"] = 0xFF0000;
    jcl.LoadColors(changed);
    jcl.Restart();
    EXPECT_EQ(jcl.ClassAt(0), 0);
    jcl.Tokenize();
    EXPECT_EQ(jcl.ClassAt(0), CHighlighterJcl::Comment);
    EXPECT_EQ(jcl.ColorOf(CHighlighterJcl::Comment), 0xFF0000);
    changed.erase("Label");
    EXPECT_THROW(jcl.LoadColors(changed), std::out_of_range);
}

}  // namespace

#include "browse/highlighter_cob.h"

#include <random>

namespace {

// Texts of slashes, quotes, continuation columns, control characters and very long lines: both tokenizers
// end and give every character a class of their own.
TEST(Highlighters, RandomTextsEndWithValidClasses)
{
    const char16_t alphabet[] = u"//*''',=()& \n\n\r\0$DATAEXCBLPROCESS-9.\"X";
    std::mt19937 random(20261229);
    for (int round = 0; round < 1500; ++round) {
        QString text;
        const int length = round % 100 == 0 ? 100000 : int(random() % 400);
        for (int at = 0; at < length; ++at) {
            const char16_t c = alphabet[random() % (std::size(alphabet) - 1)];
            text += QChar(round % 100 == 0 && c == u'\n' ? u' ' : c);
        }
        CHighlighterJcl jcl(text, DefaultColours());
        jcl.Tokenize();
        CHighlighterCob cob(text, DefaultColours());
        cob.Tokenize();
        for (int at = 0; at <= text.size(); ++at) {
            ASSERT_LE(jcl.ClassAt(at), 9) << round;
            ASSERT_LE(cob.ClassAt(at), 10) << round;
        }
        ASSERT_EQ(jcl.ClassAt(int(text.size())), 0);
    }
}

}  // namespace
