// A script opened from the command line: its variables become the set BIF_CMD_LINE_VARS, which the settings
// file keeps without the variables that a logon line of any of the command line's scripts names.
#include "app/batch_start.h"
#include "config/cfg.h"
#include "support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Saved {
    std::map<QString, QString> set;
    QByteArray file;
};

Saved Keep(const std::vector<std::pair<const char*, const char*>>& scripts, const std::map<QString, QString>& variables)
{
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    QStringList names;
    for (const auto& [name, text] : scripts) {
        dir.write(name, text);
        names << folder + "/" + name;
    }
    CCfg cfg;
    cfg.m_folders.user = folder + "/user/";
    cfg.m_userFile = folder + "/user/qorin_setting.xml";
    SetCommandLineVariables(cfg, names, variables);
    QFile saved(cfg.m_userFile);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    return {cfg.m_usr.var_sets.at("BIF_CMD_LINE_VARS"), saved.readAll()};
}

}  // namespace

TEST(BatchStart, CommandLineSetIsSavedWithoutThePassword)
{
    const Saved saved = Keep({{"x.bif", "logon = 'STANDIN;^USER^;^PASS^'\r\nexit\r\n"}},
        {{"USER", "me"}, {"PASS", "pw"}, {"OUT", "/tmp/o"}, {"#BIF_SILENT#", ""}});
    EXPECT_EQ(saved.set, (std::map<QString, QString> {{"OUT", "/tmp/o"}}));
    EXPECT_TRUE(saved.file.contains("BIF_CMD_LINE_VARS"));
    EXPECT_FALSE(saved.file.contains("\"pw\""));
}

// The set is one for the whole command line: a script that logs on keeps its user and password out of the
// file, whichever place it has among the scripts.
TEST(BatchStart, NoScriptOfTheCommandLinePutsItsSecretsIntoTheSet)
{
    const std::pair<const char*, const char*> exits = {"a.bif", "exit\r\n"};
    const std::pair<const char*, const char*> logs = {"b.bif", "logon = 'STANDIN;^U^;^P^'\r\nexit\r\n"};
    for (const auto& scripts : {std::vector {exits, logs}, std::vector {logs, exits}}) {
        SCOPED_TRACE(scripts.front().first);
        const Saved saved = Keep(scripts, {{"U", "OPERATOR"}, {"P", "Zq7#secretPW"}, {"OUT", "/tmp/o"}});
        EXPECT_EQ(saved.set, (std::map<QString, QString> {{"OUT", "/tmp/o"}}));
        EXPECT_FALSE(saved.file.contains("secretPW")) << saved.file.toStdString();
        EXPECT_FALSE(saved.file.contains("OPERATOR")) << saved.file.toStdString();
    }
}
