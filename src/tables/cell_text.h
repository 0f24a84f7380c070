#pragma once
// Cell bytes as texts. Rows stay in the form they arrived in (the ANSI code page, Windows-1252, every byte
// kept); a text is decoded only where it is shown or handed to a UTF-8 writer, through the one conversion of
// received texts, so a cell shows as the same text does in row details, statistics and browse windows.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// The display text of cell bytes: the active table page's characters (Hebrew in visual order), else
// Windows-1252's.
QString DecodeCellText(std::string_view bytes);
// The length in characters of cell bytes as DecodeCellText would show them.
qsizetype CellTextLength(std::string_view bytes);
// A shown text in the bytes of the active table page, else Windows-1252 ('?' for what it lacks): what the
// writers put into files.
QByteArray EncodeCellText(const QString& text);
// Where a text of MarkupBytes stands: character data or an attribute, or inside a CDATA section.
enum class MarkupPlace { Text, Cdata };
// A shown text for a file that its readers read by its declaration (XML, HTML): EncodeCellText's bytes, but a
// character in bytes that not every reader of the declared name reads goes as a character reference (in CDATA
// by closing the section around it).
std::string MarkupBytes(const QString& text, MarkupPlace place = MarkupPlace::Text);
// The declarations of a file whose texts are EncodeCellText's: XML's first line and HTML's meta element (which
// goes first in the head). They name the bytes' encoding as readers know it.
std::string XmlDeclaration();
std::string HtmlCharsetMeta();
// Cell bytes as the grid shows them, in the bytes EncodeCellText gives (Hebrew in reading order): what the text
// files hold. The bytes as they are when no table page is active.
std::string ShownCellBytes(std::string_view bytes);
// The way back of EncodeCellText: such bytes as text, as they stand.
QString DecodeShownBytes(std::string_view bytes);
// A text in received form (read as Windows-1252) turned into display form through the active code page.
QString ConvertReceivedText(const QString& text);
// The way back: a text in display form (an edited header) into received form.
QString ReceivedFormOf(const QString& text);
// Lower-case bytes of the cell code page, one byte to one byte (for filter matching without decoding).
const unsigned char* CellLowerTable();
// Whether the active code page maps one byte to one character, so bytes can be compared as they are.
bool CellBytesAreCharacters();
