#pragma once
// Received texts of the double-byte and Hebrew translation tables. Such a table gives the bytes of its own
// Windows code page, which the connection first reads as the ANSI code page; ConvertString turns the text
// back into those bytes and decodes them with the table's page, and puts Hebrew into visual order.

#include <QString>

namespace CQoTools {

// The Windows code page of a translation table (a custom code page counts as its source table); 0 for the
// single-byte tables, whose texts need no conversion.
int GetTableCodePage(const QString& tableName);
// Repairs a received text for the active code page of the settings; a text that cannot be converted stays.
void ConvertString(QString& text);
// Logical to visual order by the bidirectional algorithm, base direction from the first strong character.
void ReorderBidi(QString& text);

}  // namespace CQoTools
