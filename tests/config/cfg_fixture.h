#pragma once
// A configuration whose program, user and log folders lie in a fresh folder of the test.

#include "config/cfg.h"
#include "config/startup_messages.h"
#include "foundation/log.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QString>

namespace qorin::test {

struct CfgFixture {
    TempDir dir;
    CCfg cfg;
    StartupMessages messages;

    CfgFixture()
    {
        QDir(Folder()).mkpath("program");
        QDir(Folder()).mkpath("user");
        cfg.Init({Folder() + "program/", Folder() + "user/", Folder() + "log/", Folder() + "temp/"});
    }
    QString Folder() const { return QString::fromStdString(dir.path()) + "/"; }
    QString Program() const { return Folder() + "program/"; }
    // Writes qorin.ini into the program folder and reads it.
    bool ReadIni(const std::string& text)
    {
        dir.write("program/qorin.ini", text);
        return cfg.ReadIni(messages);
    }
    // What a load said: its result, the texts of its boxes and the trace it wrote.
    struct Said {
        bool loaded = false;
        QStringList boxes;
        std::string trace;
    };
    template <class Load> Said Traced(Load load)
    {
        CLog log;
        log.SetLevels(3, 1, 0);
        log.OpenFile(Folder() + "trace.log", 3, 1, 0);
        CLog::SetProcess(&log);
        ScriptedPrompter prompter {MessageButton::Ok};
        Said said;
        said.loaded = load();
        CLog::SetProcess(nullptr);
        for (const auto& box : prompter.boxes)
            said.boxes << box.text;
        said.trace = dir.read("trace.log");
        return said;
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const StartupMessage& message : messages.Messages())
            numbers.push_back(message.number);
        return numbers;
    }
};

}  // namespace qorin::test
