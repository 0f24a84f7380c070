// A script opened from the command line: its variables become the set BIF_CMD_LINE_VARS, which the settings
// file keeps without the variables that the logon line names, one of which is the password.
#include "app/batch_start.h"
#include "config/cfg.h"
#include "support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(BatchStart, CommandLineSetIsSavedWithoutThePassword)
{
    qorin::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    QFile script(folder + "/x.bif");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("logon = 'STANDIN;^USER^;^PASS^'\r\nexit\r\n");
    script.close();
    CCfg cfg;
    cfg.m_folders.user = folder + "/user/";
    cfg.m_userFile = folder + "/user/qorin_setting.xml";
    SetCommandLineVariables(
        cfg, script.fileName(), {{"USER", "me"}, {"PASS", "pw"}, {"OUT", "/tmp/o"}, {"#BIF_SILENT#", ""}});
    EXPECT_EQ(cfg.m_usr.var_sets.at("BIF_CMD_LINE_VARS"), (std::map<QString, QString> {{"OUT", "/tmp/o"}}));
    QFile saved(cfg.m_userFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("BIF_CMD_LINE_VARS"));
    EXPECT_FALSE(text.contains("\"pw\""));
}
