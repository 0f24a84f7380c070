// The .dat document file: what is written reads back as it was, lines the old format would have split or
// misread survive, damaged files are refused with one box, and a failed save leaves the old file.
#include "fixtures.h"
#include "support/full_disk.h"

#include "foundation/line_sink.h"
#include "foundation/log.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

// The file F of two columns, as its lines.
const std::vector<std::string> kF = {"[BROWSE_DEF]", "DSPL_VER=0", "SQL=", "Jobs", "JOBS", "1", "2", "2", "0", "0",
    "[BROWSE_LNCMDS]", "[BROWSE_COLTAB]", "6", "NAME", "1", "6", "0", "4", "0", "1", "Job name", "5", "COUNT", "7", "5",
    "0", "1", "0", "2", "", "[BROWSE_DATATAB]", "ABC       7", "A<B \"x   12"};

std::string Joined(const std::vector<std::string>& lines, const char* end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

struct LogLines {
    LogLines()
    {
        log.SetOutputWindow(&sink);
        log.SetLevels(3, 1, 0);
        CLog::SetProcess(&log);
    }
    ~LogLines() { CLog::SetProcess(nullptr); }
    bool Has(const QString& text) const
    {
        for (const QString& line : sink.lines)
            if (line.contains(text))
                return true;
        return false;
    }
    CLog log;
    LineSink sink;
};

std::string Saved(const CQorinDocTab& doc, const TempDir& dir)
{
    ExportFile file(QString::fromStdString(dir.file("out.dat")));
    QString error;
    EXPECT_TRUE(CQorinDocTab::WriteDat(file, doc.GetTPnl(), doc.GetLnCmd(), doc.GetLegend(), doc.GetResultSql(),
        doc.GetLines().Span(), doc.GetDisplayVersion(), error))
        << error.toStdString();
    EXPECT_TRUE(file.Commit());
    return dir.read("out.dat");
}

TEST(DatFile, OpensWithEitherLineEndAndSavesWithCrLf)
{
    TempDir dir;
    for (const char* end : {"\n", "\r\n"}) {
        dir.write("f.dat", Joined(kF, end));
        CQorinDocTab doc;
        ScriptedPrompter prompter;
        ASSERT_TRUE(doc.OnOpenDocument(QString::fromStdString(dir.file("f.dat"))));
        EXPECT_EQ(doc.GetLines().size(), 2u);
        EXPECT_EQ(doc.GetLegend()->m_mapLegend.at(2), QStringLiteral("COUNT"));
        EXPECT_EQ(doc.GetResultSql(), nullptr);
        EXPECT_EQ(doc.GetSqlModified(), 0);
        std::vector<std::string> wanted = kF;
        wanted[29] = "COUNT";
        EXPECT_EQ(Saved(doc, dir), Joined(wanted, "\r\n"));
    }
}

// A file whose table belongs to no display marks its document, and what is made of it, as of no display;
// changed SQL alone does not.
TEST(DatFile, ATableOfNoDisplayIsHandedOnToDocumentsMadeOfIt)
{
    TempDir dir;
    std::vector<std::string> lines = kF;
    lines[5] = "0";
    dir.write("f.dat", Joined(lines, "\n"));
    CQorinDocTab doc;
    ASSERT_TRUE(doc.OnOpenDocument(QString::fromStdString(dir.file("f.dat"))));
    EXPECT_EQ(doc.HasNoDisplay(), 1);
    EXPECT_EQ(DocumentOfRows(doc, doc.GetLines(), "Sub")->HasNoDisplay(), 1);
    CQorinDocTab changed;
    changed.SetData(nullptr, nullptr, nullptr, nullptr, {}, {}, 0, 1);
    EXPECT_EQ(changed.HasNoDisplay(), 0);
}

TEST(DatFile, KeepsWhatOldFilesLostOrMisread)
{
    TempDir dir;
    CQorinDocTab doc;
    auto table =
        MakeTable({{"NAME", 1, 6, 0, 4, 6, 1}, {"[BROWSE_DEF]", 7, 5, 0, 1, 5, 2}}, "SQL=select", "DSPL_VER=3");
    auto legend = LegendOf(*table);
    auto lnCmd = std::make_unique<CTcpHPLnCmd>();
    lnCmd->m_mapCommands[1] = {"[BROWSE_DATATAB]", "Show", 1};
    auto sql = std::make_unique<CTcpHPResultSql>();
    sql->m_strSql = QStringLiteral("A\nB");
    const std::string longRow = std::string(100000, 'x');
    doc.SetData(std::move(lnCmd), std::move(sql), std::move(legend), std::move(table),
        MakeRows({"[BROWSE_COLTAB] row", "two\nlines\r!", longRow, "[BROWSE_LNCMDS]"}), {}, 7, 0);
    const std::string saved = Saved(doc, dir);
    EXPECT_NE(saved.find("\r\nSQL64=QQpC\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nDSPL_VER=7\r\n"), std::string::npos);
    CQorinDocTab back;
    ScriptedPrompter prompter;
    ASSERT_TRUE(back.OnOpenDocument(QString::fromStdString(dir.file("out.dat"))));
    EXPECT_EQ(back.GetTPnl()->HEADER, QStringLiteral("SQL=select"));
    EXPECT_EQ(back.GetTPnl()->DSPL_NAME, QStringLiteral("DSPL_VER=3"));
    EXPECT_EQ(back.GetTPnl()->Column(2)->HEADER, QStringLiteral("[BROWSE_DEF]"));
    EXPECT_EQ(back.GetLnCmd()->m_mapCommands.at(1).name, QStringLiteral("[BROWSE_DATATAB]"));
    EXPECT_EQ(back.GetResultSql()->m_strSql, QStringLiteral("A\nB"));
    EXPECT_EQ(back.GetDisplayVersion(), 7);
    ASSERT_EQ(back.GetLines().size(), 4u);
    EXPECT_EQ(back.GetLines().Row(0), "[BROWSE_COLTAB] row");
    EXPECT_EQ(back.GetLines().Row(1), "two lines !");
    EXPECT_EQ(back.GetLines().Row(2), longRow);
    EXPECT_EQ(back.GetLines().Row(3), "[BROWSE_LNCMDS]");
}

TEST(DatFile, ReadRulesOfTheFirstSection)
{
    struct Case {
        int line;
        std::string text;
        int version, sqlModified;
    };
    for (const Case& c : {Case {1, "DSPL_VER=", 0, 0}, Case {1, "DSPL_VER=x", -1, 0}, Case {5, "0", 0, 1},
             Case {2, "SQL=  select 1  ", 0, 0}}) {
        TempDir dir;
        std::vector<std::string> lines = kF;
        lines[size_t(c.line)] = c.text;
        dir.write("f.dat", Joined(lines, "\n"));
        DocumentParts parts;
        QString error;
        ASSERT_TRUE(CQorinDocTab::ParseDocument(QString::fromStdString(dir.file("f.dat")), parts, error))
            << c.text << ": " << error.toStdString();
        EXPECT_EQ(parts.m_nDisplayVersion, c.version) << c.text;
        EXPECT_EQ(parts.m_bSqlModified, c.sqlModified) << c.text;
        EXPECT_EQ(parts.m_bNoDisplay, c.sqlModified) << c.text;  // display id 0 of line 5
        if (c.line == 2) {
            ASSERT_NE(parts.m_pTcpHPResultSql, nullptr);
            EXPECT_EQ(parts.m_pTcpHPResultSql->m_strSql, QStringLiteral("select 1"));
        }
    }
}

TEST(DatFile, RefusesDamagedFilesWithOneBox)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    auto with = [](size_t at, std::vector<std::string> insert, size_t erase = 0) {
        std::vector<std::string> lines = kF;
        lines.erase(lines.begin() + long(at), lines.begin() + long(at + erase));
        lines.insert(lines.begin() + long(at), insert.begin(), insert.end());
        return lines;
    };
    const std::vector<Case> cases = {
        {"an empty line in the first section", with(4, {""})},
        {"a negative display id", with(5, {"-1"}, 1)},
        {"a column group cut short", with(29, {}, 1)},
        {"TYPE 0", with(17, {"0"}, 1)},
        {"seventeen column lines", with(20, {}, 1)},
        {"a line command cut short", with(11, {"CMD", "text"})},
        {"no first section", std::vector<std::string>(kF.begin() + 10, kF.end())},
        {"section headers in small letters", with(0, {"[browse_def]"}, 1)},
        {"a column no row can have", with(23, {"500", "2147483647"}, 2)},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("f.dat", Joined(c.lines, "\r\n"));
        LogLines log;
        ScriptedPrompter prompter {MessageButton::Ok};
        CQorinDocTab doc;
        EXPECT_FALSE(doc.OnOpenDocument(QString::fromStdString(dir.file("f.dat")))) << c.what;
        EXPECT_EQ(prompter.boxes.size(), 1u) << c.what;
        EXPECT_TRUE(log.Has(QStringLiteral("Failed to open document"))) << c.what;
        EXPECT_EQ(doc.GetTPnl(), nullptr) << c.what;
    }
}

