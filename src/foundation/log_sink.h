#pragma once
// Where the trace log mirrors its lines: the output pane of the main window or the batch log window.
// The log calls it on the writing thread; a window-side implementation hands the line to its own thread.

#include <QString>

class CLogSink {
public:
    virtual ~CLogSink() = default;
    // colour: 'R' red, 'B' blue, 'G' green, anything else black. kind: 'L' log, 'T' trace, 'N' protocol,
    // 'S' status. The text may hold several lines separated by "\n"; the sink shows one list line each.
    virtual void OutputLine(char colour, char kind, const QString& text) = 0;
    // Makes the status page current and empties it; only the main window's output pane has pages.
    virtual void ClearStatusPage() { }
};
