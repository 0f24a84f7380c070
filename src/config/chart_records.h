#pragma once
// The user's chart definitions: one record per chart, made of the pages the wizard collected. Every page is
// optional (a null pointer); a record owns its pages and a copy copies them, so that a view, a script or a
// wizard can work on its own copy while the settings keep theirs.

#include <QString>

#include <list>
#include <map>
#include <memory>
#include <vector>

// The longest virtual column, and so the most a function may count.
constexpr int kMaxVirtualColumnLength = 32000;

// A line chart column made from another column's text by a small function, read in a format of its own.
struct VirtualColumnRecord {
    struct _FNC {
        int kind = 0;  // 0 none, 1 LEFT, 2 RIGHT, 3 MID, 4 LEFT_APPEND
        int left = 0;  // n of LEFT and LEFT_APPEND
        int right = 0;  // n of RIGHT
        int midStart = 0;  // a of MID, from 0
        int midCount = 0;  // b of MID
        QString append;  // of LEFT_APPEND
        // LEFT(n), RIGHT(n), MID(a,b), LEFT_APPEND(n,"text"), any case, blanks and tabs inside; false for anything
        // else, and for a count or result length above 32000, leaving the object empty.
        bool Parse(const QString& source);
        QString Format() const;
        int GetLength() const;
        bool operator==(const _FNC& other) const = default;
    };
    QString name;
    int start = 0;
    int length = 0;
    int precision = 0;
    int type = 0;
    int printLength = 0;
    int format = 0;
    int serverFormat = 0;
    _FNC fnc;
    int baseColumn = 0;
    QString baseName;
    // Fills length, print length, type and server format from the format code and the function.
    void Restore();
    bool operator==(const VirtualColumnRecord& other) const = default;
};

int VirtualColumnFormatToType(int format);
int VirtualColumnFormatToKind(int format);

struct ChartLineDefinition {
    struct _PAGE_DATA {
        QString x, y, group, start_time;
        int num_format_x = 0, num_format_y = 0;
        std::list<VirtualColumnRecord> virtual_columns;
    };
    struct _CURVE {
        QString value, legend;
        int lntype = 0, lnstyle = 0, mark_type = 0;
        int lncolor = 0, mark_color = 0;
        int thickness = 0, mark_size = 0;
    };
    struct _PAGE_SINGLE_CURVE {
        QString legend;
        int lncolor = 0, mark_color = 0, lntype = 0, lnstyle = 0, mark_type = 0, thickness = 0, mark_size = 0;
    };
    struct _PAGE_MULTI_CURVE {
        std::vector<_CURVE> curves;
    };
    // Constant lines and interline areas share one element: two texts and three ints.
    struct _ELEMENT {
        QString value;  // constant: its value; area: curve a
        QString legend;  // constant: its legend; area: curve b
        int type = 0;  // constant: line type; area: side 1 "ab", 2 "ba"
        int color = 0;
        int thickness = 0;  // constant: thickness; area: opacity in per cent
    };
    struct _PAGE_CONST {
        std::vector<_ELEMENT> lines;
    };
    struct _PAGE_INTERSECTION {
        std::vector<_ELEMENT> areas;
    };
    struct _VERTICAL {
        int type = 0;  // 1 line, 2 band
        int lntype = 0;
        double position = 0, frequency = 0, width = 0;
        int color = 0, opacity = 0, thickness = 0, zero = 0, format = 0, num_format = 0;
    };
    struct _PAGE_VERTICAL {
        std::vector<_VERTICAL> objects;
    };
    struct _PAGE_OPTIONS {
        QString name, xaxis, yaxis, title;
        int shadow = 0, hmajor = 0, hminor = 0, hinterlacing = 0, vmajor = 0, vminor = 0, vinterlacing = 0;
        int showdatalabels = 0, textanglex = 0, fontsize = 14, legend = 0;
    };

    ChartLineDefinition() = default;
    ChartLineDefinition(const ChartLineDefinition& other);
    ChartLineDefinition& operator=(const ChartLineDefinition& other);
    ChartLineDefinition(ChartLineDefinition&&) = default;
    ChartLineDefinition& operator=(ChartLineDefinition&&) = default;
    virtual ~ChartLineDefinition() = default;
    void DeletePages();

