#pragma once
// Input values remembered between runs, by section and name, in the user's settings under
// "LastValues/<section>" of the program's settings path.

#include <QString>

namespace CQoTools {

bool WriteLastValue(const QString& section, const QString& name, const QString& text);
bool WriteLastValueInt(const QString& section, const QString& name, uint32_t number);
QString ReadLastValue(const QString& section, const QString& name);
// A remembered text as the logon dialogs read it: empty when it would not fit their 2,028-byte buffer.
QString ReadLastText(const QString& section, const QString& name);
// 0 when the section or the value is missing.
uint32_t ReadLastValueInt(const QString& section, const QString& name);
// Removes the section with everything below it.
bool DeleteLastValues(const QString& section);

}  // namespace CQoTools
