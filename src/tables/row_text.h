#pragma once
// Small edits of fixed-layout row texts, for the tables that the special grids and the grouping make: a
// value written into a column's slot.

#include <string>
#include <string_view>

// Writes text into the LEN bytes from START (1-based): the row is padded with blanks to the slot's end, the
// text cut to LEN, blanks after its end.
void PutSlot(std::string& row, int start, int len, std::string_view text);
// Right- or left-aligned in a width of blanks.
std::string PadLeft(std::string_view text, size_t width);
std::string PadRight(std::string_view text, size_t width);
