#pragma once
// The data page of the line chart wizard without its window: the X, Y and grouping columns offered and
// chosen, how integer columns are read, the start time, and the page's virtual columns. The page's window
// shows these members and calls the handlers; its checks and the record come from here.

#include "conversation/answers.h"
#include "wizards/line_wizard_records.h"
#include "wizards/wizard_columns.h"

#include <QString>

#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace linewizard {

// Entries of the X, Y and grouping lists carry the column's header and its number, or 1000 for a virtual
// column.
constexpr int kVirtualEntry = 1000;

class DataPageModel {
public:
    enum Control {
        kXList = 1056,
        kYList = 1057,
        kXFormat = 1058,
        kYFormat = 1059,
        kStartTime = 1222,
        kGroupList = 1225,
    };
    // The entries of the two format lists: text and number format.
    static const std::vector<std::pair<QString, int>>& XFormats();
    static const std::vector<std::pair<QString, int>>& YFormats();

    // The first showing: the lists from the display's columns, then the chart being edited, if any.
    void Init(const CTcpHPTPnl& display, const ChartLineDefinition* chart);

    // The display's own columns come first; a virtual column has the number N + its place in the list.
    int OwnColumnCount() const;
    const VirtualColumnRecord* FindVirtual(const QString& name) const;
    const std::list<VirtualColumnRecord>& VirtualColumns() const { return m_virtual; }

    void UpdateControls();
    void OnXChanged();
    void OnYChanged();
    void OnYFormatChanged();
    void OnCurvesChanged() { UpdateControls(); }
    void AddVirtual(const VirtualColumnRecord& column);
    // Overwrites the column of that name with the dialog's result; the lists keep their choices by text.
    void EditVirtual(const QString& name, const VirtualColumnRecord& result);
    void DeleteVirtual(const QString& name);

    // Next: the record, or the first fault.
    std::optional<Fault> Apply(DataRecord& record) const;

    std::vector<ColumnEntry> xList, yList, groupList;
    int x = -1, y = -1, xFormat = -1, yFormat = -1, group = -1;  // list positions, -1 for none
    int curves = 0;  // 0 single curve, 1 more
    QString startTime;
    bool groupEnabled = false, xFormatEnabled = false, yFormatEnabled = false, startTimeEnabled = false;

private:
    void AddToLists(const VirtualColumnRecord& column);
    void RebuildVirtualEntries();
    // The FORMAT of an entry's column: the display column's, or the virtual column's code; 0 for none.
    int FormatOf(const std::vector<ColumnEntry>& list, int position) const;
    bool IsVirtual(const std::vector<ColumnEntry>& list, int position) const;
    int NumberOf(const ColumnEntry& entry) const;

    const CTcpHPTPnl* m_display = nullptr;
    std::list<VirtualColumnRecord> m_virtual;
};

// The first entry whose header equals text, ignoring case; -1 for none and for an empty text.
int FindEntry(const std::vector<ColumnEntry>& list, const QString& text);

}  // namespace linewizard
