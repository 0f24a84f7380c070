#pragma once
// The user's overrides of time-bar displays in the settings files, and their merge into a definition.

#include "config/bar_definitions.h"
#include "config/user_records.h"

namespace cfg {

// One <display> of section barcharts; a locked page's part is not read.
void ReadBarOverride(const CXmlSection& display, CCfgTypes::_USR::_BARCHART& override, ReadContext& context);
void WriteBarOverrides(CXmlSection& root, const std::map<QString, CCfgTypes::_USR::_BARCHART>& overrides);
// Styles go to the area and histogram; the data part replaces the title format and grouping (both dropped
// when a group-by name is no column) and, with one expression per bar, rebuilds the first data line's bars in
// the expressions' order from the first built-in bar of each style.
void MergeBarOverride(CCfgTypes::_DEF::_BARCHART& barchart, const CCfgTypes::_USR::_BARCHART& override);

}  // namespace cfg
