#include "browse/browse_text.h"

#include <gtest/gtest.h>

namespace {

struct Rows {
    ResultRows rows;
    explicit Rows(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            rows.push_back(CTcpHPResultLine::FromString(std::string_view(text)).release());
    }
    ~Rows() { DeleteRows(rows); }
};

TEST(BrowseText, RowsLoseTheirPrefixAndTrailingBlanks)
{
    const Rows rows {"00000001   //A JOB   ", "00000002   ", "00000003      ", "00000004   B", "short", "00000006   ",
        "00000007     "};
    EXPECT_EQ(browse::BrowseText(rows.rows), QStringLiteral("//A JOB\n \n \nB"));
    EXPECT_EQ(browse::BrowseText(Rows {}.rows), QString());
}

TEST(BrowseText, SearchIgnoresCaseAndNeverOverlaps)
{
    const QString text = QStringLiteral("aaaaaaa\nxABCx aBc\nnone\nabc");
    const browse::Matches found = browse::FindMatches(text, QStringLiteral("ABC  "));
    ASSERT_EQ(found.ranges.size(), 3u);
    EXPECT_EQ(found.ranges[0].first, 9);
    EXPECT_EQ(found.ranges[1].first, 14);
    EXPECT_EQ(found.ranges[2].first, 23);
    EXPECT_EQ(found.ranges[2].last, 25);
    EXPECT_EQ(found.lines, (std::vector<int> {1, 3}));
    const browse::Matches aaa = browse::FindMatches(text, QStringLiteral("aaa"));
    ASSERT_EQ(aaa.ranges.size(), 2u);
    EXPECT_EQ(aaa.ranges[1].first, 3);
    EXPECT_EQ(aaa.ranges[1].last, 5);
    EXPECT_TRUE(browse::FindMatches(text, QStringLiteral("   ")).ranges.empty());
    // Case folding keeps every offset: İ and ß are one character each.
    const browse::Matches sharp = browse::FindMatches(QString::fromUtf8("İßx"), QStringLiteral("X"));
    ASSERT_EQ(sharp.ranges.size(), 1u);
    EXPECT_EQ(sharp.ranges[0].first, 2);
}

TEST(BrowseText, SplitLinesAndClipboard)
{
    EXPECT_EQ(browse::SplitLines(QStringLiteral("A\n \nB\n")), (QStringList {"A", " ", "B"}));
    EXPECT_EQ(browse::SplitLines(QStringLiteral("\nA")), (QStringList {"", "A"}));
    EXPECT_EQ(browse::SplitLines(QStringLiteral("A\n\nB")), (QStringList {"A", "", "B"}));
    EXPECT_TRUE(browse::SplitLines(QString()).isEmpty());
    EXPECT_EQ(browse::ClipboardText(QStringLiteral("A\nB")), QStringLiteral("A\r\nB"));
}

TEST(BrowseText, TitleNamesDataSetAndMember)
{
    CTcpHPSayBrowseDsn answer;
    answer.m_strDsn = QStringLiteral("USER.JCL");
    answer.m_strMember = QStringLiteral("JOBA");
    EXPECT_EQ(browse::Title(answer), QStringLiteral("Browse: USER.JCL(JOBA)"));
    answer.m_strMember.clear();
    EXPECT_EQ(browse::FileName(answer), QStringLiteral("USER.JCL"));
}

}  // namespace

#include "browse/highlight_samples.h"
#include "browse/highlighter_cob.h"
#include "browse/highlighter_jcl.h"
#include "class_digits.h"

#include <set>

namespace {

// Between them the two samples show every class of their language that has a colour of its own (the JCL
// sequence area takes the Comment colour).
template <class Highlighter> std::set<int> ClassesOf(const QString& text)
{
    Highlighter highlighter(text, DefaultColours());
    highlighter.Tokenize();
    EXPECT_TRUE(highlighter.IsConvincing());
    return std::set<int>(highlighter.Classes().begin(), highlighter.Classes().end());
}

TEST(HighlightSamples, ShowEveryClass)
{
    std::set<int> jcl = ClassesOf<CHighlighterJcl>(browse::JclSample());
    jcl.insert(CHighlighterJcl::Sequence);
    EXPECT_EQ(jcl.size(), 10u);
    EXPECT_EQ(ClassesOf<CHighlighterCob>(browse::CobolSample()).size(), 11u);
    const QStringList cobol = browse::CobolSample().split(QLatin1Char('\n'));
    ASSERT_EQ(cobol.size(), 33);
    for (const QString& line : cobol)
        EXPECT_EQ(line.size(), 80) << line.toStdString();
    EXPECT_EQ(cobol[27].left(10), QStringLiteral("NOTE      "));
    EXPECT_EQ(cobol[27].right(9), QStringLiteral("F00000000"));
    EXPECT_EQ(cobol[28].mid(6, 1), QStringLiteral("-"));
    EXPECT_EQ(browse::JclSample().split(QLatin1Char('\n')).size(), 34);
}

}  // namespace
