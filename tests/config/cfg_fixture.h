#pragma once
// A configuration whose program, user and log folders lie in a fresh folder of the test.

#include "config/cfg.h"
#include "config/startup_messages.h"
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
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const StartupMessage& message : messages.Messages())
            numbers.push_back(message.number);
        return numbers;
    }
};

}  // namespace qorin::test
