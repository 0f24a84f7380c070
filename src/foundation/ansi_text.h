#pragma once
// The "ANSI code page" of received and sent 8-bit texts: Windows-1252, with every one of the 256 bytes kept.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Received 8-bit text as a QString: the ANSI code page, Windows-1252 with every byte kept.
QString DecodeAnsi(QByteArrayView bytes);
// The same into a text that keeps its buffer when it is not shared: a record reads a million cells.
void DecodeAnsi(QByteArrayView bytes, QString& text);
// One byte a UTF-16 unit, "?" for one that Windows-1252 lacks.
QByteArray EncodeAnsi(const QString& text);
