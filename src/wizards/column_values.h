#pragma once
// A value typed for a column on a wizard page, checked against the column's type and format and brought into
// its normal form. Integer columns take whole numbers only ("12a" is refused, although the selection's
// lenient reading would take 12); the virtual YYYYMM format, which the date checker does not know, takes
// the value as typed.

#include <QString>

namespace linewizard {

// True with the value trimmed and normalised; false leaves it trimmed.
bool CheckColumnValue(QString& value, int type, int format);

}  // namespace linewizard
