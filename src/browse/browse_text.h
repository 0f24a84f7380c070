#pragma once
// The text of a browse answer and what the browse window does with it without a window: the shown text,
// the case-insensitive search with its match lines, the lines that are printed and saved, and the title.

#include "conversation/answers.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace browse {

// Characters of every row before its text.
inline constexpr int kRowPrefix = 11;

// Each row without its prefix and trailing white space (a single blank when nothing is left), in the active
// code page, ended by a line feed; trailing white space of the whole text removed.
QString BrowseText(const ResultRows& rows);

struct MatchRange {
    int first = 0;
    int last = 0;  // inclusive
    bool operator<(const MatchRange& other) const { return last < other.first; }
};

struct Matches {
    std::vector<MatchRange> ranges;  // in text order, never overlapping
    std::vector<int> lines;  // 0-based, ascending, each once
};

// Every occurrence of needle in each line, ignoring case, left to right without overlap.
Matches FindMatches(const QString& text, const QString& needle);

// Lower case character by character, so that offsets stay.
QString FoldCase(const QString& text);
QString TrimRight(const QString& text);

// The lines of a text: no empty line after a final line feed, none for an empty text.
QStringList SplitLines(const QString& text);
// Line feeds as CR LF, for the clipboard.
QString ClipboardText(const QString& text);
// "Browse: " and the data set with the member in parentheses.
QString FileName(const CTcpHPSayBrowseDsn& answer);
QString Title(const CTcpHPSayBrowseDsn& answer);

}  // namespace browse
