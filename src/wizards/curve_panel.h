#pragma once
// The seven curve attributes that the single-curve and the multiple-curves pages share, as their lists stand:
// line type and colours by value, the other four by list position. The marker rule lives here: without
// markers (size 0) the marker colour and type are cleared and disabled.

#include "wizards/line_wizard_records.h"

#include <optional>

namespace linewizard {

struct CurvePanel {
    enum Control {
        kLineType = 1056,
        kLineColor = 1057,
        kThickness = 1059,
        kMarkType = 1115,
        kLegend = 1226,
        kLineStyle = 1228,
        kMarkColor = 1229,
        kMarkSize = 1230,
        kValue = 1231,
    };
    static constexpr int kMarkSizes = 11;  // 0, 2, ... 20
    static constexpr int kThicknesses = 9;

    int lineType = 1;  // 1 to 4, 0 for none
    std::optional<int> lineColor = -2, markColor = -2;  // -2 automatic, none for no selection
    int lineStyle = 0, markType = 0, thickness = 0, markSize = 2;  // positions, -1 for none
    bool markersEnabled = true;

    // After a choice of mark size.
    void OnMarkSizeChanged();
    void ShowMarkers(bool on);
    // The stored attributes into the lists, as the pages load a curve.
    void Load(const CurveAttributes& attributes, bool multi);
    // The checks in the page's order: the single-curve page asks for the style before the colour.
    std::optional<Fault> Check(bool multi) const;
    // The attributes as the record keeps them; without markers mark_type is 1 on the single-curve page and
    // 0 on the multiple-curves page.
    CurveAttributes Attributes(bool multi) const;
};

}  // namespace linewizard