TEST(DatFile, ARowCountThatDisagreesWithTheRowsIsSaid)
{
    TempDir dir;
    std::vector<std::string> lines = kF;
    lines[6] = "999999";
    dir.write("f.dat", Joined(lines, "\r\n"));
    LogLines log;
    DocumentParts parts;
    QString error;
    EXPECT_TRUE(CQorinDocTab::ParseDocument(QString::fromStdString(dir.file("f.dat")), parts, error));
    EXPECT_EQ(parts.m_pLines.size(), 2u);
    EXPECT_TRUE(log.Has("the file declares 999999 rows and holds 2"));
}

TEST(DatFile, FilesWithoutRowsOpen)
{
    TempDir dir;
    for (size_t keep : {size_t(30), size_t(31)}) {
        dir.write("f.dat", Joined(std::vector<std::string>(kF.begin(), kF.begin() + long(keep)), "\n"));
        DocumentParts parts;
        QString error;
        EXPECT_TRUE(CQorinDocTab::ParseDocument(QString::fromStdString(dir.file("f.dat")), parts, error));
        EXPECT_TRUE(parts.m_pLines.empty());
    }
}

TEST(DatFile, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    TempDir dir;
    CQorinDocTab doc;
    FillF(doc);
    dir.write("old.dat", "the old document");
    const QString path = QString::fromStdString(dir.file("old.dat"));
    {
        LogLines log;
        ScriptedPrompter prompter {MessageButton::Ok};
        FileSizeLimit full(64);
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_EQ(prompter.boxes.size(), 1u);
        EXPECT_TRUE(log.Has(QStringLiteral("Failed to save document")));
        EXPECT_FALSE(log.Has(QStringLiteral("Document saved")));
    }
    EXPECT_EQ(dir.read("old.dat"), "the old document");
    {
        LogLines log;
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(doc.OnSaveDocument(QString::fromStdString(dir.file("no/such/folder.dat"))));
        EXPECT_EQ(prompter.boxes.size(), 1u);
        EXPECT_TRUE(log.Has(QStringLiteral("Failed to open document")));
    }
    LogLines log;
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(log.Has(QStringLiteral("Document saved")));
    EXPECT_EQ(dir.read("old.dat").substr(0, 14), "[BROWSE_DEF]\r\n");
}

}  // namespace
