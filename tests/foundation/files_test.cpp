#include "foundation/files.h"
#include "foundation/log_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace {

TEST(Files, DeleteOldLogFilesByKeepTime)
{
    const char* names[] = {"Qorin-2025-02-17-11-59-59-7.log", "Qorin-2025-02-17-12-00-01-7.log",
        "Qorin-2025-02-30-10-00-00-1.log", "Data-2025-01-01-00-00-00-1.log", "Qorin.log",
        "qorin-2020-01-01-00-00-00-.LOG", "Qorin-2020-01-01-00-00-00-1.log.bak"};
    const struct {
        int keep;
        std::vector<bool> stays;
    } cases[] = {
        {24, {false, true, true, true, false, false, true}}, {0, {false, false, false, true, false, false, true}}};
    for (const auto& c : cases) {
        qorin::test::TempDir dir;
        for (const char* name : names)
            dir.write(name, "x");
        const QString folder = QString::fromStdString(dir.path() + "/");
        CQoTools::DeleteOldLogFiles(folder, "Qorin", c.keep, QDateTime(QDate(2025, 2, 18), QTime(12, 0, 0)));
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(QFile::exists(folder + names[i]), c.stays[i]) << c.keep << " " << names[i];
    }
}

// A log that a running client holds open stays, whatever its keep time says; once closed it goes.
TEST(Files, DeleteOldLogFilesLeavesALogThatIsWritten)
{
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path() + "/");
    const QStringList held = {"Qorin.log", "Qorin-2025-02-17-11-59-59-7.log"};
    std::vector<std::unique_ptr<LogFile>> files;
    for (const QString& name : held) {
        files.push_back(std::make_unique<LogFile>());
        ASSERT_TRUE(files.back()->Open(folder + name));
        ASSERT_TRUE(files.back()->Write("x", 1));
    }
    dir.write("Qorin-2025-02-17-11-59-58-8.log", "ended");
    CQoTools::DeleteOldLogFiles(folder, "Qorin", 0);
    for (const QString& name : held)
        EXPECT_EQ(dir.read(name.toStdString()), "x") << name.toStdString();
    EXPECT_FALSE(QFile::exists(folder + "Qorin-2025-02-17-11-59-58-8.log"));
    files.clear();
    CQoTools::DeleteOldLogFiles(folder, "Qorin", 0);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

}  // namespace

#include "foundation/settings.h"

namespace {

TEST(Files, MatchWildcard)
{
    const struct {
        const char *pattern, *text;
        bool match;
    } cases[] = {
        {"A*C", "abc", true},
        {"A*C", "ac", true},
        {"A*C", "abd", false},
        {"*C", "xyzc", true},
        {"A?C", "ac", false},
        {"A?C", "abc", true},
        {"A\\*C", "a*c", true},
        {"A\\*C", "abc", false},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"a*", "abc", true},
        {"*b*", "abc", true},
        {"*x*", "abc", false},
        {"a*b*c", "aXbYc", true},
        {"a*c", "acbc", true},
        {"ab", "abc", false},
        {"*bc", "abcbc", true},
        {"M\u00dcLLER", "m\u00fcller", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQoTools::MatchWildcard(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
    Settings().wildAll = '%';
    Settings().wildOne = '_';
    EXPECT_TRUE(CQoTools::MatchWildcard("a%c_", "abbcd"));
    EXPECT_FALSE(CQoTools::MatchWildcard("a*c", "abc"));
    Settings().wildAll = '*';
    Settings().wildOne = '?';
}

TEST(Files, PathsAndEscapes)
{
    QStringList groups {"kept"};
    EXPECT_TRUE(CQoTools::RegexGroups("^(A+)(X)?$", "aa", groups));
    EXPECT_EQ(groups, (QStringList {"kept", "aa", "aa", ""}));
    EXPECT_FALSE(CQoTools::RegexGroups("(a", "a", groups));
    EXPECT_FALSE(CQoTools::RegexGroups("a", "ab", groups));
    EXPECT_EQ(CQoTools::UrlEncode("a b&c"), "a+b%26c");
    EXPECT_EQ(CQoTools::UrlEncode("~*'"), "~*'");
    EXPECT_EQ(CQoTools::UrlEncode(QString::fromUtf8("\xc3\xa9\xe2\x82\xac")), "%e9%80");  // Windows-1252 bytes
    EXPECT_EQ(CQoTools::MakeValidFilePath("/out#/job#1"), "/out#/job@1");
    EXPECT_EQ(CQoTools::MakeValidFilePath("job#1"), "job#1");
    EXPECT_EQ(CQoTools::EscapeAmpersands("a&b"), "a&&b");
    EXPECT_EQ(CQoTools::StripSpecialChars("Job-Name (x): a.b"), "JOBNAMEXAB");
    EXPECT_EQ(CQoTools::GuessSourceLanguage("Member type - PL/I - source"), "PLI");
    EXPECT_EQ(CQoTools::GuessSourceLanguage("jcl - x"), "JCL");
    EXPECT_EQ(CQoTools::GuessSourceLanguage("text"), "");
    qputenv("QORIN_TEST_VAR", "v");
    EXPECT_EQ(CQoTools::ExpandEnvStrings("a%QORIN_TEST_VAR%b %NO_SUCH_VAR% 100% %QORIN_TEST_VAR%"),
        "avb %NO_SUCH_VAR% 100% v");
}

TEST(Files, TempFileNames)
{
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path() + "/Mixed.TMP.Dir");
    QDir().mkpath(folder);
    const QString path = CQoTools::GetTempFileName(folder, "CHART", "png");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(folder) + "/cha[0-9a-f]{1,4}\\.png$")
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_NE(CQoTools::GetTempFileName(folder, "CHART", "png"), path);
    EXPECT_TRUE(CQoTools::GetTempFileName(folder + "/missing", "x", "png").isEmpty());
}

}  // namespace
