#pragma once
// The request of a line command on rows of a result: documents, net nodes, time bars and explorer expansions
// all send it the same way.

#include "tables/result_source.h"

#include "conversation/requests.h"

#include <QByteArray>

#include <vector>

// The request of line command `command` on source rows (0-based, in the given order).
requests::LineCommand LineCommandOf(const ResultSource& source, int command, const std::vector<int>& rows);
// The same with the lines to send given: a view may send other texts than its source holds.
requests::LineCommand LineCommandOf(const ResultSource& source, int command, std::vector<QByteArray> lines);
