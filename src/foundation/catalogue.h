#pragma once
// The numbered message catalogue: every E, W and I line of the log carries one of these numbers and texts.
// 1001-1025 information, 4001-4016 warnings, 6001-6037 errors.

#include <QString>

#include <map>

extern std::map<int, QString> g_mapMessageTexts;

// Fills g_mapMessageTexts; called once before the application starts.
void InitMessageTexts();
// The text of a number; a missing number gives the empty text (and is added, as a map index would).
QString MessageText(int number);
