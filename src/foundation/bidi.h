#pragma once
// Visual order of a bidirectional text, as the server keeps Hebrew values.

#include <QString>

namespace CQoTools {

// The text reordered for display in a left-to-right paragraph; unchanged when the reordering fails.
QString ReorderBidi(const QString& text);

}  // namespace CQoTools
