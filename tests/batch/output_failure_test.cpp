// What a failed output statement leaves behind: the old file of a file that only it named, what earlier
// statements wrote into theirs, and no temporary file, whatever the format and wherever it failed.
#include "batch/bif_parser.h"
#include "batch/run_state.h"

#include "script_fixture.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

#include <QDir>

using namespace qorin::test;

namespace {

std::vector<std::array<const char*, 3>> Jobs() { return {{"PAY1", "OK", "0"}, {"PAY2", "ERROR", "12"}}; }

QStringList Entries(const TempDir& dir)
{
    return QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(FailedOutput, LeavesTheOldFileAndNoTemporaryFile)
{
    struct Case {
        const char* before;  // the statements ahead of the output statement
        const char* format;
    };
    const Case cases[] = {
        {"sort = '-NOPE'", "csv"},
        {"sort = '-NOPE'", "txt"},
        {"sort = '-NOPE'", "json"},
        {"sort = '-NOPE'", "xlsx"},
        {"sort = '-NOPE'", "xml"},
        {"sort = '-NOPE'", "htm"},
        {"link = 'x/%nope%.htm'", "htm"},
        {"arrange = 'nope'", "htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.format);
        LogLines log;
        TempDir dir;
        const std::string name = std::string("old.") + c.format;
        dir.write(name, "yesterday");
        Managers run;
        run.data.Append(JobSnapshot("Jobs", Jobs()));
        const QString script = QString::fromLatin1(c.before) + "\ncreate_" + c.format + "_file = '^D^/" +
            QString::fromStdString(name) + "'";
        EXPECT_FALSE(RunText(script, run, nullptr, {{"D", QString::fromStdString(dir.path())}}));
        EXPECT_TRUE(run.files.CloseFile());
        EXPECT_EQ(dir.read(name).substr(0, 40), "yesterday") << log.All();
        EXPECT_EQ(Entries(dir), QStringList {QString::fromStdString(name)});
    }
}

TEST(FailedOutput, WhatEarlierStatementsWroteIsKept)
{
    struct Case {
        const char* script;
        const char* file;  // holds the earlier statements' output at the end
        const char* kept;  // a part of it
        const char* untouched;  // a file with old content that only the failed statement named, or none
    };
    const Case cases[] = {
        {"create_csv_file = '^D^/r.csv'\nsort = '-NOPE'\ncreate_csv_file = ''", "r.csv", "\"PAY2\"", nullptr},
        {"create_htm_file = '^D^/r.htm'\nlink = 'x/%nope%.htm'\ncreate_htm_file = ''", "r.htm", "PAY2</td>", nullptr},
        {"create_htm_file = '^D^/r.htm'\nlink = 'x/%nope%.htm'\ncreate_htm_file = '^D^/R.HTM'", "r.htm", "PAY2</td>",
            nullptr},
        {"create_htm_file = '^D^/r.htm'\nsort = '-NOPE'\ncreate_csv_file = '^D^/old.csv'", "r.htm", "PAY2</td>",
            "old.csv"},
        {"create_xml_file = '^D^/r.xml'\nsort = '-NOPE'\ncreate_xml_file = ''", "r.xml", "PAY2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LogLines log;
        TempDir dir;
        dir.write(c.file, "yesterday");
        if (c.untouched)
            dir.write(c.untouched, "yesterday");
        Managers run;
        run.data.Append(JobSnapshot("Jobs", Jobs()));
        EXPECT_FALSE(RunText(QString::fromLatin1(c.script), run, nullptr, {{"D", QString::fromStdString(dir.path())}}));
        EXPECT_TRUE(log.Has("data have been written successfully"));
        const std::string written = dir.read(c.file);
        EXPECT_NE(written.find(c.kept), std::string::npos) << written;
        EXPECT_EQ(written.find("yesterday"), std::string::npos);
        if (QString::fromLatin1(c.file).endsWith(".htm")) {
            // One table, and the page closed by the end of the run.
            EXPECT_EQ(written.find("<table"), written.rfind("<table"));
            EXPECT_TRUE(QString::fromStdString(written).endsWith("</body>\r\n</html>\r\n"));
        }
        if (c.untouched) {
            EXPECT_EQ(dir.read(c.untouched), "yesterday");
        }
        EXPECT_EQ(Entries(dir).size(), c.untouched ? 2 : 1);
    }
}

TEST(FailedOutput, AFailedStatementTakesBackOnlyItsOwnPart)
{
    TempDir dir;
    CBifFileManager files;
    ExportFile* file = files.GetFile("htm", QString::fromStdString(dir.file("r.htm")), "<head>", "<end>");
    ASSERT_TRUE(file);
    file->Write("first ");
    files.EndStatement(true);
    file->Write("second ");
    files.EndStatement(true);
    // More than the writer buffers, so that the cut reaches bytes already on the disk.
    file->Write(std::string(3 << 20, 'x'));
    files.EndStatement(false);
    ASSERT_EQ(files.File(), file);  // open still, for the close to commit
    file->Write("third ");
    files.EndStatement(true);
    EXPECT_TRUE(files.CloseFile());
    EXPECT_EQ(dir.read("r.htm"), "<head>first second third <end>");
}

TEST(FailedOutput, AFullDiskFailsTheStatementThatFilledItAndKeepsWhatCameBefore)
{
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i)
        names.push_back("J" + std::to_string(i));
    std::vector<std::array<const char*, 3>> rows;
    for (const std::string& name : names)
        rows.push_back({name.c_str(), "OK", "0"});
    for (const char* format : {"csv", "txt", "json", "xml", "htm"}) {
        SCOPED_TRACE(format);
        TempDir dir;
        const CBifParser::Variables folder = {{"D", QString::fromStdString(dir.path())}};
        const QString create = QStringLiteral("create_%1_file = ").arg(QLatin1String(format));
        // What one statement alone writes, and a disk that takes half as much again.
        {
            Managers probe;
            probe.data.Append(JobSnapshot("Jobs", rows));
            ASSERT_TRUE(RunText(create + "'^D^/one'", probe, nullptr, folder));
        }
        const std::string one = dir.read("one");
        dir.write("r", "yesterday");
        LogLines log;
        Managers run;
        run.data.Append(JobSnapshot("Jobs", rows));
        {
            FileSizeLimit full((long long)(one.size() * 3 / 2));
            EXPECT_FALSE(RunText(create + "'^D^/r'\n" + create + "''", run, nullptr, folder));
        }
        EXPECT_EQ(log.Count("data have been written successfully"), 1) << log.All();
        // The format's error alone: the reason of the disk is for the trace.
        EXPECT_GE(log.IndexOf("error   (line 002): failed to write "), 0) << log.All();
        EXPECT_EQ(log.Count("error   ("), 1) << log.All();
        EXPECT_TRUE(log.Has("script finished, result: FALSE"));
        // The first statement's output, whole and closed; no temporary file beside it.
        EXPECT_TRUE(dir.read("r") == one) << dir.read("r").size() << " of " << one.size();
        EXPECT_EQ(Entries(dir), (QStringList {"one", "r"}));
    }
}
