#pragma once
// A host for time-bar controls under test: the configuration loaded from definitions given as XML text, and
// the boxes the build showed.

#include "config/cfg.h"
#include "support/result_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "timebar/bar_ctrl.h"

#include <QDateTime>

namespace qorin::test {

class BarFixtureHost : public BarCtrlHost {
public:
    // The definitions of `xml` (one qorin_init document), or the built-in ones when it is empty.
    explicit BarFixtureHost(const std::string& xml = {})
    {
        if (xml.empty()) {
            loaded = config.LoadDef();
            return;
        }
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

// A result of the sample site's run-time display: `rows` runs of jobs in four applications, one every ten
// minutes from 5 March 2024, 08:00, each running 25 minutes; every seventh ends in error.
inline void JobRuns(FixtureSource& source, int rows)
{
    const std::pair<const char*, int> columns[] = {{"JOBNAME", 8}, {"APPLICATION", 3}, {"RUN_DATE", 8},
        {"START_TIME", 6}, {"START_STAMP", 14}, {"END_STAMP", 14}, {"SECONDS", 6}, {"CPU", 9}, {"RC", 4}, {"STATUS", 8},
        {"RECORDS", 12}, {"AMOUNT", 16}};
    const int types[] = {4, 4, 8, 9, 10, 10, 2, 3, 1, 4, 13, 7};
    const int formats[] = {1, 1, 31, 8, 10, 10, 2, 2, 3, 1, 2, 2};
    for (size_t i = 0; i < std::size(columns); ++i)
        source.Column(QString::fromLatin1(columns[i].first), columns[i].second, types[i], formats[i]);
    const QDateTime base(QDate(2024, 3, 5), QTime(8, 0));
    const char* const applications[] = {"PAY", "LDG", "CRD", "LON"};
    for (int i = 0; i < rows; ++i) {
        const QDateTime start = base.addSecs(600 * i), end = start.addSecs(1500);
        const bool error = i % 7 == 6;
        source.Row({QStringLiteral("JOB%1").arg(i, 4, 10, QLatin1Char('0')), QString::fromLatin1(applications[i % 4]),
            start.toString("yyyyMMdd"), start.toString("HHmmss"), start.toString("yyyyMMddHHmmss"),
            end.toString("yyyyMMddHHmmss"), "1500", "12.50", error ? "8" : "0", error ? "ERROR" : "ENDED", "1000",
            "10.00"});
    }
}

// The sample site's run-time display over `rows` runs, built.
struct RunsChart {
    explicit RunsChart(int rows) : source("BARJOBRUN")
    {
        JobRuns(source, rows);
        ctrl = CBarCtrl::CreateInstance(&host, &source, QString());
        ctrl->InitAll();
    }
    BarFixtureHost host;
    FixtureSource source;
    std::unique_ptr<CBarCtrl> ctrl;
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
