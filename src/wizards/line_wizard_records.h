#pragma once
// What the pages of the line chart wizard collect, one record per page, widget-free. A page edits its own
// record; Next keeps a copy of it in the sheet's history, and Finish builds the chart from the copies of the
// pages on the path taken. Elements of list pages carry an id from the running number, which binds them to
// their grid rows.

#include "config/chart_records.h"
#include "wizards/wizard_path.h"

#include <QString>

#include <list>
#include <optional>
#include <vector>

namespace linewizard {

// The dialog ids of the seven pages, which are also the ids of their records.
enum PageId {
    kDataPage = 488,
    kSingleCurvePage = 489,
    kMultiCurvePage = 490,
    kConstPage = 491,
    kIntersectionPage = 492,
    kOptionsPage = 496,
    kVerticalPage = 502,
};

// A refused input: the text shown in the error box and the control that gets the focus (0: it stays).
using Fault = WizardFault;
std::optional<Fault> Refuse(int stringId, int focus = 0);
std::optional<Fault> Refuse(const QString& text, int focus = 0);

struct DataRecord {
    QString start_time;  // empty, or HHMM00
    int x = -1, y = -1, group = -1;  // column numbers; virtual ones follow the display's own
    int num_format_x = 0, num_format_y = 0;
    std::list<VirtualColumnRecord> virtual_columns;
};

struct CurveAttributes {
    int lntype = 0, lnstyle = 0, mark_type = 0, lncolor = 0, mark_color = 0, thickness = 0, mark_size = 0;
    bool operator==(const CurveAttributes&) const = default;
};

struct SingleCurveRecord {
    QString legend;
    CurveAttributes attributes;
};

struct CurveEntry {
    QString value, legend;
    CurveAttributes attributes;
    int id = 0;
};
struct MultiCurveRecord {
    std::vector<CurveEntry> curves;
};

struct ConstLine {
    QString value, legend;
    int lntype = 0, color = 0, thickness = 0;
    int id = 0;
};
struct ConstRecord {
    std::vector<ConstLine> lines;
};

struct Area {
    QString a, b;
    int region = 0, color = 0, opacity = 0;
    int id = 0;
};
struct IntersectionRecord {
    std::vector<Area> areas;
};

struct VerticalObject {
    int type = 0, lntype = 0;
    double position = 0, frequency = 0, width = 0;
    int color = 0, opacity = 0, thickness = 0, zero = 0;
    int id = 0;
    int format = 0, num_format = 0;
};
struct VerticalRecord {
    std::vector<VerticalObject> objects;
};

struct OptionsRecord {
    QString xaxis, yaxis, title, name;
    int shadow = 0, hmajor = 0, hminor = 0, hinterlacing = 0, vmajor = 0, vminor = 0, vinterlacing = 0;
    int showdatalabels = 0, textanglex = 0, fontsize = 14, legend = 0;
};

// The records of the pages on the path taken: the first of each page in the history, none for a page that
// is not on the path.
struct LinePath {
    const DataRecord* data = nullptr;
    const SingleCurveRecord* single = nullptr;
    const MultiCurveRecord* multi = nullptr;
    const ConstRecord* constants = nullptr;
    const IntersectionRecord* intersection = nullptr;
    const VerticalRecord* vertical = nullptr;
};

// Where Next leads: the data page to one of the curve pages, the constant-lines page to the interline areas
// only when two lines can bound one (curves that are no steps, automatic ones included, and the constants).
int NextAfterData(const DataRecord& data);
int NextAfterConstants(const LinePath& path);
// The legends of the lines that can bound an area, in order: curves that are no steps (an automatic one with
// its empty legend), then the constant lines.
std::vector<QString> BoundingLines(const LinePath& path);

}  // namespace linewizard
