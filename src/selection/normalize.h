#pragma once
// The copy of a request that is sent: IN SELECTION rows become equality rows on the values selected in the
// active table, and every date and time value is rewritten from its display layout into the server's,
// cut to its significant length and, under the Hebrew code page, reordered for display.

#include "conversation/search_request.h"

class ActiveTable;

namespace SelectionRequest {

// False (after message 659 with the refused value) when a selected value does not fit its field; the
// request must not be sent then. Without a table IN rows stay as they are.
bool ReplaceInSelection(CSearchRequest& request, const ActiveTable* table, bool tell = true);
bool NormalizeRequest(const CSearchRequest& request, const ActiveTable* table, CSearchRequest& sent, bool tell = true);
// The server form of one value of that TYPE and FORMAT; values that do not split stay as they are.
QString ServerValue(const QString& value, int type, int format);

}  // namespace SelectionRequest
