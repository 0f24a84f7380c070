#pragma once
// The frame's chart hooks: the chart library, the choice among a display's charts, the chart explorer and
// "New", with the wizards behind Edit and New.

class CCfg;
struct ShellHooks;

void SetChartHooks(ShellHooks& hooks, CCfg& cfg);
