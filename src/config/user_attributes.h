#pragma once
// The attribute tables of the general user settings. The settings of section `global` are elements of their
// own, each with the attribute `value`; those of `net_general` are attributes of that section.

#include "config/user_records.h"

#include <span>
#include <string_view>

namespace cfg {

std::span<const Attr<CCfgTypes::_USR::_GLOBAL>> GlobalSettings();
// The row of the code page, which may be empty: not chosen yet.
inline bool IsCodePage(const Attr<CCfgTypes::_USR::_GLOBAL>& row) { return std::string_view(row.name) == "codepage"; }

// Option groups of the sections that are not attribute rows.
inline constexpr const char* kGroupHighlighter = "general.basic.highlighter";
inline constexpr const char* kGroupTableFont = "general.table.appearance";
inline constexpr const char* kGroupNetGraph = "netplans.graph";
inline constexpr const char* kGroupNetNode = "netplans.node";
inline constexpr const char* kGroupNetLink = "netplans.link";
inline constexpr const char* kGroupBarData = "barcharts.data";
inline constexpr const char* kGroupBarStyles = "barcharts.styles";

// Every option group the administrator can lock, as the INI names them.
std::span<const char* const> OptionGroups();

}  // namespace cfg
