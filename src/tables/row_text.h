#pragma once
// Small edits of fixed-layout row texts, for the tables that the special grids and the grouping make: a
// value written into a column's slot, and a column widened in the description and in every row.

#include "tables/shared_rows.h"

#include "conversation/answers.h"

#include <string>
#include <string_view>

// Writes text into the LEN bytes from START (1-based): the row is padded with blanks to the slot's end, the
// text cut to LEN, blanks after its end.
void PutSlot(std::string& row, int start, int len, std::string_view text);
// Right- or left-aligned in a width of blanks.
std::string PadLeft(std::string_view text, size_t width);
std::string PadRight(std::string_view text, size_t width);

// Widens one column to `width` bytes: blanks go in front of its cell in every row (a right-aligned number
// stays right-aligned), or behind it for a left-aligned text, and every column that starts after it moves
// along. Rows that end before the blanks' place are kept as they are.
void WidenColumn(CTcpHPTPnl& table, int number, int width, SharedRows& rows, bool behind = false);
// The same for one row text: delta blanks at the 1-based byte `at`.
std::string WidenedRow(std::string_view row, int at, int delta);
