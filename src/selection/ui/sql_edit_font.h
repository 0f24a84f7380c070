#pragma once
// The fixed-pitch face of SQL edit boxes, at the size of the user's table font.

#include <QFont>

class QPlainTextEdit;

QFont SqlEditFont();
// At least that many columns and lines of the edit's font.
void SizeSqlEdit(QPlainTextEdit* edit, int columns, int lines);
