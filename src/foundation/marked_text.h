#pragma once
// Text files a user writes by hand: the byte-order mark says the encoding when there is one, and CR LF, LF
// and a lone CR all end a line, whatever editor saved the file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace CQoTools {

using PlainDecoder = QString (*)(QByteArrayView bytes);

// UTF-16LE or UTF-8 after its mark (the mark dropped); without one, the bytes through `plain`.
QString DecodeMarkedText(const QByteArray& bytes, PlainDecoder plain);
// The lines of a text; a final line end ends the last line and opens none, and an empty text has none.
QStringList TextLines(const QString& text);

}  // namespace CQoTools
