#pragma once
// The pie chart wizard without its windows: the records of its three pages, their input checks, the route
// and the building and storing of the definition on Finish.

#include "wizards/chart_store.h"
#include "wizards/wizard_path.h"

#include "config/chart_records.h"
#include "conversation/answers.h"

namespace pie_wizard {

enum PageId { kDataPage = 512, kSegmentPage = 513, kOptionsPage = 515 };
constexpr int kAutomaticColour = -2;

struct DataRecord : WizzRecord<DataRecord> {
    DataRecord() : WizzRecord(kDataPage) { }
    int sumColumn = -1;  // -1: the number of records
    int segmentColumn = -1;
    int assignment = 0;  // 1 Automatic, 2 Manual
};

struct Segment {
    QString value;  // normalised
    QString description;
    int colour = kAutomaticColour;
    int explosion = 0;  // 0, 10 ... 50
    int id = 0;
};

struct SegmentRecord : WizzRecord<SegmentRecord> {
    SegmentRecord() : WizzRecord(kSegmentPage) { }
    std::vector<Segment> segments;
};

struct OptionsRecord : WizzRecord<OptionsRecord> {
    OptionsRecord() : WizzRecord(kOptionsPage) { }
    QString title, name;
    int legend = 0;  // 2 Left ... 6 Bottom
    int style3d = 0, doughnut = 0;
    int labelIndex = 0, labelDescription = 0, labelValue = 0, labelPercent = 0;
    int legendIndex = 0, legendDescription = 0, legendValue = 0, legendPercent = 0;
    int fontSize = 14;  // -1 when the text is no number
};

// The data page's controls: the chosen measure, the selected column numbers (-1 for none) and the selected
// assignment index (-1 for none).
struct DataInput {
    bool sumChosen = false;
    int sumColumn = -1;
    int segmentColumn = -1;
    int assignmentIndex = -1;
};
WizardCheck ApplyData(const DataInput& input, DataRecord& record);
int NextAfterData(const DataRecord& record);

// The segment page's controls; colour and explosion index -1 when nothing is selected.
struct SegmentInput {
    QString value, description;
    int colour = kAutomaticColour;
    bool colourChosen = true;
    int explosionIndex = 0;
};
// The input check of Add (skipId 0) and Update (the selected element's id): the new segment, or the fault.
WizardCheck CheckSegment(const SegmentInput& input, const ColumnDescriptor* column,
    const std::vector<Segment>& segments, int skipId, Segment& segment);
WizardCheck ApplySegments(const SegmentRecord& record);

// The options page's controls; legend -1 when none is selected.
struct OptionsInput {
    OptionsRecord values;  // the check boxes and texts as read
    int legend = -1;
    QString fontSize;
};
// The Finish: checks, asks before replacing another chart, builds `built` from the history and stores it
// under its name (nothing stored for an empty name).
struct Finish {
    const WizardPath& path;
    const CTcpHPTPnl& layout;
    const ChartPieDefinition* edited;  // the sheet's copy of the chart edited, or none
    WizardLibrary library;
    std::function<bool()> ask = chart_store::AskOverwrite;
};
WizardCheck ApplyOptions(
    const OptionsInput& input, OptionsRecord& record, const Finish& finish, ChartPieDefinition& built);
ChartPieDefinition Build(const WizardPath& path, const OptionsRecord& options, const CTcpHPTPnl& layout);

}  // namespace pie_wizard
