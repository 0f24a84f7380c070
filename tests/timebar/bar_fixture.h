#pragma once
// A host for time-bar controls under test: the configuration loaded from definitions given as XML text, and
// the boxes the build showed.

#include "config/cfg.h"
#include "support/result_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "timebar/bar_ctrl.h"

namespace qorin::test {

class BarFixtureHost : public BarCtrlHost {
public:
    explicit BarFixtureHost(const std::string& xml)
    {
        dir.write("definitions.xml", xml);
        loaded = config.LoadDef({QString::fromStdString(dir.file("definitions.xml"))});
    }
    const CCfg& Config() const override { return config; }
    void BeginBusy() override { ++busy; }
    void EndBusy() override { --busy; }
    int TakeObjectNumber() override { return ++objects; }

    TempDir dir;
    CCfg config;
    bool loaded = false;
    int busy = 0;
    int objects = 0;
};

// The texts of the boxes a prompter was shown.
inline QStringList BoxTexts(const ScriptedPrompter& prompter)
{
    QStringList texts;
    for (const auto& box : prompter.boxes)
        texts.push_back(box.text);
    return texts;
}

}  // namespace qorin::test
