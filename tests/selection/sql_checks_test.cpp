// Trimming, the change descriptor and the free-SQL gate; the named stores and their clean-up.
#include "config/cfg_fixture.h"
#include "conversation/answers.h"
#include "selection/libraries.h"
#include "selection/sql_checks.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::ScriptedPrompter;

TEST(SqlChecks, TrimCutsBlanksBeforeSemicolons)
{
    EXPECT_EQ(SqlChecks::Trim(" SELECT A FROM T ; ", false), "SELECT A FROM T ");
    EXPECT_EQ(SqlChecks::Trim(" ; ;; ", false), " ");  // one blank of "; ;" stays: not empty for the page
    EXPECT_EQ(SqlChecks::Trim("\n;SELECT 1;\t", true), "SELECT 1");
    EXPECT_EQ(SqlChecks::ChangeDescriptor("SELECT A, B FROM T1 JOIN T2 ON X = Y"), "SEL=[A,B],TAB=[T1,T2]");
}

TEST(SqlChecks, TheGateAsksTheInstallationFirstThenTheServer)
{
    CTcpHPSayVersion version;
    version.m_mapValues["FREESQL"] = "Y";
    SelSession().version = &version;
    SelSettings().freeSqlAllowed = true;
    EXPECT_TRUE(SqlChecks::FreeSqlPermitted());
    {
        SelSettings().freeSqlAllowed = false;
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(SqlChecks::FreeSqlPermitted());
        EXPECT_EQ(prompter.boxes.front().text, "Running of free SQL statements is disabled by the security settings.");
    }
    {
        SelSettings().freeSqlAllowed = true;
        version.m_mapValues["FREESQL"] = "N";
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(SqlChecks::FreeSqlPermitted());
        EXPECT_TRUE(prompter.boxes.front().text.startsWith("You have modified columns or tables."));
    }
    SelSession().version = nullptr;
}

TEST(Libraries, StoresAreExactAndLeaveNoEmptyDisplays)
{
    SelStores() = SelectionStores();
    using SelectionLibrary::Kind;
    SelectionLibrary::StoreSql(Kind::Sql, "JOBS", "a", "SELECT 1");
    SelectionLibrary::StoreSql(Kind::Sql, "JOBS", "A", "SELECT 2");
    EXPECT_EQ(SelectionLibrary::Names(Kind::Sql, "JOBS"), QStringList({"A", "a"}));
    EXPECT_TRUE(SelectionLibrary::Names(Kind::FreeSql, {}).isEmpty());
    SelectionLibrary::Remove(Kind::Sql, "JOBS", "a");
    SelectionLibrary::Remove(Kind::Sql, "JOBS", "A");
    EXPECT_EQ(SelStores().User().sqls.count("JOBS"), 0u);

    SelectionLibrary::AddShortcut("RUNS", "Late", {});
    EXPECT_TRUE(SelectionLibrary::ShortcutExists("LATE"));
    SelectionLibrary::AddShortcut("JOBS", "LATE", {});
    EXPECT_EQ(SelStores().User().shortcuts.count("RUNS"), 0u);
    EXPECT_EQ(SelStores().User().shortcuts.at("JOBS").count("LATE"), 1u);
}

TEST(Libraries, StoresAreTheConfigurationsOwnAndSurviveARestart)
{
    using SelectionLibrary::Kind;
    const auto load = [](qorin::test::CfgFixture& f) {
        std::set<QString> user, admin;
        return f.cfg.LoadProfile(user, admin, &f.messages);
    };
    qorin::test::CfgFixture first;
    ASSERT_TRUE(first.ReadIni("free_sql=n\n"));
    ASSERT_TRUE(load(first));
    UseConfiguration(first.cfg);
    EXPECT_FALSE(SelSettings().freeSqlAllowed);
    FilterContent filter;
    filter.pred = 2;
    filter.items[3] = {{"PAY*", "EQ", "O"}, {"LDG*", "EQ", " "}};
    SelectionLibrary::StoreFilter("GRAPHOPC", "Night", filter);
    SelectionLibrary::StoreSql(Kind::Sql, "GRAPHOPC", "Mine", "SELECT A\r\nFROM T");
    SelectionLibrary::StoreSql(Kind::FreeSql, {}, "All", "SELECT 1 FROM U");
    SelectionLibrary::AddShortcut("GRAPHOPC", "Late", filter);
    ASSERT_TRUE(SelStores().Save());

    qorin::test::CfgFixture second;
    second.cfg.m_userFile = first.cfg.m_userFile;
    ASSERT_TRUE(load(second));
    UseConfiguration(second.cfg);
    const FilterContent* restored = SelectionLibrary::Filter("GRAPHOPC", "Night");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(*restored, filter);
    EXPECT_EQ(SelectionLibrary::SqlText(Kind::Sql, "GRAPHOPC", "Mine"), "SELECT A\r\nFROM T");
    EXPECT_EQ(SelectionLibrary::SqlText(Kind::FreeSql, {}, "All"), "SELECT 1 FROM U");
    EXPECT_TRUE(SelectionLibrary::ShortcutExists("LATE"));
    SelStores() = SelectionStores();
    SelSettings() = SelectionSettings();
}

TEST(Libraries, TheRememberedStatementHasNoLengthLimit)
{
    const QString sql = "SELECT " + QString(3000, 'X') + " FROM T";
    ASSERT_TRUE(SelectionLibrary::RememberSql(sql));
    EXPECT_EQ(SelectionLibrary::ReadRememberedSql(), sql);
    SelectionLibrary::SetLastSql(100, "SELECT A FROM T");
    EXPECT_EQ(SelectionLibrary::LastSql(100), "SELECT A FROM T");
    EXPECT_TRUE(SelectionLibrary::LastSql(101).isEmpty());
}

}  // namespace
