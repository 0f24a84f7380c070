#pragma once
// An output window for tests: keeps every mirrored text.

#include "foundation/log_sink.h"

#include <QStringList>

struct LineSink : CLogSink {
    void OutputLine(char, char, const QString& text) override { lines << text; }
    QStringList lines;
};
