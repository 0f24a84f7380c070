#pragma once
// A time-bar definition (section barcharts of the embedded definitions): the display's columns and up to three
// parts, the table (groups, data lines and their bars), the area (time ruler and bar styles) and the histogram
// (load curves). A part the definition lacks is absent; copies are deep, conditions included, so a control may
// change its copy freely. The attribute tables are in bar_attributes.cpp.

#include "config/definition_records.h"

#include <map>
#include <optional>
#include <set>

struct CCfgTypes::_DEF::_BARCHART {
    struct _TABLE {
        struct _HEADER_FIELD {
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            int width = 100;
            int align = 1;  // 1 left, 2 center, 3 right
            QString label;
            LogFont font = cfg::DefaultFont();
            static std::span<const cfg::Attr<_HEADER_FIELD>> Attributes();
        };
        struct _GROUP_STYLE {
            QString id;
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            int align = 1;
            int expandable = 1;
            LogFont font = cfg::DefaultFont();
            static std::span<const cfg::Attr<_GROUP_STYLE>> Attributes();
        };
        struct _DATA_LINE_STYLE {
            QString id;
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            LogFont font = cfg::DefaultFont();
            cfg::ColumnPairs list_fields_include;  // the row details of its rows
            static std::span<const cfg::Attr<_DATA_LINE_STYLE>> Attributes();
        };
        struct _GROUP {
            CLogExpr expr;
            int expanded = 1;
            int summary_bar = 0;
            QString group_style;
            QString bar_style;  // of the summary bar; empty: none
            static std::span<const cfg::Attr<_GROUP>> Attributes();
        };
        struct _BAR {
            CLogExpr expr;
            QString start_time;
            QString end_time;  // exactly one of end_time and duration
            QString duration;
            QString bar_style;
            QString bar_title_format;
            static std::span<const cfg::Attr<_BAR>> Attributes();
        };
        struct _DATA_LINE {
            CLogExpr expr;
            QString data_line_style;
            std::vector<_BAR> bars;
            static std::span<const cfg::Attr<_DATA_LINE>> Attributes();
        };

        int bgcolor = -1;  // absent: left to the program
        int empty_time_info = 2;  // 1 error, 2 show, 4 skip
        int percent_width = 30;
        int percent_height = 60;
        cfg::ColumnPairs search_fields;
        int header_lncolor = 0xC0C0C0;
        std::vector<_HEADER_FIELD> header_fields;
        std::map<QString, _GROUP_STYLE> group_styles;
        std::map<QString, _DATA_LINE_STYLE> data_line_styles;
        QString tab_title_format;  // of <groups>
        QString bar_title_format;
        QStringList group_by;
        std::vector<_GROUP> groups;
        QStringList columns;  // of <data_lines>
        std::vector<_DATA_LINE> data_lines;
        static std::span<const cfg::Attr<_TABLE>> Attributes();
    };

    struct _AREA {
        // How the bars of one style id are drawn, and the style's legend entry.
        struct _BAR_STYLE {
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            int lncolor = 0;
            int lntype = 1;  // 1 solid, 2 dashed, 3 dotted, 4 dashed_dotted
            int align = 2;
            int percent_height = 100;  // 0 to 100 of the bar height
            LogFont font = cfg::DefaultFont();
            int legend_pos = -1;
            QString legend;
            static std::span<const cfg::Attr<_BAR_STYLE>> Attributes();
            bool operator==(const _BAR_STYLE&) const = default;
        };
        int gridline = 0;
        int gridline_lntype = 3;
        int gridline_color = 0xC0C0C0;
        int bgcolor = -1;  // absent: left to the program
        int bgcolor_ruler_top = 0xFFFFFF;
        int bgcolor_ruler_bottom = 0xFFFFFF;
        int txcolor_ruler_top = 0;
        int txcolor_ruler_bottom = 0;
        int lncolor = 0;
        int sel_color = 0xFFFFC8;
        LogFont font_ruler_top = cfg::DefaultFont();
        LogFont font_ruler_bottom = cfg::DefaultFont();
        std::map<QString, _BAR_STYLE> bar_styles;  // by id
        QString sort;  // a column; empty: the rows keep their order
        static std::span<const cfg::Attr<_AREA>> Attributes();
    };

    struct _HISTOGRAM {
        struct _CURVE_STYLE {
            int lncolor = 0;
            int bgcolor = 0xFFFFFF;
            QString legend_text;
            static std::span<const cfg::Attr<_CURVE_STYLE>> Attributes();
        };
        struct _GRAPH_STYLE {
            int lncolor = 0;
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            int legend_color = 0;
            int bgcolor_box = 0xFFFFFF;
            int txcolor_box = 0;
            int shade_color_box = 0x808080;
            LogFont font_graph = cfg::DefaultFont();
            LogFont font_legend = cfg::DefaultFont();
            static std::span<const cfg::Attr<_GRAPH_STYLE>> Attributes();
        };
        struct _CURVE {
            QString curve_style;
            std::set<QString> accepted_bar_styles;
        };
        struct _GRAPH {
            QString graph_style;
            QString group_name;
            std::vector<_CURVE> curves;
        };
        int bgcolor = 0xFFFFFF;  // -1 transparent
        int sel_color = 0xFFFFC8;
        int height = 300;
        int scale_width = 200;
        std::map<QString, _CURVE_STYLE> curve_styles;
        std::map<QString, _GRAPH_STYLE> graph_styles;
        std::vector<_GRAPH> graphs;
        static std::span<const cfg::Attr<_HISTOGRAM>> Attributes();
    };

    QString bar_class;  // "" or "CBarCtrlGraphSmfJobruntimes"
    QString label;
    _COLUMNS column_names;
    std::optional<_TABLE> table;
    std::optional<_AREA> area;
    std::optional<_HISTOGRAM> histogram;

    // The db_name of every column.
    std::set<QString> ColumnSet() const;
};

namespace cfg {
// One <barchart> element; false with the fault's text at the first check that fails.
bool ReadBarchart(const CXmlSection& element, CCfgTypes::_DEF::_BARCHART& barchart, QString& error);
}  // namespace cfg
