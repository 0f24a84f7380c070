#include "foundation/received_text.h"

#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <gtest/gtest.h>

namespace {

// The text as the connection hands it over: the page's bytes read with the ANSI code page.
QString AsReceived(const QString& text, int codePage)
{
    return CStdioFileEx::ToWide(CStdioFileEx::ToNarrow(text, codePage), -1);
}

class ReceivedText : public testing::Test {
protected:
    void TearDown() override
    {
        Settings().activeCodePage = 0;
        Settings().customCodePages.clear();
    }
};

TEST_F(ReceivedText, TableCodePages)
{
    const std::pair<const char*, int> cases[] = {
        {"Japan (930<->932)", 932},
        {"Japan (939<->932)", 932},
        {"KOREA (1364<->1363)", 1363},
        {"HEBREW (424<->1255)", 1255},
        {"CHINA (935<->1381)", 1381},
        {"china (935<->1381)", 0},
        {"Greece (IBM-875)", 28597},
        {"Turkey (IBM-1026)", 1254},
        {"Japan (930<->943)", 932},
        {"Japan (939<->943)", 932},
        {"China(PRC) (IBM-935)", 936},
        {"Korea (IBM-933)", 949},
        {"Taiwan(ROC) (IBM-937)", 950},
        {"Japan (IBM-281)", 0},
        {"Germany, Austria (IBM-273)", 0},
        {"Germany (273<->1252)", 0},
        {"", 0},
    };
    for (const auto& [name, page] : cases)
        EXPECT_EQ(CQoTools::GetTableCodePage(QString::fromLatin1(name)), page) << name;
    Settings().customCodePages[QStringLiteral("MY KOREA")] = {QStringLiteral("KOREA (1364<->1363)"), {}};
    EXPECT_EQ(CQoTools::GetTableCodePage(QStringLiteral("MY KOREA")), 1363);
}

TEST_F(ReceivedText, NationalTextsAreDecodedWithTheTablePage)
{
    struct Case {
        int tablePage, bytesPage;
        QString text;
    };
    const Case cases[] = {
        {932, 932, QStringLiteral(u"日本語のジョブ")},
        {1363, 949, QStringLiteral(u"한국 작업")},
        {1381, 936, QStringLiteral(u"中文作业")},
        {950, 950, QStringLiteral(u"中文作業")},
        {28597, 28597, QStringLiteral(u"Καλημέρα")},
        {1254, 1254, QStringLiteral(u"Günaydın ğış")},
    };
    for (const auto& c : cases) {
        Settings().activeCodePage = c.tablePage;
        QString received = AsReceived(c.text, c.bytesPage);
        ASSERT_NE(received, c.text);
        CQoTools::ConvertString(received);
        EXPECT_EQ(received, c.text) << c.tablePage;
    }
}

TEST_F(ReceivedText, HebrewComesInVisualOrderWithDigitsKept)
{
    Settings().activeCodePage = 1255;
    QString received = AsReceived(QStringLiteral(u"שלום 123"), 1255);
    CQoTools::ConvertString(received);
    EXPECT_EQ(received, QStringLiteral(u"123 םולש"));

    QString brackets = QStringLiteral(u"(אב)");
    CQoTools::ReorderBidi(brackets);
    EXPECT_EQ(brackets, QStringLiteral(u"(בא)"));
    QString latin = QStringLiteral("JOB (A)");
    CQoTools::ReorderBidi(latin);
    EXPECT_EQ(latin, QStringLiteral("JOB (A)"));
}

TEST_F(ReceivedText, SingleByteTablesLeaveTextsAndTraceTheChangeOnce)
{
    struct Sink : CLogSink {
        QStringList lines;
        void OutputLine(char, char, const QString& text) override { lines << text; }
    } sink;
    CLog log;
    log.SetLevels(3, 1, 0);
    log.SetOutputWindow(&sink);
    CLog::SetProcess(&log);

    Settings().activeCodePage = 0;
    QString text = QStringLiteral(u"Müller & Söhne");
    CQoTools::ConvertString(text);
    CQoTools::ConvertString(text);
    EXPECT_EQ(text, QStringLiteral(u"Müller & Söhne"));
    Settings().activeCodePage = 932;
    QString empty;
    CQoTools::ConvertString(empty);
    EXPECT_TRUE(empty.isEmpty());
    CLog::SetProcess(nullptr);

    ASSERT_EQ(sink.lines.size(), 1) << sink.lines.join("|").toStdString();
    EXPECT_TRUE(sink.lines[0].trimmed().endsWith(QStringLiteral("Codepage set to: 0"))) << sink.lines[0].toStdString();
}

TEST_F(ReceivedText, UnknownPageLeavesTheTextAsItIs)
{
    Settings().activeCodePage = 77777;
    QString text = QStringLiteral("PAYROLL");
    CQoTools::ConvertString(text);
    EXPECT_EQ(text, QStringLiteral("PAYROLL"));
}

}  // namespace
