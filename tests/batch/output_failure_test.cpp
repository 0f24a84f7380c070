// What a failed output statement leaves behind: the old file of a file that only it named, what earlier
// statements wrote into theirs, and no temporary file, whatever the format and wherever it failed.
#include "batch/bif_parser.h"
#include "batch/run_state.h"

#include "script_fixture.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

using namespace qorin::test;

namespace {

std::vector<std::array<const char*, 3>> Jobs() { return {{"PAY1", "OK", "0"}, {"PAY2", "ERROR", "12"}}; }

QStringList Entries(const TempDir& dir)
{
    return QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// 3,000 jobs: more than the writers buffer, and a workbook whose sheet is far larger than its zip.
struct ManyJobs {
    ManyJobs()
    {
        for (int i = 0; i < 3000; ++i)
            names.push_back("J" + std::to_string(i));
        for (const std::string& name : names)
            rows.push_back({name.c_str(), "OK", "0"});
    }
    ManyJobs(const ManyJobs&) = delete;
    std::vector<std::string> names;
    std::vector<std::array<const char*, 3>> rows;
};

// What the statement alone writes, in the file "one" of the folder.
std::string WrittenAlone(
    const QString& create, const ManyJobs& jobs, const CBifParser::Variables& folder, const TempDir& dir)
{
    Managers probe;
    probe.data.Append(JobSnapshot("Jobs", jobs.rows));
    EXPECT_TRUE(RunText(create + "'^D^/one'", probe, nullptr, folder));
    return dir.read("one");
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
    const ManyJobs jobs;
    for (const char* format : {"csv", "txt", "json", "xml", "htm"}) {
        SCOPED_TRACE(format);
        TempDir dir;
        const CBifParser::Variables folder = {{"D", QString::fromStdString(dir.path())}};
        const QString create = QStringLiteral("create_%1_file = ").arg(QLatin1String(format));
        // What one statement alone writes, and a disk that takes half as much again.
        const std::string one = WrittenAlone(create, jobs, folder, dir);
        dir.write("r", "yesterday");
        LogLines log;
        Managers run;
        run.data.Append(JobSnapshot("Jobs", jobs.rows));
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

// A limit above what the file finally holds: the workbook's sheet, which the library writes into the temporary
// folder first, fails inside the zip; the HTML and XML footers fail at the close, after the statement.
TEST(FailedOutput, ALimitAboveTheContainerFailsAndKeepsTheOldFile)
{
    const ManyJobs jobs;
    struct Case {
        const char* format;
        double limit;  // of what the statement writes alone
        const char* error;
    };
    const Case cases[] = {
        {"xlsx", 1.5, "error   (line 001): failed to write XLS(X) data"},
        {"htm", 1, "error   (end of script): failed to write file: "},
        {"xml", 1, "error   (end of script): failed to write file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        TempDir dir;
        const CBifParser::Variables folder = {{"D", QString::fromStdString(dir.path())}};
        const QString create = QStringLiteral("create_%1_file = ").arg(QLatin1String(c.format));
        const std::string one = WrittenAlone(create, jobs, folder, dir);
        dir.write("r", "yesterday");
        LogLines log;
        Managers run;
        run.data.Append(JobSnapshot("Jobs", jobs.rows));
        {
            FileSizeLimit full((long long)(double(one.size()) * c.limit) - 1);
            EXPECT_FALSE(RunText(create + "'^D^/r'", run, nullptr, folder));
        }
        const qsizetype at = log.IndexOf(c.error);
        ASSERT_GE(at, 0) << log.All();
        if (QLatin1String(c.format) == QLatin1String("xlsx"))
            EXPECT_FALSE(log.Has("data have been written successfully")) << log.All();
        else
            // The file as the script named it, and what became of it.
            EXPECT_TRUE(log.lines[at].contains(
                QString::fromStdString(dir.file("r")) + ", it keeps its old content (File too large)"))
                << log.All();
        EXPECT_TRUE(log.Has("script finished, result: FALSE"));
        EXPECT_EQ(dir.read("r"), "yesterday");
        EXPECT_EQ(Entries(dir), (QStringList {"one", "r"}));
    }
}

// A file named after a secret, in the form the path rule gives it ("#" becomes "@"): a later statement, which
// has no secret of its own, fills the disk and traces the writer's reason; no word shows the secret.
TEST(FailedOutput, AFileNamedAfterASecretStaysMaskedInALaterStatementsTrace)
{
    const ManyJobs jobs;
    TempDir dir;
    LogLines log;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", jobs.rows));
    CLog& process = CLog::Process();
    const int message = process.MessageLevel(), trace = process.TraceLevel(), protocol = process.ProtocolLevel();
    process.SetLevels(message, 1, protocol);
    {
        FileSizeLimit full(60000);  // one statement writes some 50000 bytes
        EXPECT_FALSE(RunText("create_csv_file = '^D^/^DB_PWD^.csv'\ncreate_csv_file = ''", run, nullptr,
            {{"D", QString::fromStdString(dir.path())}, {"DB_PWD", "Zq7#secretPW"}}));
    }
    process.SetLevels(message, trace, protocol);
    EXPECT_TRUE(log.Has("error   (line 002): failed to write CSV data")) << log.All();
    EXPECT_TRUE(log.Has("/***.csv")) << log.All();  // the trace of the writer's reason
    EXPECT_FALSE(log.Has("secretPW")) << log.All();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("Zq7@secretPW.csv"))));
}
