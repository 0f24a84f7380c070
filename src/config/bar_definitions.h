#pragma once
// The parts of a time-bar definition that are read so far: the bar styles of its area, which the legend
// pane draws.

#include "config/definition_records.h"

#include <map>

struct CCfgTypes::_DEF::_BARCHART {
    struct _AREA {
        // How the bars of one style id are drawn, and the style's legend entry.
        struct _BAR_STYLE {
            int bgcolor = 0xFFFFFF;
            int lncolor = 0;
            int lntype = 1;  // 1 solid, 2 dashed, 3 dotted, 4 dashed_dotted
            int percent_height = 100;  // 0 to 100 of the bar height
            int legend_pos = -1;
            QString legend;
            bool operator==(const _BAR_STYLE&) const = default;
        };
        std::map<QString, _BAR_STYLE> bar_styles;  // by id
    };
};
