// What a failed output statement leaves behind: the old file as it was and no temporary file, whatever the
// format and wherever the statement failed.
#include "batch/bif_parser.h"
#include "batch/run_state.h"

#include "script_fixture.h"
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

TEST(FailedOutput, AFailedAppendDropsWhatTheFileHeldSoFar)
{
    LogLines log;
    TempDir dir;
    dir.write("r.csv", "yesterday");
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    EXPECT_FALSE(RunText("create_csv_file = '^D^/r.csv'\nsort = '-NOPE'\ncreate_csv_file = '^D^/r.csv'", run, nullptr,
        {{"D", QString::fromStdString(dir.path())}}));
    EXPECT_EQ(dir.read("r.csv"), "yesterday");
    EXPECT_EQ(Entries(dir), QStringList {"r.csv"});
}
