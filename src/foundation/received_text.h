#pragma once
// Received texts of the translation tables that give the bytes of a national page (double-byte, Hebrew,
// Greek, Turkish), which the connection first reads as the ANSI code page; ConvertString turns the text back
// into those bytes and decodes them with the table's page, and puts Hebrew into visual order.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace CQoTools {

// The Windows code page of a translation table (a custom code page counts as its source table); 0 for the
// tables that give Latin-1's bytes, whose texts need no conversion.
int GetTableCodePage(const QString& tableName);
// Repairs a received text for the active code page of the settings; a text that cannot be converted stays.
void ConvertString(QString& text);
// The same conversion straight from the received bytes (the bytes of the text's ANSI reading), so that
// cells cut from rows show as every other received text: false, text untouched, when no table page is
// active or the bytes do not decode, and the caller keeps the ANSI reading.
bool ConvertReceivedBytes(QByteArrayView bytes, QString& text);
// A text in the bytes of the active table page as it stands, for files that readers lay out themselves;
// false when no table page is active or the text does not encode.
bool TablePageBytes(const QString& text, QByteArray& bytes);
// The name that readers (xmllint, Python's codecs, browsers) know the bytes of TablePageBytes by, for the
// declaration of a file that holds them; "windows-1252" when no table page is active, the page of received
// bytes and of the program's own texts.
QString TablePageCharset();
// Whether the page writes the character in bytes that not every reader of TablePageCharset reads as it: a C1
// control in a Windows page, one of 949's Hangul beyond EUC-KR, 936's or 950's euro, 950's rows beyond Big5.
// A file with markup writes it as a reference. False for a character the page lacks, which becomes its
// substitute.
bool CharsetReadersLack(char32_t c);
// The code page that the active table page's bytes are decoded with (for text files in it); -1, the ANSI
// page, when none is active.
int TablePageCodePage();
// The way back of TablePageBytes: bytes of the active table page as text as they stand (nothing reordered).
bool TablePageText(QByteArrayView bytes, QString& text);
// The way back to the received bytes of a converted text (Hebrew back into the order it came in); false as
// above.
bool ReceivedBytesOf(const QString& text, QByteArray& bytes);
// Logical to visual order by the bidirectional algorithm, base direction from the first strong character.
void ReorderBidi(QString& text);
// The same in a line of the given direction: the order that a piece of a longer text takes in it.
void ReorderBidiIn(QString& text, bool rightToLeft);

}  // namespace CQoTools
