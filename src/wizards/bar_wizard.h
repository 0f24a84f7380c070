#pragma once
// The bar chart wizard without its windows: the records of its five pages, their input checks, the route
// and the building and storing of the definition on Finish. One wizard makes upright (kind 1) and lying
// (kind 0) bars; the kind picks the chart map.

#include "wizards/chart_store.h"
#include "wizards/wizard_path.h"

#include "config/chart_records.h"
#include "conversation/answers.h"

namespace bar_wizard {

enum PageId { kDataPage = 524, kBundlePage = 526, kMultiSeriesPage = 527, kSingleSeriesPage = 528, kOptionsPage = 529 };
constexpr int kAutomaticColour = -2;

struct DataRecord : WizzRecord<DataRecord> {
    DataRecord() : WizzRecord(kDataPage) { }
    int sumColumn = -1;  // -1: the bars count records
    int seriesColumn = -1;  // -1: a single series
    int bundleColumn = -1;
    int bundleFormat = 0;  // 0 none, 1 Integer, 2 YYYYMMDD, 3 YYYYMM, 4 HHMM, 5 HHMMSS
    int assignment = 0;  // 1 automatic, 2 by hand
};

struct Bundle {
    QString value, description;
    int id = 0;
};
struct BundleRecord : WizzRecord<BundleRecord> {
    BundleRecord() : WizzRecord(kBundlePage) { }
    std::vector<Bundle> bundles;
};

struct Series {
    QString value, legend;  // both empty: an automatic series
    int colour = kAutomaticColour;
    int id = 0;
};
struct MultiSeriesRecord : WizzRecord<MultiSeriesRecord> {
    MultiSeriesRecord() : WizzRecord(kMultiSeriesPage) { }
    std::vector<Series> series;
};

struct SingleSeriesRecord : WizzRecord<SingleSeriesRecord> {
    SingleSeriesRecord() : WizzRecord(kSingleSeriesPage) { }
    QString legend;
    int colour = 0;
};

struct OptionsRecord : WizzRecord<OptionsRecord> {
    OptionsRecord() : WizzRecord(kOptionsPage) { }
    QString title, name, xaxis, yaxis;
    int legend = 0;  // 1 None ... 6 Bottom
    int bundleStyle = 0;  // 1 cluster, 2 stacked, 3 stacked to 100 %; -1 none selected
    int style3d = 0, labels = 1, kind = 0, others = 0;
    int fontSize = 14;
};

// The data page's controls: the selected column numbers (-1 for none), the format and assignment indices.
struct DataInput {
    bool sumChosen = false;
    int sumColumn = -1;
    int bundleColumn = -1;
    int assignmentIndex = -1;
    bool seriesChosen = false;
    int seriesColumn = -1;
    bool formatEnabled = false;
    int formatIndex = -1;
};
WizardCheck ApplyData(const DataInput& input, DataRecord& record);
// Whether the bundle field's values need a format: integer columns.
bool NeedsBundleFormat(const ColumnDescriptor* column);
int NextAfterData(const DataRecord& record);
int NextAfterBundles(const DataRecord* data);

// A list element as typed; the colour is absent on the bundle page.
struct ElementInput {
    QString value, legend;
    bool colourChosen = true;
    int colour = kAutomaticColour;
};
WizardCheck CheckBundle(const ElementInput& input, const ColumnDescriptor* column, const std::vector<Bundle>& bundles,
    int skipId, Bundle& bundle);
WizardCheck CheckSeries(const ElementInput& input, const ColumnDescriptor* column, const std::vector<Series>& series,
    int skipId, Series& element);
WizardCheck ApplyBundles(const BundleRecord& record);
WizardCheck ApplyMultiSeries(const MultiSeriesRecord& record);
WizardCheck ApplySingleSeries(const ElementInput& input, SingleSeriesRecord& record);

struct OptionsInput {
    OptionsRecord values;  // texts and check boxes as read
    int legend = -1;  // code of the selected entry, -1 for none
    int bundleStyle = -1;
    QString fontSize;
};
struct Finish {
    const WizardPath& path;
    const CTcpHPTPnl& layout;
    const ChartBarDefinition* edited;  // the sheet's copy, or none
    int kind;  // 1 upright, 0 lying
    WizardLibrary library;
    std::function<bool()> ask = chart_store::AskOverwrite;
};
WizardCheck ApplyOptions(
    const OptionsInput& input, OptionsRecord& record, const Finish& finish, ChartBarDefinition& built);
ChartBarDefinition Build(const WizardPath& path, const OptionsRecord& options, const CTcpHPTPnl& layout);

}  // namespace bar_wizard
