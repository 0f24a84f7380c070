#include "config/command_line.h"
#include "config/startup_messages.h"

#include <gtest/gtest.h>

namespace {

CQorinCommandLineInfo Parse(const QStringList& arguments, StartupMessages& messages)
{
    return ParseCommandLine(arguments, &messages);
}

TEST(CommandLine, UnattendedRunWithEverySwitch)
{
    StartupMessages messages;
    const auto info = Parse({"/data/x/ok.bif", "/silent", "/ini=/etc/q.ini", "-LOG=/data/x/r.log", "OUT=/data/x/a.dat",
                                "lgn=prod.lgn", "/Starter=4711"},
        messages);
    EXPECT_TRUE(info.valid);
    EXPECT_TRUE(info.IsBatch());
    EXPECT_TRUE(info.Silent());
    EXPECT_EQ(info.scriptFile, "/data/x/ok.bif");
    EXPECT_EQ(info.iniFile, "/etc/q.ini");
    EXPECT_EQ(info.logFile, "/data/x/r.log");
    EXPECT_EQ(info.lgnFile, "prod.lgn");
    EXPECT_EQ(info.starter, 4711);
    EXPECT_EQ(info.variables.at("OUT"), "/data/x/a.dat");
    EXPECT_TRUE(info.documents.isEmpty());
    EXPECT_TRUE(messages.Empty());
}

TEST(CommandLine, ArgumentsAreTakenAsTheRulesSay)
{
    struct Case {
        QStringList arguments;
        QString script;
        QStringList documents;
        QStringList variables;
        bool valid;
    };
    const Case cases[] = {
        {{"/log/a.bif"}, "/log/a.bif", {}, {}, true},  // a path, not the log switch
        {{"/log=/data/a.log"}, "", {}, {}, true},
        {{"a.dat", "B.DAT", "a.dat"}, "", {"a.dat", "B.DAT"}, {}, true},
        {{"x.BIF", "y.bif"}, "x.BIF", {}, {}, false},  // one script only
        {{"a.dat", "x.bif"}, "", {"a.dat"}, {}, false},  // the script must come first
        {{"A=1", "x.bif"}, "x.bif", {}, {"A"}, true},  // variables do not count as files
        {{"x/y=1"}, "", {}, {}, false},  // a slash before "=": no variable, no known file
        {{"=1"}, "", {}, {}, false},
        {{"-style", "fusion"}, "", {}, {}, false},  // Qt's own switches are not ours
        {{"--silent"}, "", {}, {}, false},
        {{"/reverse"}, "", {}, {}, false},  // a path that is no file we open
        {{"INI=x"}, "", {}, {"INI"}, true},  // bare switches only in lower case
        {{"notes.txt"}, "", {}, {}, false},
        {{""}, "", {}, {}, false},
    };
    for (const Case& c : cases) {
        StartupMessages messages;
        const auto info = Parse(c.arguments, messages);
        const QString where = c.arguments.join(' ');
        EXPECT_EQ(info.scriptFile, c.script) << where.toStdString();
        EXPECT_EQ(info.documents, c.documents) << where.toStdString();
        QStringList names;
        for (const auto& [name, value] : info.variables)
            names.push_back(name);
        EXPECT_EQ(names, c.variables) << where.toStdString();
        EXPECT_EQ(info.valid, c.valid) << where.toStdString();
        EXPECT_EQ(messages.Has(6009), !c.valid) << where.toStdString();
    }
}

TEST(CommandLine, BatchNeedsAValidLineAScriptAndNoShowClient)
{
    StartupMessages messages;
    EXPECT_FALSE(Parse({"a.bif", "/showclient"}, messages).IsBatch());
    auto rejected = Parse({"a.bif", "-x"}, messages);
    EXPECT_FALSE(rejected.IsBatch());
    EXPECT_EQ(rejected.scriptFile, "a.bif");  // opened in the main window instead
    EXPECT_FALSE(Parse({"a.dat"}, messages).IsBatch());
    EXPECT_TRUE(Parse({"a.bif", "/SILENT"}, messages).IsBatch());
    EXPECT_EQ(Parse({"a.bif", "/showclient"}, messages).variables.count(kBifShowClient), 1u);
}

TEST(CommandLine, StarterThatIsNoNumberIsMinusOne)
{
    StartupMessages messages;
    EXPECT_EQ(Parse({"/starter=abc"}, messages).starter, -1);
    EXPECT_EQ(Parse({"/starter="}, messages).starter, -1);
    EXPECT_EQ(Parse({"/starter=-5"}, messages).starter, -1);
    EXPECT_EQ(Parse({"/starter=99999999999999999999999"}, messages).starter, -1);
    EXPECT_EQ(Parse({"starter=12"}, messages).starter, 12);
    EXPECT_EQ(Parse({}, messages).starter, 0);
    EXPECT_TRUE(messages.Empty());
}

}  // namespace