    std::unique_ptr<_PAGE_DATA> data;
    std::unique_ptr<_PAGE_SINGLE_CURVE> single_curve;
    std::unique_ptr<_PAGE_MULTI_CURVE> multi_curve;
    std::unique_ptr<_PAGE_CONST> constants;
    std::unique_ptr<_PAGE_INTERSECTION> intersection;
    std::unique_ptr<_PAGE_VERTICAL> vertical;
    std::unique_ptr<_PAGE_OPTIONS> options;
};

struct ChartPieDefinition {
    struct _PAGE_DATA {
        QString sum, segment;
        int assignment = 0;
    };
    struct _SEGMENT {
        QString value, legend;
        int color = 0, explosion = 0;
    };
    struct _PAGE_SEGMENT {
        std::vector<_SEGMENT> segments;
    };
    struct _PAGE_OPTIONS {
        QString name, title;
        int legend = 0, style3d = 0, doughnut = 0;
        int label_index = 0, label_description = 0, label_value = 0, label_percent = 0;
        int legend_index = 0, legend_description = 0, legend_value = 0, legend_percent = 0;
        int fontsize = 14;
    };

    ChartPieDefinition() = default;
    ChartPieDefinition(const ChartPieDefinition& other);
    ChartPieDefinition& operator=(const ChartPieDefinition& other);
    ChartPieDefinition(ChartPieDefinition&&) = default;
    ChartPieDefinition& operator=(ChartPieDefinition&&) = default;
    virtual ~ChartPieDefinition() = default;
    void DeletePages();

    std::unique_ptr<_PAGE_DATA> data;
    std::unique_ptr<_PAGE_SEGMENT> segment;
    std::unique_ptr<_PAGE_OPTIONS> options;
};

struct ChartBarDefinition {
    struct _PAGE_DATA {
        QString sum, bundle, series;
        int assignment = 0, bundle_num_format = 0;
    };
    struct _BUNDLE {
        QString value, legend;
    };
    struct _PAGE_BUNDLE {
        std::vector<_BUNDLE> bundles;
    };
    struct _PAGE_SINGLE_SERIES {
        int color = 0;
        QString legend;
    };
    struct _SERIES {
        QString value, legend;
        int color = 0;
    };
    struct _PAGE_MULTI_SERIES {
        std::vector<_SERIES> series;
    };
    struct _PAGE_OPTIONS {
        QString name, title, xaxis, yaxis;
        int legend = 0, bundle_style = 0, style3d = 0, labels = 0, vertical = 0, others = 0, fontsize = 14;
    };

    ChartBarDefinition() = default;
    ChartBarDefinition(const ChartBarDefinition& other);
    ChartBarDefinition& operator=(const ChartBarDefinition& other);
    ChartBarDefinition(ChartBarDefinition&&) = default;
    ChartBarDefinition& operator=(ChartBarDefinition&&) = default;
    virtual ~ChartBarDefinition() = default;
    void DeletePages();

    std::unique_ptr<_PAGE_DATA> data;
    std::unique_ptr<_PAGE_BUNDLE> bundle;
    std::unique_ptr<_PAGE_SINGLE_SERIES> single_series;
    std::unique_ptr<_PAGE_MULTI_SERIES> multi_series;
    std::unique_ptr<_PAGE_OPTIONS> options;
};

// The charts of one display in one of the four maps.
template <class R> struct ChartDisplay {
    QString name;  // the display's HEADER
    std::map<QString, R> charts;  // by chart name
};
template <class R> using ChartMap = std::map<QString, ChartDisplay<R>>;  // by display id (DSPL_NAME)

// The four maps of the user's chart definitions, as the settings file keeps them.
struct ChartLibrary {
    ChartMap<ChartLineDefinition> line;
    ChartMap<ChartPieDefinition> pie;
    ChartMap<ChartBarDefinition> vbar;
    ChartMap<ChartBarDefinition> hbar;
};

// The definition stored under display and chart name, or none.
template <class R> const R* FindChart(const ChartMap<R>& map, const QString& display, const QString& chart)
{
    auto d = map.find(display);
    if (d == map.end())
        return nullptr;
    auto c = d->second.charts.find(chart);
    return c == d->second.charts.end() ? nullptr : &c->second;
}
