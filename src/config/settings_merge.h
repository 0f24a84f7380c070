#pragma once
// Two clients on one home folder share one settings file, and each saves the whole of it from memory. Before a
// save writes over a file that another process wrote since this client read it, the entries this client left
// as they were are taken from that file, so that a save never undoes another client's change. An entry is one
// option, one filter, statement, shortcut or chart by display and name, one table layout, net or bar setting
// by display, one variable set by name; a removal is a change as much as a new value.

#include "config/user_records.h"

namespace cfg {

// `base`: the file as this client last read or wrote it; `theirs`: the file as it is now. Every entry that
// `mine` holds as `base` had it takes what `theirs` holds; this client's own changes stay.
void AdoptOthersChanges(const CCfgTypes::_USR& base, const CCfgTypes::_USR& theirs, CCfgTypes::_USR& mine);

}  // namespace cfg
