#pragma once
// What the bar area is built from: the <area> part of the definition (ruler colours and fonts, grid lines,
// the selection colour) and the time scale over the data's range.

#include "timebar/bar_scale.h"
#include "timebar/bar_tab.h"

struct CBarArea {
    struct CAreaCreateInfo {
        int bgcolor = 0xFFFFFF;
        int selColor = 0xFFFFC8;
        int topBgcolor = 0xFFFFFF, topTxcolor = 0;
        CBarTab::FontSpec topFont;
        int bottomBgcolor = 0xFFFFFF, bottomTxcolor = 0;
        CBarTab::FontSpec bottomFont;
        int rulerPenStyle = 0;
        int rulerPenWidth = 1;
        int rulerLncolor = 0;
        int gridPenStyle = -1;  // -1: no grid lines; else 0 solid, 1 dash, 2 dot, 3 dash-dot
        int gridPenWidth = 1;
        int gridLncolor = 0xC0C0C0;
        QString sort;
        timebar::TimeScale scale;

        // The range of every bar with times: the earliest valid start and the latest valid end; now to now + 1 day
        // when no bar has times. Bars whose start or end is not valid are left out.
        void InitTimeRange(const CBarTab::CTabCreateInfo* table);
    };
};
