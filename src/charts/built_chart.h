#pragma once
// A chart definition the user has just made or changed in a wizard, with its kind code (565 line, 620 pie,
// 650 upright bars, 651 lying bars); it is drawn at once, whether it was stored in the library or not.

#include "config/chart_records.h"

#include <optional>
#include <variant>

struct BuiltChart {
    int chartKind = 0;
    std::variant<ChartLineDefinition, ChartPieDefinition, ChartBarDefinition> definition;
    // The line wizard marks its working layout as a modified display; the new document's table takes the mark.
    struct Display {
        int id = 0;
        QString name, header;
    };
    std::optional<Display> modifiedDisplay;
};
