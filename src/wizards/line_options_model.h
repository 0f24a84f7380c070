#pragma once
// The options page of the line chart wizard without its window, and the Finish it ends with: the chart
// built from the pages on the path taken, stored under its name in the display's line charts and saved.

#include "conversation/answers.h"
#include "wizards/line_wizard_records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace linewizard {

class OptionsModel {
public:
    enum Control {
        kTitle = 1059,
        kName = 1081,
        kXAxis = 1082,
        kYAxis = 1083,
        kShadow = 1131,
        kDataLabels = 1132,
        kHMajor = 1138,
        kVMajor = 1139,
        kFontSize = 1172,
        kLegend = 1235,
        kHMinor = 1236,
        kHInterlacing = 1237,
        kVMinor = 1238,
        kVInterlacing = 1239,
        kRotation = 1240,
    };
    static const QStringList& Rotations();
    static const QStringList& FontSizes();

    // The first showing: proposals from the data page, or the edited chart's options.
    void Init(const ChartLineDefinition* chart, const DataRecord* data, const CTcpHPTPnl& working);
    // Finish's checks before anything is stored.
    std::optional<Fault> Check(bool editing) const;
    OptionsRecord Record() const;

    QString xaxis, yaxis, title, name;
    int legend = -1;  // position: 0 None ... 5 Bottom
    QString rotation = QStringLiteral("0"), fontSize = QStringLiteral("14");  // empty for no selection
    bool shadow = false, hmajor = true, hminor = true, hinterlacing = false, vmajor = true, vminor = false,
         vinterlacing = false, showdatalabels = false;
};

// The chart of the pages on the path and the options.
ChartLineDefinition BuildLineChart(const LinePath& path, const OptionsRecord& options, const CTcpHPTPnl& working);

// What Finish needs of the program: the line charts, the overwrite question (string 561; true for Yes)
// and the save of the user settings.
struct LineChartStore {
    ChartMap<ChartLineDefinition>& library;
    std::function<bool()> askOverwrite;
    std::function<void()> save;
};

// Finish: checks, asks, stores and saves under a name that is not empty, builds `built`, and marks the working
// layout as a modified display. A fault with an empty text is a No to the question: the page stays.
std::optional<Fault> FinishLineChart(const OptionsModel& page, const ChartLineDefinition* edited, const LinePath& path,
    CTcpHPTPnl& working, LineChartStore store, ChartLineDefinition& built);

}  // namespace linewizard
