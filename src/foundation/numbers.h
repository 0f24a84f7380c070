#pragma once
// Plain numbers to and from text, read the way the server's digit texts are read: leading blanks and a sign,
// digits up to the first other character.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace CQoTools {

// Reads a leading decimal integer like "%d": blanks, an optional sign, digits; stops at the first other
// character. False when no digit follows. Values beyond 32 bits saturate.
bool ScanInt(QStringView text, int& value);
bool ScanInt64(QStringView text, int64_t& value);
// Reads a leading floating-point number like "%f".
bool ScanDouble(QStringView text, double& value);

// "%d" of the value, padded in front to the width with the fill, in front of a minus sign too.
QString Int2Str(int value, int width = 0, QChar fill = QLatin1Char(' '));
QString BigInt2Str(int64_t value);
int Str2IntDef(const QString& text);
bool Str2Int(const QString& text, int& value);
// Only an optional sign and digits, nothing else.
bool Str2IntStrict(const QString& text, int& value);
bool Str2Int64Strict(const QString& text, int64_t& value);
QString FormatDecimalText(const QString& text, int width, QChar fill);
bool GetNumberText(const QString& text, QString& number);
bool Str2Bool(const QString& text, int& value);

}  // namespace CQoTools
