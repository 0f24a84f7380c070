#pragma once
// libxlsxwriter writes each part of a workbook (the sheet's rows above all) into a temporary file and zips it
// without looking at the result of those writes: a full temporary folder or a file-size limit leaves a part cut
// short inside a zip that the library calls written. This reads the finished zip back and checks every part.

#include <QString>

// True when every part of the zip unpacks whole and, as XML, ends with the end tag of its root element; false
// with the reason, naming the part, otherwise.
bool WorkbookPartsWhole(const QString& path, QString& error);
