#pragma once
// Text to the system clipboard.

#include <QString>

namespace CQoTools {

// Replaces the clipboard's content with the text; false when there is no clipboard to set.
bool CopyToClipboard(const QString& text);

}  // namespace CQoTools
